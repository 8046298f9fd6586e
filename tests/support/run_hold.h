// Holds a conversion run on its own thread, before it begins, until the
// test lets it go: the hook goes into the window's RunThreadStart.
#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>

class TRunHold {
public:
    std::function<void()> Hook() {
        return [this] {
            std::unique_lock lock(mutex_);
            reached_ = true;
            changed_.notify_all();
            changed_.wait(lock, [this] { return released_; });
        };
    }
    // Waits until a run has reached the hold; false after ten seconds.
    bool WaitReached() {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, std::chrono::seconds(10), [this] { return reached_; });
    }
    void Release() {
        const std::lock_guard lock(mutex_);
        released_ = true;
        changed_.notify_all();
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    bool reached_ = false;
    bool released_ = false;
};
