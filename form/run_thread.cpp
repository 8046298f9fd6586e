#include "form/run_thread.h"

#include <chrono>
#include <stdexcept>
#include <utility>

#include "platform/path_names.h"
#include "platform/strutils.h"

// The window's side of the run as the thread sees it: every call is queued.
class TRunThread::TQueuedView : public TRunProgressView {
public:
    explicit TQueuedView(TRunThread& Owner) : owner_(Owner) {}
    void SetConvertEnabled(bool Enabled) override {
        owner_.Post([this, Enabled] { owner_.window_.SetConvertEnabled(Enabled); });
    }
    void SetProgressMax(int Max) override {
        owner_.Post([this, Max] { owner_.window_.SetProgressMax(Max); });
    }
    void SetProgressPosition(int Position) override {
        owner_.Post([this, Position] { owner_.window_.SetProgressPosition(Position); });
    }
    void SaveFailed() override {
        owner_.Post([this] { owner_.window_.SaveFailed(); });
    }
    void FileFailed() override {
        owner_.Post([this] { owner_.window_.FileFailed(); });
    }

private:
    TRunThread& owner_;
};

namespace {

// How long one delivery may keep the window's thread before it lets the
// window repaint and take input: well inside a frame, which the window's
// own work after the delivery shares.
constexpr std::chrono::milliseconds kDeliverySlice{8};

}  // namespace

TRunThread::TRunThread(TRunProgressView& Window, TEntryProc WindowLog, TClock Clock, std::function<void()> Wake)
    : window_(Window),
      windowLog_(std::move(WindowLog)),
      clock_(std::move(Clock)),
      wake_(std::move(Wake)),
      view_(std::make_unique<TQueuedView>(*this)) {}

TRunThread::~TRunThread() { Join(); }

void TRunThread::Start(const THistory& Settings, TRunFields Fields, TFinished Finished) {
    StartWork(
        Settings,
        [Fields = std::move(Fields)](THistory& Store, TRunProgressView& Window) {
            ConvertSources(Store, Fields, Window);
        },
        std::move(Finished));
}

void TRunThread::StartWork(const THistory& Settings, TWork Work, TFinished Finished) {
    // A second run would have to wait on the window's thread for the first.
    if (thread_.joinable()) throw std::logic_error("A conversion run is going");
    store_ = std::make_unique<THistory>();
    CopyRunSettings(Settings, *store_);
    store_->OnLog = [this](const std::string& Text, bool Stamp) {
        Post([this, Entry = FormatLogEntry(Text, Stamp, Stamp ? clock_() : 0)] { windowLog_(Entry); });
    };
    // The contact's error entry is followed by the file and the reason, as
    // the command-line tool tells them on standard error.
    store_->OnSaveFailed = [this](const std::string& FileName, const std::string& Reason) {
        Post([this, Entry = PathForLog(FileName) + ": " + LogName(Reason)] { windowLog_(Entry); });
    };
    thread_ = std::thread([this, Work = std::move(Work), Finished = std::move(Finished)] {
        std::exception_ptr error;
        try {
            if (OnThreadStart) OnThreadStart();
            Work(*store_, *view_);
        } catch (...) {
            error = std::current_exception();
        }
        Post([this, error, Finished] {
            Join();
            Finished(*store_, error);
        });
    });
}

void TRunThread::Post(std::function<void()> Action) {
    bool wasEmpty;
    {
        const std::lock_guard lock(mutex_);
        wasEmpty = queue_.empty();
        queue_.push_back(std::move(Action));
    }
    if (wasEmpty) wake_();
}

void TRunThread::Deliver() {
    const auto start = std::chrono::steady_clock::now();
    for (;;) {
        std::function<void()> action;
        {
            const std::lock_guard lock(mutex_);
            if (queue_.empty()) return;
            if (std::chrono::steady_clock::now() - start > kDeliverySlice) {
                // The rest follows on the next call, still ahead of anything
                // queued later.
                wake_();
                return;
            }
            action = std::move(queue_.front());
            queue_.pop_front();
        }
        try {
            action();
        } catch (...) {
            wake_();
            throw;
        }
    }
}

void TRunThread::Join() {
    if (thread_.joinable()) thread_.join();
}
