#include "form/file_filters.h"

#include "app/discovery.h"

namespace {

// "All": every kind the folder search finds, and Extra.
TFileFilter AllFilter(const char* Extra = nullptr) {
    TFileFilter all{"All", {}};
    for (const char* mask : kSourceMasks) all.Masks.push_back(mask);
    if (Extra) all.Masks.push_back(Extra);
    return all;
}

// The entries of one kind each, "Any file" last.
std::vector<TFileFilter> KindFilters(bool QipHistory) {
    std::vector<TFileFilter> filters = {
        {"Motorola RMS", {"*.rms"}},
        {"Virtual Corelet RMS", {"hist*.crms"}},
        {"Sm@peR for Java Text File", {"smaper_hist_*.txt"}},
        {"Jimm multi Text File", {"hist_*.txt"}},
        {"J[i]mm Text File", {"J[i]mm_hist_*.txt"}},
        {"MIP Text File", {"mip_hist_*.txt"}},
        {"Jimm Text File", {"jimm_hist_*.txt"}},
        {"SE RMS", {"*.d"}},
    };
    if (QipHistory) filters.push_back({"QIP 2005 History", {"*.txt"}});
    filters.push_back({"Any file", {"*"}, true});
    return filters;
}

std::vector<TFileFilter> WithAll(TFileFilter All, std::vector<TFileFilter> Kinds) {
    Kinds.insert(Kinds.begin(), std::move(All));
    return Kinds;
}

}  // namespace

std::vector<TFileFilter> SourceFileFilters() { return WithAll(AllFilter(), KindFilters(false)); }

std::vector<TFileFilter> ViewerFileFilters() { return WithAll(AllFilter("*.txt"), KindFilters(true)); }
