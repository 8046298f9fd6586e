#include "gui/view_thread.h"

#include <memory>
#include <stdexcept>

#include "app/conversion_run.h"
#include "app/viewer.h"
#include "gui/ansi_text.h"

QString ViewerLines(std::string_view AnsiText) {
    const QString text = FromAnsiLines(AnsiText);
    QString out;
    out.reserve(text.size() + text.size() / kViewerLineChars + 1);
    qsizetype start = 0;
    while (start < text.size()) {
        qsizetype end = text.indexOf(QLatin1Char('\n'), start);
        if (end < 0) end = text.size();
        // Pieces of the line, each ending at a blank in its last quarter
        // when there is one.
        while (end - start > kViewerLineChars) {
            qsizetype cut = start + kViewerLineChars;
            const qsizetype quarter = kViewerLineChars / 4;
            const qsizetype blank = QStringView(text).mid(cut - quarter, quarter).lastIndexOf(QLatin1Char(' '));
            if (blank >= 0) cut = cut - quarter + blank + 1;
            out += QStringView(text).mid(start, cut - start);
            out += QLatin1Char('\n');
            start = cut;
        }
        out += QStringView(text).mid(start, end - start);
        if (end < text.size()) out += QLatin1Char('\n');
        start = end + 1;
    }
    return out;
}

TViewThread::TViewThread(TLogProc WindowLog, QObject* Parent) : QObject(Parent), windowLog_(std::move(WindowLog)) {}

TViewThread::~TViewThread() { Join(); }

void TViewThread::Join() {
    if (thread_.joinable()) thread_.join();
}

void TViewThread::Start(const THistory& Settings, TViewRequest Request, TFinished Finished) {
    if (busy_) throw std::logic_error("A view is being read");
    Join();  // the last view's thread has ended its work
    auto store = std::make_shared<THistory>();
    CopyRunSettings(Settings, *store);
    // Entries go to the window's thread in order: queued calls to one object
    // arrive in the order they were made.
    store->OnLog = [this](const std::string& Text, bool Stamp) {
        QMetaObject::invokeMethod(this, [this, Text, Stamp] { windowLog_(Text, Stamp); }, Qt::QueuedConnection);
    };
    busy_ = true;
    thread_ = std::thread([this, store, Request = std::move(Request), Finished = std::move(Finished)] {
        TViewResult result;
        try {
            const TRenderResult view =
                ViewFile(*store, Request.FileName, Request.Nick, Request.InNick, Request.OptNick);
            result.Count = view.Count;
            result.Contacts = store->Contacts().Count();
            result.Text = ViewerLines(view.Text);
        } catch (...) {
            result.Error = std::current_exception();
        }
        // The store's messages go with the thread; only the text stays.
        store->Clear();
        QMetaObject::invokeMethod(
            this,
            [this, result = std::move(result), Finished] {
                busy_ = false;
                Finished(result);
            },
            Qt::QueuedConnection);
    });
}
