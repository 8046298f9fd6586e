// The files part of a conversion run on a thread of its own, so that the
// window stays live while it works. The thread works on a store of its own;
// everything it reports (log entries, progress, the Convert button, the focus
// of a failed check) is carried over to the window's thread in the order it
// was reported, and so is the end of the run.
#pragma once

#include <QObject>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

#include "app/conversion_run.h"
#include "core/history.h"
#include "core/log.h"

class TRunThread : public QObject {
public:
    // Called on the window's thread after everything the run reported: the
    // run's store (for the settings it hands back) and the error that ended
    // the run, if any.
    using TFinished = std::function<void(const THistory& Store, std::exception_ptr Error)>;

    // Window and WindowLog are called on the thread of this object only.
    TRunThread(TRunProgressView& Window, TLogProc WindowLog, QObject* Parent = nullptr);
    // Waits for the thread; what it reported and not yet delivered is dropped.
    ~TRunThread() override;
    TRunThread(const TRunThread&) = delete;
    TRunThread& operator=(const TRunThread&) = delete;

    // Starts ConvertSources on a new thread, with a store that takes its
    // settings from Settings. One run at a time: Start during a run throws.
    void Start(const THistory& Settings, TRunFields Fields, TFinished Finished);
    // Called on the run's thread before it begins (tests hold a run here).
    std::function<void()> OnThreadStart;

private:
    class TQueuedView;
    // Queues Action for the window's thread.
    void Post(std::function<void()> Action);
    // Runs the queued actions in order; leaves the rest for the next turn of
    // the event loop when they take long.
    void Deliver();
    void Join();

    TRunProgressView& window_;
    TLogProc windowLog_;
    std::unique_ptr<TQueuedView> view_;
    std::unique_ptr<THistory> store_;
    std::mutex mutex_;
    std::deque<std::function<void()>> queue_;  // guarded by mutex_
    std::thread thread_;
};
