#include "platform/file_permissions.h"

#include <windows.h>

#include <aclapi.h>

#include "platform/windows/wide.h"

bool CopyPermissions(const std::string& Path, std::intptr_t Handle) {
    // The access control list: its own entries are set on the new file, the
    // inherited ones come from the folder again, as they would.
    PACL dacl = nullptr;
    PSECURITY_DESCRIPTOR sd = nullptr;
    if (::GetNamedSecurityInfoW(WidePath(Path).c_str(), SE_FILE_OBJECT, DACL_SECURITY_INFORMATION, nullptr, nullptr,
                                &dacl, nullptr, &sd) != ERROR_SUCCESS)
        return false;
    SECURITY_DESCRIPTOR_CONTROL control = 0;
    DWORD revision = 0;
    ::GetSecurityDescriptorControl(sd, &control, &revision);
    const SECURITY_INFORMATION what = DACL_SECURITY_INFORMATION | ((control & SE_DACL_PROTECTED) != 0
                                                                       ? PROTECTED_DACL_SECURITY_INFORMATION
                                                                       : UNPROTECTED_DACL_SECURITY_INFORMATION);
    const bool set = ::SetSecurityInfo(reinterpret_cast<HANDLE>(Handle), SE_FILE_OBJECT, what, nullptr, nullptr,
                                       dacl, nullptr) == ERROR_SUCCESS;
    ::LocalFree(sd);
    return set;
}

void GiveNewFilePermissions(std::intptr_t) {}
