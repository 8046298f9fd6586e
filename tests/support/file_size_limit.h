// Makes writes beyond a size fail, as a full disk would, for the life of the
// object (even for root, unlike a read-only folder). Windows has no such
// limit: the tests that need one are skipped there (SKIP_WITHOUT_FILE_SIZE_LIMIT).
#pragma once

#include "support/system_skip.h"

#ifdef _WIN32
#include <cstdint>

class FileSizeLimit {
public:
    explicit FileSizeLimit(std::uint64_t) {}
};

#define SKIP_WITHOUT_FILE_SIZE_LIMIT() SKIP_ON_WINDOWS("Windows has no file-size limit of a process")
#else
#include <sys/resource.h>

#include <csignal>

class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        previous_ = std::signal(SIGXFSZ, SIG_IGN);
        ::getrlimit(RLIMIT_FSIZE, &saved_);
        rlimit small = saved_;
        small.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &small);
    }
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, previous_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit saved_{};
    void (*previous_)(int) = nullptr;
};

#define SKIP_WITHOUT_FILE_SIZE_LIMIT() (void)0
#endif
