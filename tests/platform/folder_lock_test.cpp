#include "platform/folder_lock.h"

#include <gtest/gtest.h>
#ifndef _WIN32
#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <atomic>
#include <chrono>
#include <filesystem>
#include <thread>

#include "support/system_skip.h"
#include "support/temp_dir.h"

namespace {

using namespace std::chrono_literals;

// Waits up to ten seconds for Flag.
bool WaitFor(const std::atomic<bool>& Flag) {
    for (int i = 0; i < 1000 && !Flag; ++i) std::this_thread::sleep_for(10ms);
    return Flag;
}

// A second holder on a lock file of its own opening (a thread is enough on
// both systems: the lock belongs to the open file, not to the process).
TEST(FolderLock, AnotherHolderWaitsUntilTheLockIsFree) {
    TempDir dir;
    TFolderLock held;
    ASSERT_TRUE(held.Acquire(dir.path(), {}));
    std::atomic<bool> waiting{false}, got{false}, done{false};
    std::atomic<int> waits{0};
    std::thread other([&] {
        TFolderLock lock;
        const bool ok = lock.Acquire(dir.path(), [&] {
            ++waits;
            waiting = true;
        });
        got = ok;
        while (!done) std::this_thread::sleep_for(10ms);
    });
    EXPECT_TRUE(WaitFor(waiting));
    std::this_thread::sleep_for(200ms);
    EXPECT_FALSE(got);  // still waiting
    held.Release();
    EXPECT_TRUE(WaitFor(got));
    EXPECT_EQ(waits, 1);
    EXPECT_TRUE(std::filesystem::exists(FsPath(dir / kFolderLockName)));
    done = true;
    other.join();
    EXPECT_FALSE(std::filesystem::exists(FsPath(dir / kFolderLockName)));
}

#ifndef _WIN32

// One byte from the pipe within the time (ms), or 0.
char ReadByte(int fd, int ms) {
    pollfd p{fd, POLLIN, 0};
    char c = 0;
    if (::poll(&p, 1, ms) == 1 && ::read(fd, &c, 1) == 1) return c;
    return 0;
}

#endif

TEST(FolderLock, TheLockFileIsThereOnlyWhileHeld) {
    TempDir dir;
    const std::string file = dir / kFolderLockName;
    int waits = 0;
    {
        TFolderLock lock;
        ASSERT_TRUE(lock.Acquire((dir / ""), [&] { ++waits; }));
        EXPECT_TRUE(lock.Held());
        EXPECT_TRUE(std::filesystem::is_regular_file(file));
        lock.Release();
        EXPECT_FALSE(lock.Held());
        EXPECT_FALSE(std::filesystem::exists(file));
        ASSERT_TRUE(lock.Acquire(dir.path(), [&] { ++waits; }));
    }
    EXPECT_FALSE(std::filesystem::exists(file));  // released with the object
    EXPECT_EQ(waits, 0);
}

TEST(FolderLock, NoLockWhereNoFileCanBeMade) {
    TempDir dir;
    TFolderLock lock;
    EXPECT_FALSE(lock.Acquire(dir / "missing", {}));
    EXPECT_FALSE(lock.Held());
}

TEST(FolderLock, ASecondHolderSaysItWaitsOnceAndGetsTheLockWhenItIsFree) {
    SKIP_ON_WINDOWS("a process of its own by fork and flock are POSIX's; AnotherHolderWaitsUntilTheLockIsFree tests Windows");
#ifndef _WIN32
    TempDir dir;
    // The other holder is a process started before the lock is taken, so
    // that it shares no open lock file with this one.
    int go[2], told[2];
    ASSERT_EQ(::pipe(go), 0);
    ASSERT_EQ(::pipe(told), 0);
    const pid_t pid = ::fork();
    if (pid == 0) {
        ReadByte(go[0], 10000);
        TFolderLock lock;
        const bool got = lock.Acquire(dir.path(), [&] { (void)!::write(told[1], "w", 1); });
        (void)!::write(told[1], got ? "a" : "f", 1);
        ReadByte(go[0], 10000);
        lock.Release();
        ::_exit(0);
    }
    TFolderLock held;
    ASSERT_TRUE(held.Acquire(dir.path(), {}));
    (void)!::write(go[1], "g", 1);
    EXPECT_EQ(ReadByte(told[0], 10000), 'w');
    EXPECT_EQ(ReadByte(told[0], 200), 0);  // still waiting
    held.Release();
    // The file it waited on was removed as it was let go: it locks the new one.
    EXPECT_EQ(ReadByte(told[0], 10000), 'a');
    EXPECT_EQ(ReadByte(told[0], 200), 0);  // and said it waited only once
    {
        const int fd = ::open((dir / kFolderLockName).c_str(), O_RDONLY);
        ASSERT_GE(fd, 0);
        EXPECT_NE(::flock(fd, LOCK_EX | LOCK_NB), 0);
        ::close(fd);
    }
    (void)!::write(go[1], "g", 1);
    int status = 0;
    ::waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_FALSE(std::filesystem::exists(dir / kFolderLockName));
    for (const int fd : {go[0], go[1], told[0], told[1]}) ::close(fd);
#endif
}

}  // namespace
