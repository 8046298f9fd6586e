// A conversion run works on a thread of its own: the window stays live,
// input made during a run is dropped rather than replayed, and what the run
// reports arrives in the window in order.
#include <QCheckBox>
#include <QGroupBox>
#include <QMouseEvent>
#include <QTabBar>
#include <QTextBlock>
#include <QTextDocument>
#include <QTimer>
#include <filesystem>

#include "app/conversion_run.h"
#include "core/log.h"
#include "gui/application.h"
#include "platform/cp1251.h"
#include "platform/folder_lock.h"
#include "support/rms_builders.h"
#include "window_fixture.h"

using namespace gui_test;

namespace {

QString Q(const std::string& Utf8) { return QString::fromStdString(Utf8); }

std::string Corelet(const char* text) {
    return rms::CoreletFile().Record(rms::MessageRecord(0, "nick", text, "05.03.2008 07:15:42")).Bytes();
}

int Count(const std::string& Haystack, const std::string& Needle) {
    int n = 0;
    for (std::size_t at = Haystack.find(Needle); at != std::string::npos; at = Haystack.find(Needle, at + 1)) ++n;
    return n;
}

}  // namespace

class BackgroundRunTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<TWindowHarness> h;

    // Two source files and fields that pass every check.
    void FillFields() const {
        std::filesystem::create_directories(h->dir / "src");
        h->dir.Write("src/hist100001.crms", Corelet("first"));
        h->dir.Write("src/hist100002.crms", Corelet("second"));
        h->SetText("edHistIn", Q(h->dir / "src"));
        h->SetText("edHistOut", Q(h->dir / "out"));
        h->SetText("edNick", QStringLiteral("Me"));
        h->SetText("edInNick", U("Я"));
    }
    QPushButton* Convert() const { return h->Find<QPushButton>("btnConvert"); }
    // Opens the window with its runs held, fills the fields and starts a
    // run that waits at the hold.
    void StartHeldRun() {
        h->holdRuns = true;
        h->Open();
        FillFields();
        QTest::mouseClick(Convert(), Qt::LeftButton);
        QVERIFY(h->window->Form().Running());
        QVERIFY(h->hold.WaitReached());
    }

private slots:
    void init() { h = std::make_unique<TWindowHarness>(); }
    void cleanup() { h.reset(); }

    // Clicks, a posted click, Enter and the viewer button during a run start
    // nothing, now or later: the append run writes every message once.
    void inputDuringARunIsDropped() {
        StartHeldRun();
        QTest::mouseClick(Convert(), Qt::LeftButton);
        QTest::mouseDClick(Convert(), Qt::LeftButton);
        const QPoint centre = Convert()->rect().center();
        for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease})
            QCoreApplication::postEvent(Convert(), new QMouseEvent(type, centre, Convert()->mapToGlobal(centre),
                                                                   Qt::LeftButton, Qt::LeftButton, Qt::NoModifier));
        QTest::keyClick(h->Edit("edNick"), Qt::Key_Return);
        h->Find<QTabWidget>("pcMain")->setCurrentIndex(2);
        h->Click("btnViewer");
        QCoreApplication::processEvents();
        QCOMPARE(h->desktop->asks, QStringList());

        h->hold.Release();
        QVERIFY(h->WaitForRun());
        QTest::qWait(50);  // anything replayed would start now
        QVERIFY(!h->window->Form().Running());
        QCOMPARE(h->LogLines().filter(U("Найдено файлов")).size(), 1);
        QCOMPARE(h->LogLines().filter(U("Ошибка программы")), QStringList());
        QCOMPARE(h->desktop->beeps, 0);
        QCOMPARE(Count(TempDir::Read(h->dir / "out/100001.txt"), "first"), 1);
        QCOMPARE(Count(TempDir::Read(h->dir / "out/100002.txt"), "second"), 1);
        QVERIFY(Convert()->isEnabled());
    }

    // Timers fire, pages switch and the window repaints while a run goes.
    void theWindowStaysLiveDuringARun() {
        StartHeldRun();
        bool fired = false;
        QTimer::singleShot(20, h->window.get(), [&fired] { fired = true; });
        QTRY_VERIFY(fired);
        auto* pages = h->Find<QTabWidget>("pcMain");
        QTest::mouseClick(pages->tabBar(), Qt::LeftButton, {}, pages->tabBar()->tabRect(1).center());
        QCOMPARE(pages->currentIndex(), 1);
        QVERIFY(h->window->Form().Running());
        h->hold.Release();
        QVERIFY(h->WaitForRun());
    }

    // A run that waits for an output folder that another run holds says so
    // and waits on its own thread: the window stays live, Convert does
    // nothing, and closing waits for the run.
    void aRunWaitingForItsOutputFolderKeepsTheWindowLive() {
        h->Open();
        FillFields();
        std::filesystem::create_directories(h->dir / "out");
        TFolderLock other;
        QVERIFY(other.Acquire(h->dir / "out", {}));
        QTest::mouseClick(Convert(), Qt::LeftButton);
        QTRY_VERIFY(!h->LogLines().filter(U("занята другим запуском")).isEmpty());
        bool fired = false;
        QTimer::singleShot(20, h->window.get(), [&fired] { fired = true; });
        QTRY_VERIFY(fired);
        QTest::mouseClick(Convert(), Qt::LeftButton);
        h->window->close();
        QVERIFY(h->window->isVisible());
        QVERIFY(h->window->Form().Running());

        other.Release();
        QTRY_VERIFY_WITH_TIMEOUT(!h->window->isVisible(), 30000);
        QCOMPARE(h->LogLines().filter(U("Найдено файлов")).size(), 1);
        QVERIFY(std::filesystem::exists(h->dir / "out/100002.txt"));
    }

    // The window shows the entries of the run's thread in the order that a
    // run on one thread logs them, also when they come faster than the
    // window shows them (a file of a thousand bad records).
    void entriesArriveInTheOrderOfTheRun() {
        h->Open();
        FillFields();
        rms::RecordFileBuilder bad = rms::CoreletFile();
        for (int i = 0; i < 1000; ++i) bad.Record(rms::MessageRecord(2, "nick", "bad", "05.03.2008 07:15:42"));
        bad.Record(rms::MessageRecord(0, "nick", "good", "05.03.2008 07:15:42"));  // a history store after all
        h->dir.Write("src/hist100003.crms", bad.Bytes());
        QStringList expected;
        THistory store;
        store.OnLog = [&](const std::string& Text, bool Stamp) {
            expected << Q(AnsiToUtf8(FormatLogEntry(Text, Stamp, TestTime())))
                            .replace(QLatin1String("\r\n"), QLatin1String("\n"))
                            .split(QLatin1Char('\n'));
        };
        TRunFields fields;
        fields.HistIn = h->dir / "src";
        fields.HistOut = h->dir / "out/";
        fields.Nick = "Me";
        fields.InNick = Ansi("Я");
        fields.FileExistsMode = TFileExistsMode::Replace;  //: the second run logs as the first
        TRunProgressView noWindow;  // a run's files part without a window
        ConvertSources(store, fields, noWindow);
        QCOMPARE(expected.filter(U("Обрабатывается файл")).size(), 3);
        QVERIFY(expected.size() > 1000);

        h->Find<QAbstractButton>("rgFileExistsItem1")->click();
        QTest::mouseClick(Convert(), Qt::LeftButton);
        QVERIFY(h->WaitForRun());
        QCOMPARE(h->LogLines(), expected);
    }



};

int main(int argc, char** argv) {
    TApplication app(argc, argv);
    BackgroundRunTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "background_run_test.moc"
