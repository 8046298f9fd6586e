// The Convert button and the viewer page, driven through the window.
#include <QCheckBox>
#include <QElapsedTimer>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTextBlock>
#include <QTextDocument>
#include <QTimer>
#include <algorithm>
#include <filesystem>
#include <utility>

#include "gui/application.h"
#include "gui/system_path.h"
#include "platform/cp1251.h"
#include "support/rms_builders.h"
#include "support/text_builders.h"
#include "window_fixture.h"

using namespace gui_test;

namespace {

// Runs conversions and viewer loads through the real window and checks the log, the progress bar,
// the files written and how quickly the window answers. The test framework calls init and cleanup
// around each test function, so a test starts with an opened window and a temporary folder of its
// own. A test writes its sources with Src, fills the fields, clicks and then waits for the work to
// end, because both conversion and viewing finish after the click has returned. A TLogWatch pairs
// log lines with the window's state at the moment they arrive.
QString Q(const std::string& Utf8) { return QString::fromStdString(Utf8); }

// The nick is the same in all these records; tests vary the direction, the text and, if needed,
// the date.
std::string Message(int direction, const char* text, const char* date = "05.03.2008 07:15:42") {
    return rms::MessageRecord(direction, "nick", text, date);
}

}  // namespace

class ConversionTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<TWindowHarness> h;

    std::string Src(const std::string& name, const std::string& bytes) const {
        // The name may hold a sub-folder, as "sub/444.d" does, so the parent of the whole path is
        // created and not just src.
        std::filesystem::create_directories(std::filesystem::path(h->dir / ("src/" + name)).parent_path());
        return h->dir.Write("src/" + name, bytes);
    }
    // Fields that pass every check: the source and output folders and both nicks.
    void FillFields() const {
        std::filesystem::create_directories(h->dir / "src");
        h->SetText("edHistIn", Q(h->dir / "src"));
        // Given without a separator at the end and not created here; the run has to make the
        // folder and complete the field.
        h->SetText("edHistOut", Q(h->dir / "out"));
        h->SetText("edNick", QStringLiteral("Me"));
        h->SetText("edInNick", U("Я"));
    }
    QPushButton* Convert() const { return h->Find<QPushButton>("btnConvert"); }

private slots:
    void init() {
        h = std::make_unique<TWindowHarness>();
        // Opened with the harness's defaults, so runs are not held and start working at once.
        h->Open();
    }
    void cleanup() { h.reset(); }


    // A folder tree with a file of every kind, searched with its sub-folders.
    void fullRunOverEveryKindOfFile() {
        FillFields();
        h->Find<QCheckBox>("cbSubDirs")->setChecked(true);
        // One file holding several named stores. The message goes into store 3, "hist123", and
        // comes out as 123.txt; the other two stores must not yield a contact.
        const std::string contacts = rms::MotorolaRmsFile()
                                         .Store(3, "hist123")
                                         .Store(4, "options")
                                         .Store(5, "contactlist")
                                         .Record(3, 1, Message(0, "motorola"))
                                         .Bytes();
        Src("history.rms", contacts);
        // The digits after "hist" name the contact, without the x padding: the output is
        // 1234567.txt.
        Src("sub/ab_hist1234567xxxxxxx00000.rms", rms::MotorolaStoreFile().Record(Message(1, "single store")).Bytes());
        Src("hist100001.crms", rms::CoreletFile().Record(Message(0, "corelet")).Bytes());
        // For text exports the contact line decides, not the file name: 333 in the name, but
        // 33333.txt as the output.
        Src("sub/jimm_hist_333.txt", TTextExportBuilder(TextContactLine("Ann", "33333"))
                                         .MessageA("Ann", "01.02.2007", "12:30", {"jimm text"})
                                         .Ansi());
        Src("mip_hist_222.txt", TTextExportBuilder(TextContactLine("Bob", "22222"))
                                    .MessageA("Я", "01.02.2007", "12:31", {"mip text"})
                                    .Ansi());
        Src("sub/444.d", rms::SonyEricssonFile().Record(Message(0, "sony ericsson")).Bytes());

        // Every log line as it arrives in the window, with the progress
        // bar's position at that moment.
        auto* bar = h->Find<QProgressBar>("pbConv");
        TLogWatch watch(h->Find<QTextEdit>("memoLog"), [bar] { return QString::number(bar->value()); });
        // valueChanged is emitted just for a real change, so setting the bar to the value it
        // already has is not counted.
        QSignalSpy positions(bar, &QProgressBar::valueChanged);

        QTest::mouseClick(Convert(), Qt::LeftButton);
        QVERIFY(h->WaitForRun());

        const std::string s = h->dir / "src/";
        // The files are listed kind by kind, with those of the sub-folder next to those of the top
        // folder, and they are processed in this same order.
        const QStringList found{Q(s + "history.rms"),          Q(s + "sub/ab_hist1234567xxxxxxx00000.rms"),
                                Q(s + "hist100001.crms"),      Q(s + "sub/jimm_hist_333.txt"),
                                Q(s + "mip_hist_222.txt"),     Q(s + "sub/444.d")};
        // Eight lines: the count, the six paths and an empty line.
        QCOMPARE(h->LogLines().mid(0, 8),
                 QStringList{U("[12:34:56]: Найдено файлов: 6")} + found + QStringList{QString()});
        // The number after the bar sign is the progress position when the line arrived. It equals
        // the file's place in the list, so the bar moves before the file is announced.
        QCOMPARE(watch.Lines().filter(U("Обрабатывается файл")),
                 (QStringList{U("[12:34:56]: Обрабатывается файл 'history.rms'. | 1"),
                              U("[12:34:56]: Обрабатывается файл 'ab_hist1234567xxxxxxx00000.rms'. | 2"),
                              U("[12:34:56]: Обрабатывается файл 'hist100001.crms'. | 3"),
                              U("[12:34:56]: Обрабатывается файл 'jimm_hist_333.txt'. | 4"),
                              U("[12:34:56]: Обрабатывается файл 'mip_hist_222.txt'. | 5"),
                              U("[12:34:56]: Обрабатывается файл '444.d'. | 6")}));
        QCOMPARE(bar->maximum(), 6);
        QCOMPARE(bar->value(), 6);
        // Six files with the bar at 1 from the start leave five changes.
        QCOMPARE(positions.count(), 5);  // 2 to 6; it stood at 1 already
        QVERIFY(!h->LogLines().join(QLatin1Char('\n')).contains(U("Ошибка программы")));
        QCOMPARE(h->desktop->beeps, 0);
        QVERIFY(Convert()->isEnabled());
        QCOMPARE(h->Edit("edHistOut")->text(), Q(h->dir / "out/"));
        // The run must leave no messages behind in the store.
        QCOMPARE(h->window->Form().History().Count(), 0);

        const std::pair<const char*, const char*> outputs[] = {
            {"123.txt", "motorola"}, {"1234567.txt", "single store"}, {"100001.txt", "corelet"},
            {"33333.txt", "jimm text"}, {"22222.txt", "mip text"},        {"444.d.txt", "sony ericsson"}};
        for (const auto& [file, text] : outputs) {
            const std::string path = h->dir / (std::string("out/") + file);
            // Checked before reading, so that a failure names the output that was not written.
            QVERIFY2(std::filesystem::exists(path), file);
            QVERIFY2(TempDir::Read(path).find(text) != std::string::npos, file);
        }
    }

    // A source folder named by Windows-1251 bytes and an output folder that
    // Windows-1251 cannot spell: the fields carry both to the run unchanged.
    void convertsBetweenFoldersOfAnyName() {
        FillFields();
        // These four bytes are "Петя" in Windows-1251 and are not valid UTF-8, so the name has to
        // travel as raw bytes.
        const std::string card = "src/\xCF\xE5\xF2\xFF";
        Src("\xCF\xE5\xF2\xFF/jimm_hist_Jürgen.txt", TTextExportBuilder(TextContactLine("Ann", "33333"))
                                                      .MessageA("Ann", "01.02.2007", "12:30", {"jimm text"})
                                                      .Ansi());
        // FromPath instead of Q: a plain UTF-8 conversion would replace the folder's bytes and the
        // field would name another folder.
        h->SetText("edHistIn", FromPath(h->dir / card));
        h->SetText("edHistOut", FromPath(h->dir / "日本"));
        QTest::mouseClick(Convert(), Qt::LeftButton);
        QVERIFY(h->WaitForRun());
        // The log is Windows-1251 text. The folder reads as "Петя" there, while the u with dots
        // has no place in that code page and turns into a question mark.
        QCOMPARE(h->LogLines().mid(0, 2),
                 (QStringList{U("[12:34:56]: Найдено файлов: 1"), Q(h->dir / "src/Петя/jimm_hist_J?rgen.txt")}));
        // Compared as a path, so the test covers the way back from the field to the file system.
        QCOMPARE(ToPath(h->Edit("edHistOut")->text()), h->dir / "日本/");
        QVERIFY(TempDir::Read(h->dir / "日本/33333.txt").find("jimm text") != std::string::npos);
    }

    // A file that fails as a whole is logged and the run goes on: the bar
    // keeps counting and the button stays disabled until the run ends (the
    // error entry that comes from the run's thread does not enable it).
    void failedFileDoesNotEndTheRun() {
        FillFields();
        // The cut store is the first of the two files, so the good one shows whether the run goes
        // on after the error.
        Src("a.rms", rms::CutHistoryStore());
        Src("hist100001.crms", rms::CoreletFile().Record(Message(0, "corelet")).Bytes());
        auto* bar = h->Find<QProgressBar>("pbConv");
        // Records the bar and the button with each log line, since the state during the run can no
        // longer be seen once it has ended.
        TLogWatch watch(h->Find<QTextEdit>("memoLog"), [this, bar] {
            return QStringLiteral("at %1, %2").arg(bar->value()).arg(Convert()->isEnabled() ? "enabled" : "disabled");
        });

        QTest::mouseClick(Convert(), Qt::LeftButton);
        QVERIFY(h->WaitForRun());

        const QStringList lines = watch.Lines();
        // The expression has to match a whole line, so the closing .* takes in the reason and the
        // state that the watch appended.
        const int error = lines.indexOf(QRegularExpression(U("^\\[12:34:56\\]: Ошибка программы: EInOutError.*")));
        // An absent entry gives -1, and 0 would mean that nothing was logged before the error.
        QVERIFY(error > 0);
        // Compares everything from the error to the end, so an extra or lost entry fails too. The
        // bar steps from 1 to 2 with the second file, and the button reads disabled throughout.
        QCOMPARE(lines.mid(error), (QStringList{U("[12:34:56]: Ошибка программы: EInOutError, Read beyond end of file | at 1, disabled"),
                                                U(" | at 1, disabled"),
                                                U("[12:34:56]: Обрабатывается файл 'hist100001.crms'. | at 2, disabled"),
                                                U("[12:34:56]: С контактом 100001 сообщений: 1 | at 2, disabled"),
                                                U("Файл сохранен под именем '100001.txt'. | at 2, disabled"),
                                                U(" | at 2, disabled")}));
        QCOMPARE(h->desktop->beeps, 1);
        QVERIFY(Convert()->isEnabled());
        QCOMPARE(bar->value(), 2);
        QVERIFY(std::filesystem::exists(h->dir / "out/100001.txt"));
    }


    void skipDuplicatesBoxIsReadWhenTheRunStarts() {
        FillFields();
        Src("hist100001.crms", rms::CoreletFile().Record(Message(0, "corelet")).Bytes());
        const std::string out = h->dir / "out/100001.txt";
        // Counts how often the message text occurs in the output file, reading it anew on each
        // call.
        const auto copies = [&] {
            const std::string text = TempDir::Read(out);
            int n = 0;
            for (auto p = text.find("corelet"); p != std::string::npos; p = text.find("corelet", p + 1)) ++n;
            return n;
        };
        auto* box = h->Find<QCheckBox>("cbSkipDups");
        box->setChecked(true);
        // The first run writes the message; the second meets it in the existing file and skips it,
        // which leaves one copy.
        for (int run = 0; run < 2; ++run) {
            QTest::mouseClick(Convert(), Qt::LeftButton);
            QVERIFY(h->WaitForRun());
        }
        QCOMPARE(copies(), 1);
        QVERIFY(h->LogLines().contains(U("Пропущено повторяющихся сообщений: 1")));
        // The same window runs a third time with the box off. The message is now appended again,
        // so the count goes from 1 to 2.
        box->setChecked(false);
        QTest::mouseClick(Convert(), Qt::LeftButton);
        QVERIFY(h->WaitForRun());
        QCOMPARE(copies(), 2);
    }







    // A message of two million characters, and ten megabytes of messages: the
    // window answers its timers while the file is read and shown, and the
    // long message arrives within seconds.
    void viewerStaysLiveOnALongMessage_data() {
        // Each row is a separate call of the test below. The first two differ in whether the long
        // text has blanks to break at.
        QTest::addColumn<QString>("kind");
        QTest::newRow("words") << "words";
        QTest::newRow("one word") << "one word";
        QTest::newRow("ten megabytes of messages") << "messages";
    }
    void viewerStaysLiveOnALongMessage() {
        QFETCH(QString, kind);
        constexpr std::size_t kChars = 2000000;
        TTextExportBuilder b;
        std::string text;  // UTF-8, of five-character pieces
        if (kind == "messages") {
            for (int i = 0; i < 115000; ++i)
                b.MessageA("Bob", "01.02.2007", "12:30", {"Обычное сообщение средней длины, каких в истории тысячи."});
        } else {
            // Counts characters, not bytes: 2000000 in steps of 5 makes 400000 pieces, though a
            // piece takes 9 or 10 bytes in UTF-8. Both pieces have five characters, so the two
            // texts are equally long.
            for (std::size_t chars = 0; chars < kChars; chars += 5) text += kind == "words" ? "сл ов" : "слово";
            b.MessageA("Bob", "01.02.2007", "12:30", {text});
        }
        const QString file = Q(Src("jimm_hist_123456789.txt", b.Ansi()));
        auto* memo = h->Find<QPlainTextEdit>("memoViewer");
        // A small fixed size makes the text wrap into many lines and keeps the layout work alike
        // between runs.
        memo->resize(254, 141);
        // The viewer page must be the visible one, or its text would not be painted and the
        // measurement would leave that work out.
        h->Find<QTabWidget>("pcMain")->setCurrentIndex(2);

        QElapsedTimer clock;
        qint64 last = 0, longestGap = 0;
        QTimer ticks;
        QObject::connect(&ticks, &QTimer::timeout, [&] {
            // Keeps the longest time between two ticks. With ticks due every 10 ms, a window busy
            // from 55 to 900 ms shows up as a gap of 845.
            longestGap = std::max(longestGap, clock.elapsed() - last);
            last = clock.elapsed();
        });
        // No events are processed between here and the click, so the first tick finds the clock
        // running.
        ticks.start(10);
        clock.start();
        // The scripted desktop answers the viewer's file dialog with this file.
        h->desktop->viewerFile = file;
        h->Click("btnViewer");
        // Waiting runs the event loop, so the ticks go on while the file is read.
        QVERIFY(QTest::qWaitFor([this] { return !h->window->Form().Viewing(); }, 60000));
        const qint64 arrived = clock.elapsed();
        // Until the text has been laid out and painted.
        memo->repaint();
        QTest::qWait(50);
        // The last tick may lie before a long stall, so the time since then is counted as well.
        longestGap = std::max(longestGap, clock.elapsed() - last);
        qInfo("text arrived after %lld ms; the longest wait for a timer was %lld ms", arrived, longestGap);
        // The long message within seconds; ten megabytes as the machine allows
        // (under the sanitizers, say), the window live meanwhile.
        QVERIFY(kind == "messages" || arrived < 5000);
        QVERIFY(longestGap < 1000);
        if (kind == "messages") {
            QCOMPARE(h->Edit("edMesCount")->text(), QStringLiteral("115000"));
            return;
        }
        QCOMPARE(h->Edit("edMesCount")->text(), QStringLiteral("1"));
        const QString shown = memo->toPlainText();
        QVERIFY(shown.startsWith(U(kind == "words" ? "<- Bob (12:30:00 01.02.2007)\nсл овсл ов"
                                                   : "<- Bob (12:30:00 01.02.2007)\nслово")));
        // The viewer breaks long lines, so line breaks are taken out before the length is
        // compared.
        QString joined = shown;
        joined.remove(QLatin1Char('\n'));
        // The header "<- Bob (12:30:00 01.02.2007)" has 28 characters, which makes 2000028 in
        // total. A blank dropped at a break would make the text shorter.
        QCOMPARE(joined.size(), qsizetype(kChars) + 28);  // the header line and the text, less the line breaks
    }
};

int main(int argc, char** argv) {
    // The application object comes first and goes last; the windows are destroyed in cleanup while
    // it still exists.
    TApplication app(argc, argv);
    ConversionTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "conversion_test.moc"
