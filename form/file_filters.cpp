/*
 * Both dialogs draw on one shared list of kind entries, so they offer the same kinds in the same
 * order behind a combined "All" entry. The viewer's list differs only in plain text files, which
 * get a mask in "All" and an entry of their own just before "Any file".
 */
#include "form/file_filters.h"

#include <algorithm>

#include "app/discovery.h"
#include "app/source_search.h"

namespace {

// "All": every kind the folder search finds, the emulators' store files, and Extra.
TFileFilter AllFilter(const char* Extra = nullptr) {
    TFileFilter all{"All", {}};
    const auto add = [&all](const char* Mask) {
        // Masks holds std::string, so the search compares characters, not pointers: a mask that
        // stands in both tables, or comes again as Extra, is listed once, at its first place.
        if (std::find(all.Masks.begin(), all.Masks.end(), Mask) == all.Masks.end()) all.Masks.push_back(Mask);
    };
    for (const char* mask : kSourceMasks) add(mask);
    for (const char* mask : kEmulatorStoreMasks) add(mask);
    if (Extra) add(Extra);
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
        {"J2ME Emulator RMS", {std::begin(kEmulatorStoreMasks), std::end(kEmulatorStoreMasks)}},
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
