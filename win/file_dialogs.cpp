/*
 * Turns the form's filter lists into the shape Windows expects and runs the system item dialogs
 * with them. OpenSourceFiles and OpenViewerFile share RunOpen and differ in their filters and in
 * whether several files may be chosen; PickFolder sets up its own dialog. Results come back as
 * shell items, which ItemPath reduces to file system paths. Each COM pointer sits in a TCom, so
 * the early returns release what was obtained. A failure and a cancelled dialog look the same to
 * the caller: an empty result.
 */
#include "win/file_dialogs.h"

#include <shlobj.h>
#include <shobjidl.h>
#include <knownfolders.h>

#include "form/file_filters.h"
#include "win/wide_text.h"

namespace {

// Where the open-file dialogs start.
constexpr const wchar_t* kStartFolder = L"C:\\";

// Masks are joined with semicolons: "*.a" and "*.b" give the pattern "*.a;*.b" and leave the name
// alone. Only an entry with exactly one mask gets its pattern added to the name in brackets.
std::vector<TWinFilter> WinFilters(const std::vector<TFileFilter>& Filters) {
    std::vector<TWinFilter> out;
    for (const TFileFilter& f : Filters) {
        std::wstring pattern;
        for (const std::string& mask : f.Masks) {
            if (!pattern.empty()) pattern += L';';
            pattern += f.MatchesAll ? L"*.*" : Widen(mask);
        }
        std::wstring name = Widen(f.Name);
        if (f.Masks.size() == 1) name += L" (" + pattern + L")";
        out.push_back({name, pattern});
    }
    return out;
}

// A COM pointer released at the end of its scope.
template <class T>
class TCom {
public:
    TCom() = default;
    ~TCom() {
        if (p_) p_->Release();
    }
    // A copy would release the same reference twice.
    TCom(const TCom&) = delete;
    TCom& operator=(const TCom&) = delete;
    // Hands out the slot for a call that returns a pointer. It doesn't release a pointer already
    // held, so use it only while the holder is empty.
    T** operator&() { return &p_; }
    T* operator->() const { return p_; }
    explicit operator bool() const { return p_ != nullptr; }
    T* get() const { return p_; }

private:
    T* p_ = nullptr;
};

std::wstring ItemPath(IShellItem* Item) {
    PWSTR path = nullptr;
    // Fails for an item that has no place in the file system; the result is then empty.
    if (FAILED(Item->GetDisplayName(SIGDN_FILESYSPATH, &path)) || !path) return {};
    std::wstring out = path;
    // The shell allocates the string and the caller must free it, hence the copy first.
    CoTaskMemFree(path);
    return out;
}

void StartAt(IFileOpenDialog* Dialog, const wchar_t* Folder) {
    TCom<IShellItem> item;
    // If the folder can't be resolved, the dialog opens where it would by itself.
    if (SUCCEEDED(SHCreateItemFromParsingName(Folder, nullptr, IID_PPV_ARGS(&item)))) Dialog->SetFolder(item.get());
}

// Runs an open dialog; the chosen paths, empty when cancelled.
std::vector<std::wstring> RunOpen(HWND Owner, const std::vector<TWinFilter>& Filters, bool Multiple) {
    TCom<IFileOpenDialog> dialog;
    if (FAILED(CoCreateInstance(CLSID_FileOpenDialog, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(&dialog)))) return {};
    std::vector<COMDLG_FILTERSPEC> types;
    // The entries only point into the strings of Filters, which must stay unchanged while types is
    // in use.
    for (const TWinFilter& f : Filters) types.push_back({f.Name.c_str(), f.Pattern.c_str()});
    dialog->SetFileTypes(static_cast<UINT>(types.size()), types.data());
    DWORD options = 0;
    dialog->GetOptions(&options);
    // Added to the options read above, so the dialog's defaults stay set.
    options |= FOS_FORCEFILESYSTEM | FOS_PATHMUSTEXIST | FOS_FILEMUSTEXIST;
    if (Multiple) options |= FOS_ALLOWMULTISELECT;
    dialog->SetOptions(options);
    StartAt(dialog.get(), kStartFolder);
    // Show also returns a failure code when the user cancels.
    if (FAILED(dialog->Show(Owner))) return {};
    TCom<IShellItemArray> items;
    if (FAILED(dialog->GetResults(&items))) return {};
    DWORD count = 0;
    items->GetCount(&count);
    std::vector<std::wstring> paths;
    for (DWORD i = 0; i < count; ++i) {
        TCom<IShellItem> item;
        if (SUCCEEDED(items->GetItemAt(i, &item))) {
            std::wstring path = ItemPath(item.get());
            if (!path.empty()) paths.push_back(std::move(path));
        }
    }
    return paths;
}

}  // namespace

std::vector<TWinFilter> WinSourceFilters() { return WinFilters(SourceFileFilters()); }
std::vector<TWinFilter> WinViewerFilters() { return WinFilters(ViewerFileFilters()); }

std::vector<std::wstring> TSystemWinDialogs::OpenSourceFiles(HWND Owner) {
    return RunOpen(Owner, WinSourceFilters(), true);
}

std::wstring TSystemWinDialogs::OpenViewerFile(HWND Owner) {
    const std::vector<std::wstring> files = RunOpen(Owner, WinViewerFilters(), false);
    return files.empty() ? std::wstring() : files.front();
}

std::wstring TSystemWinDialogs::PickFolder(HWND Owner, const std::wstring& Title) {
    TCom<IFileOpenDialog> dialog;
    if (FAILED(CoCreateInstance(CLSID_FileOpenDialog, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(&dialog)))) return {};
    DWORD options = 0;
    dialog->GetOptions(&options);
    dialog->SetOptions(options | FOS_PICKFOLDERS | FOS_FORCEFILESYSTEM | FOS_PATHMUSTEXIST);
    dialog->SetTitle(Title.c_str());
    TCom<IShellItem> computer;
    // Without the computer folder the picker still opens, at its own default place.
    if (SUCCEEDED(SHGetKnownFolderItem(FOLDERID_ComputerFolder, KF_FLAG_DEFAULT, nullptr, IID_PPV_ARGS(&computer))))
        dialog->SetFolder(computer.get());
    if (FAILED(dialog->Show(Owner))) return {};
    TCom<IShellItem> item;
    if (FAILED(dialog->GetResult(&item))) return {};
    return ItemPath(item.get());
}
