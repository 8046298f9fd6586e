/*
 * Shows the system's file and folder dialogs and brings the choice back as path strings;
 * cancelling or a failure gives an empty result. The wide strings made here have to stay alive
 * while a dialog is shown, because its structures point into them. COM must be initialised on the
 * calling thread before a dialog is opened. The owner's handle is read at each call, so the window
 * may be created after this object.
 */
#include "win/desktop.h"

#include <shellapi.h>
#include <shlobj.h>
#include <shobjidl.h>

#include "win/wide_text.h"

namespace {

// A COM pointer released at the end of its scope.
template <class T>
class TCom {
public:
    TCom() = default;
    ~TCom() {
        if (p_) p_->Release();
    }
    TCom(const TCom&) = delete;
    TCom& operator=(const TCom&) = delete;
    // For calls that hand out a pointer. What is already held is not released first, so an object
    // is to be filled only once.
    T** operator&() { return &p_; }
    T* operator->() const { return p_; }
    T* get() const { return p_; }

private:
    T* p_ = nullptr;
};

std::wstring ItemPath(IShellItem* Item) {
    PWSTR path = nullptr;
    // An item with no place in the file system has no such path and gives an empty string.
    if (FAILED(Item->GetDisplayName(SIGDN_FILESYSPATH, &path)) || !path) return {};
    std::wstring out = path;
    CoTaskMemFree(path);
    return out;
}

void StartAt(IFileOpenDialog* Dialog, const std::wstring& Folder) {
    TCom<IShellItem> item;
    // A start folder that is empty or cannot be resolved leaves the dialog to choose its own.
    if (!Folder.empty() && SUCCEEDED(SHCreateItemFromParsingName(Folder.c_str(), nullptr, IID_PPV_ARGS(&item))))
        Dialog->SetFolder(item.get());
}

// The folder browser selects its start folder once it is shown.
int CALLBACK BrowseStart(HWND Dialog, UINT Msg, LPARAM, LPARAM Data) {
    // TRUE says that Data is a path string, not an item list.
    if (Msg == BFFM_INITIALIZED && Data) SendMessageW(Dialog, BFFM_SETSELECTIONW, TRUE, Data);
    return 0;
}

}  // namespace

std::vector<TWinFilter> WinFilters(const std::vector<TFileFilter>& Filters) {
    std::vector<TWinFilter> out;
    for (const TFileFilter& f : Filters) {
        std::wstring pattern;
        for (const std::string& mask : f.Masks) {
            if (!pattern.empty()) pattern += L';';
            // Masks are joined with semicolons: *.a and *.b give *.a;*.b, and with more than one
            // mask the name stays without the pattern.
            pattern += f.MatchesAll ? L"*.*" : Widen(mask);
        }
        std::wstring name = Widen(f.Name);
        if (f.Masks.size() == 1) name += L" (" + pattern + L")";
        out.push_back({name, pattern});
    }
    return out;
}

std::vector<std::string> TWinDesktop::OpenFiles(const TOpenFileDialog& Dialog) {
    TCom<IFileOpenDialog> dialog;
    if (FAILED(CoCreateInstance(CLSID_FileOpenDialog, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(&dialog)))) return {};
    const std::vector<TWinFilter> filters = WinFilters(Dialog.Filters);
    std::vector<COMDLG_FILTERSPEC> types;
    for (const TWinFilter& f : filters) types.push_back({f.Name.c_str(), f.Pattern.c_str()});
    dialog->SetFileTypes(static_cast<UINT>(types.size()), types.data());
    DWORD options = 0;
    // Read first, so that the dialog's default options stay set.
    dialog->GetOptions(&options);
    options |= FOS_FORCEFILESYSTEM | FOS_PATHMUSTEXIST | FOS_FILEMUSTEXIST;
    if (Dialog.Multiple) options |= FOS_ALLOWMULTISELECT;
    dialog->SetOptions(options);
    StartAt(dialog.get(), FromPathW(Dialog.StartFolder));
    // Cancel is reported as a failure too.
    if (FAILED(dialog->Show(*owner_))) return {};
    TCom<IShellItemArray> items;
    if (FAILED(dialog->GetResults(&items))) return {};
    DWORD count = 0;
    items->GetCount(&count);
    std::vector<std::string> paths;
    for (DWORD i = 0; i < count; ++i) {
        TCom<IShellItem> item;
        if (SUCCEEDED(items->GetItemAt(i, &item))) {
            const std::wstring path = ItemPath(item.get());
            if (!path.empty()) paths.push_back(ToPathW(path));
        }
    }
    return paths;
}

std::string TWinDesktop::PickFolder(const TFolderDialog& Dialog) {
    const std::wstring title = Widen(Dialog.Title);
    const std::wstring start = FromPathW(Dialog.StartFolder);
    BROWSEINFOW info{};
    info.hwndOwner = *owner_;
    info.lpszTitle = title.c_str();
    info.ulFlags = BIF_RETURNONLYFSDIRS | BIF_NEWDIALOGSTYLE | BIF_EDITBOX |
                   (Dialog.NewFolderButton ? 0 : BIF_NONEWFOLDERBUTTON);
    info.lpfn = &BrowseStart;
    info.lParam = start.empty() ? 0 : reinterpret_cast<LPARAM>(start.c_str());
    PIDLIST_ABSOLUTE chosen = SHBrowseForFolderW(&info);
    if (!chosen) return {};
    // Room for 2080 characters, as a path may be longer than MAX_PATH; it is cut at the terminator
    // below.
    std::wstring path(MAX_PATH * 8, L'\0');
    const bool named = SHGetPathFromIDListEx(chosen, path.data(), static_cast<DWORD>(path.size()), GPFIDL_DEFAULT);
    // Freed before the result is tested, so that both ways out release it.
    CoTaskMemFree(chosen);
    if (!named) return {};
    path.resize(wcslen(path.c_str()));
    return ToPathW(path);
}

void TWinDesktop::Beep() { MessageBeep(MB_OK); }

void TWinDesktop::OpenUrl(const std::string& Url) {
    ShellExecuteW(nullptr, L"open", Widen(Url).c_str(), nullptr, nullptr, SW_SHOW);
}
