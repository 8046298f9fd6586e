// The viewer's reading and rendering on a thread of its own, so that the
// window stays live while a large file is read. The thread works on a store
// of its own, which takes its settings from the window's; its log entries
// and its end reach the window's thread in the order they were made.
#pragma once

#include <QObject>
#include <QString>
#include <exception>
#include <functional>
#include <string>
#include <thread>

#include "core/history.h"
#include "core/log.h"

// What the viewer reads: the file and the fields it takes (ANSI).
struct TViewRequest {
    std::string FileName;
    std::string Nick;
    std::string InNick;
    bool OptNick = false;
};

// The view of one file, ready for the viewer's text area.
struct TViewResult {
    QString Text;  // the rendered text, its long lines broken (ViewerLines)
    int Count = 0;
    int Contacts = 0;  // the contacts the file gave
    std::exception_ptr Error;  // what ended the reading, if anything
};

// The rendered text as the viewer shows it: line breaks of the text area,
// and lines longer than kViewerLineChars characters broken into pieces of at
// most that many (at a blank where one lies near the end of a piece). A text
// area lays out a very long line in time that grows with its square.
inline constexpr qsizetype kViewerLineChars = 1000;
QString ViewerLines(std::string_view AnsiText);

class TViewThread : public QObject {
public:
    using TFinished = std::function<void(const TViewResult& Result)>;

    // WindowLog is called on the thread of this object only.
    explicit TViewThread(TLogProc WindowLog, QObject* Parent = nullptr);
    // Waits for the thread; what it reported and not yet delivered is dropped.
    ~TViewThread() override;
    TViewThread(const TViewThread&) = delete;
    TViewThread& operator=(const TViewThread&) = delete;

    // Reads and renders on a new thread with a store that takes its settings
    // from Settings; Finished follows every log entry of the view. One view
    // at a time: Start while Busy throws.
    void Start(const THistory& Settings, TViewRequest Request, TFinished Finished);
    bool Busy() const { return busy_; }

private:
    void Join();

    TLogProc windowLog_;
    std::thread thread_;
    bool busy_ = false;
};
