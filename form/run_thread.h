// The files part of a conversion run, or the viewer's reading of a file, on a
// thread of its own, so that the window stays live while it works. The thread works on a store of its own;
// everything it reports (log entries, progress, the Convert button) is queued for the window's thread and delivered there in
// the order it was reported, and so is the end of the run. Log entries are
// stamped on the thread, when the work happens; a contact's file that could
// not be saved adds a line with the file and the system's reason.
#pragma once

#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

#include "app/conversion_run.h"
#include "core/history.h"
#include "core/log.h"

class TRunThread {
public:
    // Called on the window's thread after everything the run reported: the
    // run's store (for the settings it hands back) and the error that ended
    // the run, if any.
    using TFinished = std::function<void(const THistory& Store, std::exception_ptr Error)>;
    // The work done on the thread, with its store and the queued window.
    using TWork = std::function<void(THistory& Store, TRunProgressView& Window)>;

    // A log entry as the log shows it (ANSI), stamped or not.
    using TEntryProc = std::function<void(const std::string& Entry)>;

    // Window and WindowLog are called from Deliver only; Clock stamps the
    // entries on the run's thread. Wake is called on any thread when the
    // window's thread should call Deliver soon.
    TRunThread(TRunProgressView& Window, TEntryProc WindowLog, TClock Clock, std::function<void()> Wake);
    // Waits for the thread; what it reported and not yet delivered is dropped.
    ~TRunThread();
    TRunThread(const TRunThread&) = delete;
    TRunThread& operator=(const TRunThread&) = delete;

    // Starts ConvertSources on a new thread, with a store that takes its
    // settings from Settings. One run at a time: Start during a run throws.
    void Start(const THistory& Settings, TRunFields Fields, TFinished Finished);
    // Does Work on a new thread, as Start does ConvertSources.
    void StartWork(const THistory& Settings, TWork Work, TFinished Finished);
    // Started and its end not yet delivered.
    bool Busy() const { return thread_.joinable(); }
    // On the window's thread: runs the queued actions in order; leaves the
    // rest for a later call (and wakes for it) after a few milliseconds, so
    // that the window paints and takes input within a frame. An exception of
    // an action leaves here after waking for the rest.
    void Deliver();
    // Called on the run's thread before it begins (tests hold a run here).
    std::function<void()> OnThreadStart;

private:
    class TQueuedView;
    void Post(std::function<void()> Action);
    void Join();

    TRunProgressView& window_;
    TEntryProc windowLog_;
    TClock clock_;
    std::function<void()> wake_;
    std::unique_ptr<TQueuedView> view_;
    std::unique_ptr<THistory> store_;
    std::mutex mutex_;
    std::deque<std::function<void()>> queue_;  // guarded by mutex_
    std::thread thread_;
};
