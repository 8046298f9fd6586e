// An environment variable set for one test and restored afterwards.
#pragma once

#ifdef _WIN32
#include <windows.h>
#endif

#include <cstdlib>
#include <optional>
#include <string>

// The constructor saves the old value before overwriting it; the destructor hands it back to Set,
// or null if there was none.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        // Copied, since the Set below may invalidate the pointer from getenv.
        if (const char* old = std::getenv(name)) old_ = old;
        Set(name, value);
    }
    ~ScopedEnv() { Set(name_, old_ ? old_->c_str() : nullptr); }
    // A null value removes the variable.
    static void Set(const char* name, const char* value) {
#ifdef _WIN32
        ::SetEnvironmentVariableA(name, value);
        ::_putenv_s(name, value ? value : "");
#else
        if (value) ::setenv(name, value, 1);
        else ::unsetenv(name);
#endif
    }

private:
    // Not copied: the caller's string must outlive this object, as a literal does.
    const char* name_;
    std::optional<std::string> old_;
};
