// The main window's controls, layout, log, pickers, links and joke button.
#include <algorithm>

#include <QButtonGroup>
#include <QDir>
#include <QCheckBox>
#include <QDropEvent>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QGroupBox>
#include <QLibraryInfo>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTabBar>
#include <QTextBlock>
#include <QToolButton>
#include <filesystem>
#include <memory>
#include <stdexcept>

#include "form/layout.h"
#include "gui/application.h"
#include "platform/cp1251.h"
#include "platform/exceptions.h"
#include "window_fixture.h"

using namespace gui_test;

// Each test works on a window of its own: init builds and opens the harness, the test finds
// controls by their object names through h, and cleanup destroys it. Qt calls the pair around
// every data row too, so no row sees text, focus or log lines left by another.
class MainWindowTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<TWindowHarness> h;

    // Drags Mime over Target and drops it; whether the target took it.
    static bool Drop(QWidget* Target, const QMimeData& Mime) {
        const QPoint at = Target->rect().center();
        // The three events go straight to the target in the order a real drag sends them, each
        // offering copy and move. sendEvent handles them at once, so Mime need only live through
        // the call.
        QDragEnterEvent enter(at, Qt::CopyAction | Qt::MoveAction, &Mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(Target, &enter);
        QDragMoveEvent move(at, Qt::CopyAction | Qt::MoveAction, &Mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(Target, &move);
        if (enter.isAccepted() != move.isAccepted()) qWarning("the drag was taken on entering but not on moving");
        QDropEvent drop(at, Qt::CopyAction | Qt::MoveAction, &Mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(Target, &drop);
        if (enter.isAccepted() != drop.isAccepted()) qWarning("the drag was taken on entering but not at the drop");
        // Acceptance alone is not enough: the target must also settle on copying, because a move
        // would tell the program that started the drag that it may remove its originals.
        return drop.isAccepted() && enter.isAccepted() && drop.dropAction() == Qt::CopyAction;
    }

    QString ControlText(QWidget* w) const {
        // Labels, buttons and fields have a text property and group boxes a title. A tab widget
        // has neither, so pcMain yields an empty string, which is what its row expects.
        const QVariant text = w->property("text");
        return text.isValid() ? text.toString() : w->property("title").toString();
    }

private slots:
    void init() {
        h = std::make_unique<TWindowHarness>();
        h->Open();
    }
    void cleanup() { h.reset(); }

    void controlsHaveTheirPlacesCaptionsAndHints_data() {
        QTest::addColumn<QString>("cls");
        QTest::addColumn<QRect>("design");
        QTest::addColumn<unsigned>("anchors");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("hint");
        // Anchors are bits joined with |. In resizeHalvesTheGroupBoxes a control tied to both left
        // and right stretches, and one tied to the right but not the left moves.
        const unsigned LB = akLeft | akBottom, RB = akRight | akBottom, TR = akTop | akRight;
        const unsigned LTR = akLeft | akTop | akRight, LRB = akLeft | akRight | akBottom;
        auto row = [](const char* name, const char* cls, QRect design, unsigned anchors, const char* text,
                      const char* hint) {
            // The row's name is the control's object name: the test reads it back with
            // currentDataTag to find both the widget and its description, so it has to match
            // exactly.
            QTest::newRow(name) << QString::fromLatin1(cls) << design << anchors << U(text) << U(hint);
        };
        row("lbUrl1", "QLabel", {8, 284, 122, 13}, LB, "forum.example.org",
            "https://forum.example.org/smaper-java\nТема на форуме сайта клиента Sm@peR для Java");
        row("lbUrl2", "QLabel", {8, 303, 92, 13}, LB, "wexlor.example.org", "Мой сайт");
        row("lbQIP", "QLabel", {32, 51, 30, 13}, akDefault, "Куда:", "Папка для истории QIP'а");
        row("lbStatus", "QLabel", {8, 79, 40, 13}, akDefault, "Статус:", "");
        row("btnConvert", "QPushButton", {231, 279, 120, 25}, RB, "Конвертировать",
            "Начать конвертирование в формат QIP 2005");
        row("pbConv", "QProgressBar", {231, 303, 120, 12}, RB, nullptr, "");
        row("gbHistIn", "QGroupBox", {8, 8, 169, 90}, akDefault, "Исходная история", "");
        row("pcMain", "QTabWidget", {8, 104, 343, 169}, akAll, "", "");
        row("sbInHist", "QToolButton", {152, 15, 14, 21}, TR, "", "");
        row("lbInNick", "QLabel", {3, 62, 23, 13}, LB, "Ник:", "Ваш ник в истории телефона");
        row("edHistIn", "QLineEdit", {3, 16, 149, 21}, LTR, nullptr, "Папка с историей мобильного клиента");
        row("cbSubDirs", "QCheckBox", {3, 39, 129, 17}, akDefault, "Искать в подпапках", "");
        row("edInNick", "QLineEdit", {32, 62, 131, 21}, LRB, nullptr, "Ваш ник в истории телефона (\"Я\", \"me\")");
        row("sbHistOut", "QToolButton", {152, 15, 14, 21}, TR, "", "");
        row("lbNick", "QLabel", {3, 62, 54, 26}, LB, "Желаемый ник:", "Ваш ник");
        row("edHistOut", "QLineEdit", {3, 15, 149, 21}, LTR, nullptr, "Папка для истории");
        row("rbQIP", "QRadioButton", {3, 42, 39, 17}, akDefault, "QIP", "");
        row("edNick", "QLineEdit", {61, 62, 105, 21}, LRB, nullptr, "Ваш ник");
        row("cbOptNick", "QCheckBox", {63, 42, 103, 17}, RB, "Ник из истории", "");
        row("btnXu", "QPushButton", {323, 144, 75, 25}, akDefault, "(-_-)", "");
        row("rgFileExists", "QGroupBox", {3, 0, 145, 65}, akDefault, "Если файл существует", "");
        row("cbGenSec", "QCheckBox", {3, 71, 145, 42}, akDefault,
            "Генерировать секунды для сообщений с одинаковым временем", "");
        row("cbBackUp", "QCheckBox", {154, 0, 169, 30}, akDefault, "Делать резервные копии измененных файлов", "");
        row("cbSkipDups", "QCheckBox", {154, 36, 169, 30}, akDefault, "Не добавлять повторяющиеся сообщения",
            "Сообщения, которые уже есть в файле, не добавляются повторно");
        row("lblMesCount", "QLabel", {260, 48, 62, 13}, TR, "Сообщений:", "");
        row("memoViewer", "QPlainTextEdit", {0, 0, 254, 141}, akAll, nullptr, "");
        row("btnViewer", "QPushButton", {257, 3, 75, 25}, TR, "Выбрать", "");
        row("edMesCount", "QLineEdit", {260, 67, 72, 21}, TR, nullptr, "");
    }
    void controlsHaveTheirPlacesCaptionsAndHints() {
        QFETCH(QString, cls);
        QFETCH(QRect, design);
        QFETCH(unsigned, anchors);
        QFETCH(QString, text);
        QFETCH(QString, hint);
        QWidget* w = h->Find<QWidget>(QTest::currentDataTag());
        QVERIFY(w->inherits(cls.toLatin1()));
        // Places refer to the design size of the parent: the window 359 x 324,
        // a group box 169 x 90, a page 335 x 141 (Qt's page may differ in
        // size, so the anchors place the control on it); the window's width
        // places the group boxes.
        const auto named = std::find_if(FormControls().begin(), FormControls().end(), [](const TControlDesc& D) {
            return QLatin1String(D.Name) == QLatin1String(QTest::currentDataTag());
        });
        QVERIFY(named != FormControls().end());
        const TControlDesc& desc = *named;
        // Checked in two steps: first the form's table against the row, then the widget against
        // the place ControlPlace works out from the parent's present size. A wrong table entry and
        // a wrong placement thus fail at different lines.
        QCOMPARE(desc.Place, (TPlace{design.x(), design.y(), design.width(), design.height()}));
        QCOMPARE(desc.Anchors, anchors);
        const TPlace place =
            ControlPlace(desc, {w->parentWidget()->width(), w->parentWidget()->height()});
        QCOMPARE(w->geometry(), QRect(place.Left, place.Top, place.Width, place.Height));
        // A null text leaves the caption unchecked, while an empty one still demands an empty
        // caption.
        if (!text.isNull()) QCOMPARE(ControlText(w), text);
        QCOMPARE(w->toolTip(), hint);
    }

    void windowPagesAndFixedValues() {
        TfrmMain& w = *h->window;
        QCOMPARE(w.windowTitle(), U("Конвертер хистори"));
        QCOMPARE(w.size(), QSize(359, 324));
        QCOMPARE(w.minimumSize(), QSize(359, 324));

        auto* pc = h->Find<QTabWidget>("pcMain");
        QCOMPARE(pc->count(), 3);
        const char* pages[] = {"tsLog", "tsOptions", "tsViewer"};
        const char* captions[] = {"Статус", "Настройки", "Просмотрщик"};
        for (int i = 0; i < 3; ++i) {
            // Other tests switch pages by number, 1 for the options and 2 for the viewer, so this
            // order matters to them.
            QCOMPARE(pc->widget(i)->objectName(), QString::fromLatin1(pages[i]));
            QCOMPARE(pc->tabText(i), U(captions[i]));
        }
        QCOMPARE(pc->currentWidget()->objectName(), QStringLiteral("tsLog"));

        // isHidden asks whether the label itself was hidden; isVisible would be false also for a
        // label inside a hidden parent.
        QVERIFY(h->Find("lbQIP")->isHidden());
        QVERIFY(h->Find("lbStatus")->isHidden());
        auto* pb = h->Find<QProgressBar>("pbConv");
        // A value equal to the minimum draws an empty bar. A range of 0 to 0 would make Qt show a
        // busy indicator instead.
        QCOMPARE(pb->minimum(), 1);
        QCOMPARE(pb->maximum(), 2);
        QCOMPARE(pb->value(), 1);
        QVERIFY(h->Find<QPushButton>("btnConvert")->isDefault());
        QVERIFY(h->Find<QRadioButton>("rbQIP")->isChecked());
        QVERIFY(h->Find<QTextEdit>("memoLog")->isReadOnly());
        QVERIFY(h->Find<QPlainTextEdit>("memoViewer")->isReadOnly());
        QVERIFY(h->Edit("edMesCount")->isReadOnly());
        QCOMPARE(h->Find("memoLog")->geometry(), h->Find("tsLog")->rect());

        QStringList items;
        // findChildren returns the buttons in the order they were added, so the comparison covers
        // the order of the choices too.
        for (auto* item : h->Find("rgFileExists")->findChildren<QRadioButton*>()) items << item->text();
        QCOMPARE(items, (QStringList{U("дописать"), U("заменить"), U("пропустить")}));
    }

    // The application's title and version are the project's one version.
    void titleAndVersionAreTheProjects() {
        SetApplicationTitle();
        QCOMPARE(QCoreApplication::applicationVersion(), QStringLiteral(TRAMLO_VERSION));
        QCOMPARE(QGuiApplication::applicationDisplayName(), QStringLiteral("Tramlo " TRAMLO_VERSION));
        QVERIFY(QStringLiteral(TRAMLO_VERSION).contains(QRegularExpression(QStringLiteral("^\\d+\\.\\d+\\.\\d+$"))));
    }

    void fontsAndColours() {
        const QString family = QFontDatabase::hasFamily(QStringLiteral("Tahoma"))
                                   ? QStringLiteral("Tahoma")
                                   : QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
        const QFont font = h->window->font();
        QCOMPARE(font.family(), family);
        QCOMPARE(font.pixelSize(), 11);
        const QFont log = h->Find("memoLog")->font();
        QCOMPARE(log.family(), family);
        QCOMPARE(log.pixelSize(), 10);
        QVERIFY(log.bold());
        QVERIFY(h->Edit("edInNick")->font().bold());
        QVERIFY(h->Edit("edNick")->font().bold());
        QVERIFY(!h->Edit("edHistIn")->font().bold());
        for (const char* name : {"edHistIn", "edHistOut"})
            QCOMPARE(h->Edit(name)->palette().color(QPalette::Text), QColor(95, 90, 120));
    }

    void tabOrderFollowsTheContainers() {
        h->Find("btnConvert")->setFocus();
        // The list starts with the focused button and gains ten names, so eleven entries ending in
        // btnConvert again show a closed ring of ten stops.
        QStringList visited{h->FocusName()};
        for (int i = 0; i < 10; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QWidget* focus = QApplication::focusWidget();
            // The page control takes the focus on its tab bar.
            visited << (qobject_cast<QTabBar*>(focus) ? focus->parentWidget()->objectName() : focus->objectName());
        }
        QCOMPARE(visited, (QStringList{"btnConvert", "edHistIn", "cbSubDirs", "edInNick", "edHistOut", "rbQIP",
                                       "edNick", "cbOptNick", "pcMain", "memoLog", "btnConvert"}));

        // The page is shown before its control gets the focus, because a widget on a hidden page
        // cannot take it.
        h->Find<QTabWidget>("pcMain")->setCurrentIndex(1);
        h->Find("cbGenSec")->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(h->FocusName(), QStringLiteral("cbBackUp"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(h->FocusName(), QStringLiteral("cbSkipDups"));

        h->Find<QTabWidget>("pcMain")->setCurrentIndex(2);
        h->Find("memoViewer")->setFocus();
        // Tab leaves the viewer because it is read-only; an editable text edit would by default
        // insert a tab character and keep the focus.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(h->FocusName(), QStringLiteral("btnViewer"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(h->FocusName(), QStringLiteral("edMesCount"));
    }

    void resizeHalvesTheGroupBoxes_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("groupWidth");
        QTest::addColumn<int>("outLeft");
        // outLeft is half the width rounded down, here 400 / 2 = 200, and groupWidth is 13 less,
        // 187. The design width gives 359 / 2 = 179 too, but its group boxes keep 169 and not 166;
        // 501 gives 250 and 237.
        QTest::newRow("400") << 400 << 187 << 200;
        QTest::newRow("design 359") << 359 << 169 << 179;
        QTest::newRow("odd 501") << 501 << 237 << 250;
    }
    void resizeHalvesTheGroupBoxes() {
        QFETCH(int, width);
        QFETCH(int, groupWidth);
        QFETCH(int, outLeft);
        h->window->resize(width, 400);
        QCOMPARE(h->window->width(), width);
        QCOMPARE(h->Find("gbHistIn")->geometry(), QRect(8, 8, groupWidth, 90));
        QCOMPARE(h->Find("gbHistOut")->geometry(), QRect(outLeft, 8, groupWidth, 90));
        // Inside the group boxes and on the window the anchors hold.
        const int grow = groupWidth - 169;
        // For a width of 501, grow is 237 - 169 = 68: the field stretches from 149 to 217, while a
        // button tied to the right keeps its 14 and moves from 152 to 220.
        QCOMPARE(h->Find("edHistIn")->geometry(), QRect(3, 16, 149 + grow, 21));
        QCOMPARE(h->Find("sbHistOut")->geometry(), QRect(152 + grow, 15, 14, 21));
        QCOMPARE(h->Find("cbOptNick")->geometry(), QRect(63 + grow, 42, 103, 17));
        // The height of 400 is 76 more than the design's 324, so controls tied to the bottom move
        // down by 76: the button from 279 to 355. At a width of 400 it also moves right by 41,
        // from 231 to 272.
        QCOMPARE(h->Find("btnConvert")->geometry(), QRect(231 + width - 359, 279 + 76, 120, 25));
        QCOMPARE(h->Find("lbUrl2")->geometry(), QRect(8, 303 + 76, 92, 13));
        QCOMPARE(h->Find("pcMain")->geometry(), QRect(8, 104, 343 + width - 359, 169 + 76));
    }

    void windowNeverGetsSmallerThanItsDesign() {
        h->window->resize(200, 100);
        QCOMPARE(h->window->size(), QSize(359, 324));
        QCOMPARE(h->Find("gbHistIn")->width(), 169);
    }

    void logEntriesAreAppendedLineByLine() {
        TMainForm& w = h->window->Form();
        // The flag puts the time before the entry's first line only; a line after a line break
        // goes without it.
        w.ToLog(Ansi("первая\r\nвторая"), true);
        w.ToLog("", false);
        w.ToLog("", true);
        // The closing line break counts: this one entry yields a, b and an empty line.
        w.ToLog("a\r\nb\r\n", false);
        w.ToLog("end", false);
        // Skips the seven lines the log holds once the window is open, leaving the eight lines
        // written here.
        const QStringList lines = h->LogLines().mid(7);
        QCOMPARE(lines, (QStringList{U("[12:34:56]: первая"), U("вторая"), QString(), U("[12:34:56]: "),
                                     "a", "b", QString(), "end"}));
    }


    // An exception escaping any event goes to WriteException through the
    // application object, never to Qt.
    void escapedExceptionsReachTheLog() {
        struct TThrower : QObject {
            bool event(QEvent* e) override {
                if (e->type() == QEvent::User) throw EConvertError("'x' is not a valid time");
                return QObject::event(e);
            }
        } thrower;
        // Posted, not called directly, so that the event passes through the application object on
        // its way to the thrower. Qt owns and deletes the posted event, so it must come from new.
        QCoreApplication::postEvent(&thrower, new QEvent(QEvent::User));
        QCoreApplication::processEvents();
        QCOMPARE(h->LogLines().last(), U("[12:34:56]: Ошибка программы: EConvertError, 'x' is not a valid time"));
        QCOMPARE(h->desktop->beeps, 1);
    }







    // A field takes the local files and folders of a drop (the contract says
    // which); anything else is refused and changes nothing.
    void dropsOfAnythingButLocalPathsAreRefused_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QStringList>("urls");
        QTest::addColumn<QString>("result");  // empty: refused
        // A dropped folder is written with a closing slash. The rows carry a mark in place of the
        // temporary folder's path, because Qt asks for them before init has set up h.
        QTest::newRow("a folder onto the sources") << "edHistIn" << QStringList{"<dir>/in"} << "<dir>/in/";
        QTest::newRow("a web address") << "edHistIn" << QStringList{"https://example.org/a.d"} << "";
        QTest::newRow("a web address onto the output") << "edHistOut" << QStringList{"https://example.org/"} << "";
        // One web address refuses the whole drop: the local file beside it is not taken either.
        QTest::newRow("a file and a web address") << "edHistIn" << QStringList{"<dir>/b c.txt", "https://example.org/"}
                                                  << "";
        QTest::newRow("plain text") << "edHistIn" << QStringList{} << "";
    }
    void dropsOfAnythingButLocalPathsAreRefused() {
        QFETCH(QString, field);
        QFETCH(QStringList, urls);
        QFETCH(QString, result);
        const QString dir = QString::fromStdString(h->dir.path());
        std::filesystem::create_directories(h->dir / "in");
        h->dir.Write("in/a.d", "x");
        h->dir.Write("b c.txt", "x");
        QMimeData mime;
        QList<QUrl> list;
        for (QString url : urls) {
            url.replace(QLatin1String("<dir>"), dir);
            // After the replacement a local path starts with a slash and goes through
            // fromLocalFile, which keeps characters such as the space in "b c.txt" as part of the
            // path.
            list << (url.startsWith(QLatin1Char('/')) ? QUrl::fromLocalFile(url) : QUrl(url));
        }
        if (list.isEmpty())
            mime.setText(QStringLiteral("some text"));
        else
            mime.setUrls(list);
        // Both fields get a known text first, so a refused drop that changed anything, or an
        // accepted one that reached the other field, shows up.
        for (const char* name : {"edHistIn", "edHistOut"}) h->SetText(name, QStringLiteral("unchanged"));

        QCOMPARE(Drop(h->Edit(field.toLatin1()), mime), !result.isEmpty());
        result.replace(QLatin1String("<dir>"), dir);
        QCOMPARE(h->Edit(field.toLatin1())->text(), result.isEmpty() ? QStringLiteral("unchanged") : result);
        const char* other = field == QLatin1String("edHistIn") ? "edHistOut" : "edHistIn";
        QCOMPARE(h->Edit(other)->text(), QStringLiteral("unchanged"));
    }

    // Qt's own texts (here the fields' context menu) are Russian.
    void qtsOwnTextsAreRussian() {
        if (!QFile::exists(QLibraryInfo::path(QLibraryInfo::TranslationsPath) + QStringLiteral("/qtbase_ru.qm")))
            QSKIP("the system has no Russian translation of Qt");
        std::unique_ptr<QMenu> menu(h->Edit("edHistIn")->createStandardContextMenu());
        QStringList texts;
        for (QAction* action : menu->actions())
            if (!action->isSeparator()) texts << action->text();
        // Without this an empty menu would pass, as filtering an empty list gives an equal empty
        // list.
        QVERIFY(!texts.isEmpty());
        QCOMPARE(texts.filter(QRegularExpression(QStringLiteral("[А-Яа-я]"))), texts);
    }

    // The log's lines leave room for underscores below the font's descent;
    // the radio group's items lie inside its frame; the links look like links.
    void cosmetics() {
        auto* log = h->Find<QTextEdit>("memoLog");
        const QFontMetricsF metrics(log->font());
        // Measured downwards from the baseline: with a descent of 2 and an underscore ending at
        // 3.5, below is 1.5. It is zero or negative when the underscore fits, and then the minimum
        // of 1 in spaced decides.
        const qreal below = metrics.tightBoundingRect(QStringLiteral("_")).bottom() - metrics.descent();
        auto spaced = [&] {
            for (QTextBlock block = log->document()->begin(); block.isValid(); block = block.next()) {
                const QTextBlockFormat format = block.blockFormat();
                // LineDistanceHeight means extra pixels between lines; under another type the same
                // number would mean something else, so the type is checked first.
                if (format.lineHeightType() != QTextBlockFormat::LineDistanceHeight || format.lineHeight() < below ||
                    format.lineHeight() < 1)
                    return false;
            }
            return true;
        };
        QVERIFY(spaced());
        // New lines are new blocks, so the spacing is checked again after an entry of two lines
        // and once more after the log has been emptied and written anew.
        h->window->Form().ToLog("mip_hist_1.txt\r\njimm_hist_2.txt", true);
        QVERIFY(spaced());
        // An empty source folder makes the conversion stop with a single error line.
        h->SetText("edHistIn", QString());
        h->Click("btnConvert");  // the introduction goes, an error comes
        QCOMPARE(h->LogLines().size(), 1);
        QVERIFY(spaced());

        auto* group = h->Find<QGroupBox>("rgFileExists");
        h->Find<QTabWidget>("pcMain")->setCurrentWidget(h->Find("tsOptions"));
        for (auto* item : group->findChildren<QRadioButton*>()) {
            QVERIFY2(group->contentsRect().contains(item->geometry()), qPrintable(item->text()));
            QVERIFY(item->height() >= item->fontMetrics().height());
        }

        for (const char* name : {"lbUrl1", "lbUrl2"}) {
            auto* link = h->Find<QLabel>(name);
            QVERIFY(link->font().underline());
            // Compared with the palette's own link colour and not a fixed one, so the check does
            // not depend on the colour scheme.
            QCOMPARE(link->palette().color(QPalette::WindowText), link->palette().color(QPalette::Link));
            QCOMPARE(link->cursor().shape(), Qt::PointingHandCursor);
        }
    }

};

// The window installs its handler on the application object.
int main(int argc, char** argv) {
    // init opens a window for each test, so the application object has to exist before qExec
    // starts them.
    TApplication app(argc, argv);
    MainWindowTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "main_window_test.moc"
