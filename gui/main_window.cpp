#include "gui/main_window.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QFontDatabase>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStyle>
#include <QTabWidget>
#include <QTextBlock>
#include <QTextCursor>
#include <QTimer>
#include <QToolButton>
#include <algorithm>
#include <stdexcept>

#include "app/settings.h"
#include "app/viewer.h"
#include "core/log.h"
#include "gui/anchors.h"
#include "gui/ansi_text.h"
#include "gui/app_icon.h"
#include "gui/application.h"
#include "gui/joke.h"
#include "gui/wrap_check_box.h"
#include "platform/files.h"

namespace {

// A link address from the settings file opens only as a web page: anything
// but an http or https address with a host gives way to the default.
QUrl LinkUrl(const std::string& Address, const char* Default) {
    const QUrl url(FromAnsi(Address), QUrl::StrictMode);
    if (url.isValid() && (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https")) &&
        !url.host().isEmpty())
        return url;
    return QUrl(QString::fromLatin1(Default));
}

constexpr int kGroupMinWidth = 169;
// The source and output fields' text colour: red 95, green 90, blue 120.
const QColor kPathColor(95, 90, 120);

const char* const kIntro[] = {
    "Конвертер хистори из формата Sm@peR, MIP и Jimm.",
    "Автор: Wexlor",
    "",
    "Инструкция к использованию:",
    "1. Введите желаемый ник и Ваш ник в истории.",
    "2. Укажите папки.",
    "3. Нажмите 'Конвертировать'.",
};

const char* const kHistInPickerTitle = "Выберете папку с историей MIP'а  или другого клиента:";
const char* const kHistOutPickerTitle = "Выберете папку для сохранения истории:";

QString U(const char* Utf8) { return QString::fromUtf8(Utf8); }

bool HasTahoma() { return QFontDatabase::hasFamily(QStringLiteral("Tahoma")); }

// Tahoma where the machine has it, else the system's sans-serif, in its
// condensed width where it has one: the design places fit Tahoma's narrow
// letters.
QFont PixelFont(int Pixels, bool Bold = false) {
    QFont font(HasTahoma() ? QStringLiteral("Tahoma")
                           : QFontDatabase::systemFont(QFontDatabase::GeneralFont).family());
    if (!HasTahoma()) font.setStretch(QFont::Condensed);
    font.setPixelSize(Pixels);
    font.setBold(Bold);
    return font;
}

void SetBold(QWidget* W) {
    QFont font = W->font();
    font.setBold(true);
    W->setFont(font);
}

void SetTextColor(QLineEdit* Edit, const QColor& Color) {
    QPalette palette = Edit->palette();
    palette.setColor(QPalette::Text, Color);
    Edit->setPalette(palette);
}

template <class T>
T* Make(QWidget* Parent, const char* Name) {
    T* w = new T(Parent);
    w->setObjectName(QString::fromLatin1(Name));
    return w;
}

QPlainTextEdit* MakeMemo(QWidget* Parent, const char* Name) {
    auto* memo = Make<QPlainTextEdit>(Parent, Name);
    memo->setReadOnly(true);
    memo->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    memo->setFocusPolicy(Qt::StrongFocus);
    memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memo->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    return memo;
}

QToolButton* MakeSpeedButton(QWidget* Parent, const char* Name) {
    auto* button = Make<QToolButton>(Parent, Name);
    button->setFocusPolicy(Qt::NoFocus);
    button->setIcon(button->style()->standardIcon(QStyle::SP_DirOpenIcon));
    button->setIconSize(QSize(10, 10));
    button->setToolButtonStyle(Qt::ToolButtonIconOnly);
    return button;
}

}  // namespace

TfrmMain::TfrmMain(TWindowOptions Options, QWidget* Parent) : QWidget(Parent), options_(std::move(Options)) {
    if (options_.ExeDir.empty())
        options_.ExeDir = IncludeTrailingPathDelimiter(ToAnsi(QCoreApplication::applicationDirPath()));
    iniPath_ = options_.IniPath.empty() ? SettingsPath(options_.ExeDir) : options_.IniPath;
    if (!options_.Clock) options_.Clock = ::Now;
    if (!options_.Dialogs) options_.Dialogs = std::make_shared<TSystemFileDialogs>();
    if (!options_.OpenUrl) options_.OpenUrl = [](const QUrl& Url) { QDesktopServices::openUrl(Url); };
    if (!options_.Beep) options_.Beep = [] { QApplication::beep(); };

    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(U("Конвертер хистори"));
    setWindowIcon(AppIcon());
    setFont(PixelFont(11));
    resize(DesignSize());
    // The smallest outer size of 375 x 360 leaves the design client area.
    setMinimumSize(DesignSize());
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - QPoint(width() / 2, height() / 2));

    CreateControls();
    SetTabOrder();
    FormResize();
    FormCreate();
}

TfrmMain::~TfrmMain() {
    if (TApplication* app = TApplication::Instance()) app->ClearExceptionHandler(this);
}

QSize TfrmMain::DesignSize() { return QSize(359, 324); }

void TfrmMain::CreateControls() {
    anchors_ = new TAnchorLayout(this, DesignSize());

    lbUrl1 = Make<QLabel>(this, "lbUrl1");
    lbUrl1->setCursor(Qt::PointingHandCursor);
    lbUrl1->installEventFilter(this);
    anchors_->Place(lbUrl1, QRect(8, 284, 122, 13), akLeft | akBottom);

    lbUrl2 = Make<QLabel>(this, "lbUrl2");
    lbUrl2->setToolTip(U("Мой сайт"));
    lbUrl2->setCursor(Qt::PointingHandCursor);
    lbUrl2->installEventFilter(this);
    anchors_->Place(lbUrl2, QRect(8, 303, 92, 13), akLeft | akBottom);

    lbQIP = Make<QLabel>(this, "lbQIP");
    lbQIP->setText(U("Куда:"));
    lbQIP->setToolTip(U("Папка для истории QIP'а"));
    lbQIP->setAlignment(Qt::AlignRight | Qt::AlignTop);
    lbQIP->setWordWrap(true);
    lbQIP->setGeometry(32, 51, 30, 13);
    lbQIP->hide();

    lbStatus = Make<QLabel>(this, "lbStatus");
    lbStatus->setText(U("Статус:"));
    lbStatus->setGeometry(8, 79, 40, 13);
    lbStatus->hide();

    btnConvert = Make<QPushButton>(this, "btnConvert");
    btnConvert->setText(U("Конвертировать"));
    btnConvert->setToolTip(U("Начать конвертирование в формат QIP 2005"));
    btnConvert->setIcon(style()->standardIcon(QStyle::SP_DialogApplyButton));
    btnConvert->setIconSize(QSize(14, 14));
    btnConvert->setDefault(true);
    anchors_->Place(btnConvert, QRect(231, 279, 120, 25), akRight | akBottom);
    connect(btnConvert, &QPushButton::clicked, this, [this] { btnConvertClick(); });

    pbConv = Make<QProgressBar>(this, "pbConv");
    pbConv->setRange(1, 2);
    pbConv->setValue(1);
    pbConv->setTextVisible(false);
    anchors_->Place(pbConv, QRect(231, 303, 120, 12), akRight | akBottom);

    // The group boxes keep their left and top; FormResize sets their widths.
    gbHistIn = Make<QGroupBox>(this, "gbHistIn");
    gbHistIn->setTitle(U("Исходная история"));
    gbHistIn->setMinimumWidth(kGroupMinWidth);
    gbHistIn->setGeometry(8, 8, 169, 90);
    gbHistOut = Make<QGroupBox>(this, "gbHistOut");
    gbHistOut->setTitle(U("Сохранение истории"));
    gbHistOut->setMinimumWidth(kGroupMinWidth);
    gbHistOut->setGeometry(183, 8, 169, 90);

    pcMain = Make<QTabWidget>(this, "pcMain");
    anchors_->Place(pcMain, QRect(8, 104, 343, 169), akAll);

    // The source group.
    inAnchors_ = new TAnchorLayout(gbHistIn, QSize(169, 90));
    sbInHist = MakeSpeedButton(gbHistIn, "sbInHist");
    inAnchors_->Place(sbInHist, QRect(152, 15, 14, 21), akTop | akRight);
    connect(sbInHist, &QToolButton::clicked, this, [this] { btnJPathClick(); });

    lbInNick = Make<QLabel>(gbHistIn, "lbInNick");
    lbInNick->setText(U("Ник:"));
    lbInNick->setToolTip(U("Ваш ник в истории телефона"));
    lbInNick->setWordWrap(true);
    inAnchors_->Place(lbInNick, QRect(3, 62, 23, 13), akLeft | akBottom);

    edHistIn = Make<QLineEdit>(gbHistIn, "edHistIn");
    edHistIn->setToolTip(U("Папка с историей мобильного клиента"));
    SetTextColor(edHistIn, kPathColor);
    inAnchors_->Place(edHistIn, QRect(3, 16, 149, 21), akLeft | akTop | akRight);

    cbSubDirs = Make<QCheckBox>(gbHistIn, "cbSubDirs");
    cbSubDirs->setText(U("Искать в подпапках"));
    inAnchors_->Place(cbSubDirs, QRect(3, 39, 129, 17));

    edInNick = Make<QLineEdit>(gbHistIn, "edInNick");
    edInNick->setText(U("Я"));
    edInNick->setToolTip(U("Ваш ник в истории телефона (\"Я\", \"me\")"));
    SetBold(edInNick);
    inAnchors_->Place(edInNick, QRect(32, 62, 131, 21), akLeft | akRight | akBottom);

    // The output group.
    outAnchors_ = new TAnchorLayout(gbHistOut, QSize(169, 90));
    sbHistOut = MakeSpeedButton(gbHistOut, "sbHistOut");
    outAnchors_->Place(sbHistOut, QRect(152, 15, 14, 21), akTop | akRight);
    connect(sbHistOut, &QToolButton::clicked, this, [this] { btnQPathClick(); });

    lbNick = Make<QLabel>(gbHistOut, "lbNick");
    lbNick->setText(U("Желаемый ник:"));
    lbNick->setToolTip(U("Ваш ник"));
    lbNick->setWordWrap(true);
    outAnchors_->Place(lbNick, QRect(3, 62, 54, 26), akLeft | akBottom);

    edHistOut = Make<QLineEdit>(gbHistOut, "edHistOut");
    edHistOut->setToolTip(U("Папка для истории"));
    SetTextColor(edHistOut, kPathColor);
    outAnchors_->Place(edHistOut, QRect(3, 15, 149, 21), akLeft | akTop | akRight);

    rbQIP = Make<QRadioButton>(gbHistOut, "rbQIP");
    rbQIP->setText(QStringLiteral("QIP"));
    rbQIP->setChecked(true);
    outAnchors_->Place(rbQIP, QRect(3, 42, 39, 17));

    edNick = Make<QLineEdit>(gbHistOut, "edNick");
    edNick->setToolTip(U("Ваш ник"));
    SetBold(edNick);
    outAnchors_->Place(edNick, QRect(61, 62, 105, 21), akLeft | akRight | akBottom);

    cbOptNick = Make<QCheckBox>(gbHistOut, "cbOptNick");
    cbOptNick->setText(U("Ник из истории"));
    outAnchors_->Place(cbOptNick, QRect(63, 42, 103, 17), akRight | akBottom);

    // The pages. Their client area is 335 x 141 at the design size.
    const QSize pageSize(335, 141);
    tsLog = Make<QWidget>(pcMain, "tsLog");
    tsOptions = Make<QWidget>(pcMain, "tsOptions");
    tsViewer = Make<QWidget>(pcMain, "tsViewer");
    pcMain->addTab(tsLog, U("Статус"));
    pcMain->addTab(tsOptions, U("Настройки"));
    pcMain->addTab(tsViewer, U("Просмотрщик"));
    pcMain->setCurrentWidget(tsLog);

    auto* logAnchors = new TAnchorLayout(tsLog, pageSize);
    memoLog = MakeMemo(tsLog, "memoLog");
    memoLog->setFont(PixelFont(10, true));
    QStringList intro;
    for (const char* line : kIntro) intro << U(line);
    memoLog->setPlainText(intro.join(QLatin1Char('\n')));
    logHasLines_ = true;
    logAnchors->Fill(memoLog);

    auto* optionAnchors = new TAnchorLayout(tsOptions, pageSize);
    btnXu = Make<QPushButton>(tsOptions, "btnXu");
    btnXu->setText(QStringLiteral("(-_-)"));
    optionAnchors->Place(btnXu, QRect(323, 144, 75, 25));
    connect(btnXu, &QPushButton::clicked, this, [this] { btnXuClick(); });

    rgFileExists = Make<QGroupBox>(tsOptions, "rgFileExists");
    rgFileExists->setTitle(U("Если файл существует"));
    optionAnchors->Place(rgFileExists, QRect(3, 0, 145, 65));
    rgFileExistsItems = new QButtonGroup(rgFileExists);
    const char* const items[] = {"дописать", "заменить", "пропустить"};
    for (int i = 0; i < 3; ++i) {
        auto* item = new QRadioButton(U(items[i]), rgFileExists);
        item->setObjectName(QStringLiteral("rgFileExistsItem%1").arg(i));
        item->setGeometry(8, 15 + 16 * i, 130, 16);
        rgFileExistsItems->addButton(item, i);
    }
    SetFileExistsIndex(0);

    cbGenSec = new TWrapCheckBox(tsOptions);
    cbGenSec->setObjectName(QStringLiteral("cbGenSec"));
    cbGenSec->setText(U("Генерировать секунды для сообщений с одинаковым временем"));
    optionAnchors->Place(cbGenSec, QRect(3, 71, 145, 42));

    cbBackUp = new TWrapCheckBox(tsOptions);
    cbBackUp->setObjectName(QStringLiteral("cbBackUp"));
    cbBackUp->setText(U("Делать резервные копии измененных файлов"));
    optionAnchors->Place(cbBackUp, QRect(154, 0, 169, 30));

    cbSkipDups = new TWrapCheckBox(tsOptions);
    cbSkipDups->setObjectName(QStringLiteral("cbSkipDups"));
    cbSkipDups->setText(U("Не добавлять повторяющиеся сообщения"));
    cbSkipDups->setToolTip(U("Сообщения, которые уже есть в файле, не добавляются повторно"));
    optionAnchors->Place(cbSkipDups, QRect(154, 36, 169, 30));

    auto* viewerAnchors = new TAnchorLayout(tsViewer, pageSize);
    lblMesCount = Make<QLabel>(tsViewer, "lblMesCount");
    lblMesCount->setText(U("Сообщений:"));
    viewerAnchors->Place(lblMesCount, QRect(260, 48, 62, 13), akTop | akRight);

    memoViewer = MakeMemo(tsViewer, "memoViewer");
    memoViewer->setPlainText(U("Это просмотрщик файлов с историей.\nДля выбора файла нажмите \"Выбрать\""));
    viewerAnchors->Place(memoViewer, QRect(0, 0, 254, 141), akAll);

    btnViewer = Make<QPushButton>(tsViewer, "btnViewer");
    btnViewer->setText(U("Выбрать"));
    viewerAnchors->Place(btnViewer, QRect(257, 3, 75, 25), akTop | akRight);
    connect(btnViewer, &QPushButton::clicked, this, [this] { btnViewerClick(); });

    edMesCount = Make<QLineEdit>(tsViewer, "edMesCount");
    edMesCount->setReadOnly(true);
    viewerAnchors->Place(edMesCount, QRect(260, 67, 72, 21), akTop | akRight);

    // The source picker's popup menu.
    pmJPath = new QMenu(this);
    pmJPath->setObjectName(QStringLiteral("pmJPath"));
    miFiles = pmJPath->addAction(U("Файлы"));
    miFiles->setObjectName(QStringLiteral("miFiles"));
    miPath = pmJPath->addAction(U("Папка"));
    miPath->setObjectName(QStringLiteral("miPath"));
    connect(miFiles, &QAction::triggered, this, [this] { miFilesClick(); });
    connect(miPath, &QAction::triggered, this, [this] { miPathClick(); });
}

void TfrmMain::SetTabOrder() {
    QWidget* const order[] = {btnConvert, edHistIn,  cbSubDirs, edInNick,
                              edHistOut,  rbQIP,     edNick,    cbOptNick,
                              pcMain,     memoLog,   btnXu,     rgFileExistsItems->button(0),
                              rgFileExistsItems->button(1), rgFileExistsItems->button(2),
                              cbGenSec,   cbBackUp,  cbSkipDups, memoViewer, btnViewer,
                              edMesCount};
    for (std::size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);
    btnConvert->setFocus();
}

template <class F>
void TfrmMain::Guard(F&& Handler) {
    try {
        Handler();
    } catch (const std::exception& E) {
        try {
            WriteException(E);
        } catch (...) {
        }
    } catch (...) {
        try {
            WriteException(std::runtime_error("Unknown exception"));
        } catch (...) {
        }
    }
}

// ---- start-up and settings

void TfrmMain::FormCreate() {
    if (TApplication* app = TApplication::Instance())
        app->SetExceptionHandler(this, [this](const std::exception& E) { WriteException(E); });
    Guard([&] { ApplySettings(LoadSettings(iniPath_, options_.ExeDir)); });
    history_ = std::make_unique<THistory>();
    history_->OnLog = [this](const std::string& Text, bool Stamp) { ToLog(Text, Stamp); };
}

bool TfrmMain::FormClose() {
    bool saved = false;
    Guard([&] {
        SaveSettings(iniPath_, CurrentSettings());
        saved = true;
    });
    return saved;
}

void TfrmMain::ApplySettings(const TSettings& Settings) {
    edHistIn->setText(FromAnsi(Settings.HistIn));
    edHistOut->setText(FromAnsi(Settings.HistOut));
    cbSubDirs->setChecked(Settings.SubDirs);
    edNick->setText(FromAnsi(Settings.Nick));
    edInNick->setText(FromAnsi(Settings.InNick));
    SetFileExistsIndex(Settings.FileExists);
    cbGenSec->setChecked(Settings.GenSec);
    cbBackUp->setChecked(Settings.Backup);
    cbSkipDups->setChecked(Settings.SkipDups);
    links_.ForumUrl = Settings.ForumUrl;
    links_.SiteUrl = Settings.SiteUrl;
    lbUrl1->setText(LinkUrl(links_.ForumUrl, kDefaultForumUrl).host());
    lbUrl1->setToolTip(LinkUrl(links_.ForumUrl, kDefaultForumUrl).toString() + QLatin1Char('\n') +
                       U("Тема на форуме сайта клиента Sm@peR для Java"));
    lbUrl2->setText(LinkUrl(links_.SiteUrl, kDefaultSiteUrl).host());
}

TSettings TfrmMain::CurrentSettings() const {
    TSettings settings;
    settings.HistIn = ToAnsi(edHistIn->text());
    settings.HistOut = ToAnsi(edHistOut->text());
    settings.SubDirs = cbSubDirs->isChecked();
    settings.Nick = ToAnsi(edNick->text());
    settings.InNick = ToAnsi(edInNick->text());
    settings.FileExists = FileExistsIndex();
    settings.GenSec = cbGenSec->isChecked();
    settings.Backup = cbBackUp->isChecked();
    settings.SkipDups = cbSkipDups->isChecked();
    settings.ForumUrl = links_.ForumUrl;
    settings.SiteUrl = links_.SiteUrl;
    return settings;
}

int TfrmMain::FileExistsIndex() const { return rgFileExistsItems->checkedId(); }

void TfrmMain::SetFileExistsIndex(int Index) {
    Index = std::clamp(Index, -1, 2);
    if (Index >= 0) {
        rgFileExistsItems->button(Index)->setChecked(true);
        return;
    }
    rgFileExistsItems->setExclusive(false);
    for (QAbstractButton* item : rgFileExistsItems->buttons()) item->setChecked(false);
    rgFileExistsItems->setExclusive(true);
}

void TfrmMain::closeEvent(QCloseEvent* Event) {
    // The run's folder search processes events; the window and the store
    // stay until the run has ended, and then the window closes.
    if (running_) {
        closePending_ = true;
        Event->ignore();
        return;
    }
    // A failed settings write keeps the window open once, so that its log
    // entry can be read; closing again closes regardless.
    if (!FormClose() && !closeFailedOnce_) {
        closeFailedOnce_ = true;
        Event->ignore();
        return;
    }
    Event->accept();
}

// ---- the log

void TfrmMain::ToLog(const std::string& Text, bool Stamp) {
    const QString entry = FromAnsiLines(FormatLogEntry(Text, Stamp, Stamp ? options_.Clock() : 0));
    QTextCursor cursor(memoLog->document());
    cursor.movePosition(QTextCursor::End);
    if (logHasLines_) cursor.insertBlock();
    cursor.insertText(entry);
    logHasLines_ = true;
    memoLog->setTextCursor(cursor);
    memoLog->ensureCursorVisible();
}

void TfrmMain::WriteException(const std::exception& E) {
    options_.Beep();
    ToLog(ExceptionLogText(E), true);
    btnConvert->setEnabled(true);
    pbConv->setValue(pbConv->minimum());
}

// ---- the conversion run

void TfrmMain::btnConvertClick() {
    if (running_) return;
    running_ = true;
    Guard([&] {
        TRunFields fields;
        fields.HistIn = ToAnsi(edHistIn->text());
        fields.SubDirs = cbSubDirs->isChecked();
        fields.HistOut = ToAnsi(edHistOut->text());
        fields.Nick = ToAnsi(edNick->text());
        fields.InNick = ToAnsi(edInNick->text());
        fields.OptNick = cbOptNick->isChecked();
        fields.FileExists = FileExistsIndex();
        fields.GenSec = cbGenSec->isChecked();
        fields.BackUp = cbBackUp->isChecked();
        fields.SkipDups = cbSkipDups->isChecked();
        RunConversion(*history_, fields, xuClicks_, *this);
    });
    running_ = false;
    if (closePending_) {
        closePending_ = false;
        QTimer::singleShot(0, this, [this] { close(); });
    }
}

void TfrmMain::ShowLogPage() { pcMain->setCurrentWidget(tsLog); }

std::string TfrmMain::FirstLogLine() { return ToAnsi(memoLog->document()->firstBlock().text()); }

void TfrmMain::ClearLog() {
    memoLog->clear();
    logHasLines_ = false;
}

void TfrmMain::SetHistOut(const std::string& Text) { edHistOut->setText(FromAnsi(Text)); }

void TfrmMain::FocusField(TRunField Field) {
    switch (Field) {
        case TRunField::HistIn: edHistIn->setFocus(); break;
        case TRunField::HistOut: edHistOut->setFocus(); break;
        case TRunField::Nick: edNick->setFocus(); break;
        case TRunField::InNick: edInNick->setFocus(); break;
    }
}

void TfrmMain::SetConvertEnabled(bool Enabled) { btnConvert->setEnabled(Enabled); }

void TfrmMain::SetProgressMax(int Max) { pbConv->setMaximum(Max); }

void TfrmMain::SetProgressPosition(int Position) { pbConv->setValue(Position); }

void TfrmMain::ProcessEvents() { QCoreApplication::processEvents(); }

void TfrmMain::FileFailed() { options_.Beep(); }

// ---- the viewer

void TfrmMain::btnViewerClick() {
    if (running_) return;
    Guard([&] {
        const QString file = options_.Dialogs->OpenViewerFile(this);
        if (file.isEmpty()) return;
        const TRenderResult view = ViewFile(*history_, ToAnsi(file), ToAnsi(edNick->text()),
                                            ToAnsi(edInNick->text()), cbOptNick->isChecked());
        memoViewer->setPlainText(FromAnsiLines(view.Text));
        edMesCount->setText(QString::number(view.Count));
    });
}

// ---- the path pickers

void TfrmMain::btnJPathClick() {
    Guard([&] {
        const QPoint at(gbHistIn->x() + sbInHist->x() + 2, gbHistIn->y() + edHistIn->y() + edHistIn->height() + 1);
        pmJPath->popup(mapToGlobal(at));
    });
}

void TfrmMain::miFilesClick() {
    Guard([&] {
        const QStringList files = options_.Dialogs->OpenSourceFiles(this);
        if (files.isEmpty()) return;
        QString text;
        for (const QString& file : files) {
            if (!text.isEmpty()) text += QLatin1Char(' ');
            text += QLatin1Char('"') + file + QLatin1Char('"');
        }
        edHistIn->setText(text);
    });
}

void TfrmMain::PickFolderInto(QLineEdit* Field, const QString& Title, bool NewFolderButton) {
    const QString chosen = options_.Dialogs->PickFolder(this, Title, NewFolderButton);
    if (chosen.isEmpty()) return;
    const std::string path = ToAnsi(chosen);
    if (!DirectoryExists(path)) return;
    Field->setText(FromAnsi(IncludeTrailingPathDelimiter(path)));
}

void TfrmMain::miPathClick() {
    Guard([&] { PickFolderInto(edHistIn, U(kHistInPickerTitle), false); });
}

void TfrmMain::btnQPathClick() {
    Guard([&] { PickFolderInto(edHistOut, U(kHistOutPickerTitle), true); });
}

// ---- layout, links and the joke button

void TfrmMain::resizeEvent(QResizeEvent* Event) {
    QWidget::resizeEvent(Event);
    FormResize();
}

void TfrmMain::FormResize() {
    if (!gbHistIn) return;  // not built yet
    Guard([&] {
        const int half = width() / 2;
        const int groupWidth = std::max(kGroupMinWidth, half - 13);
        gbHistIn->resize(groupWidth, gbHistIn->height());
        gbHistOut->setGeometry(half, gbHistOut->y(), groupWidth, gbHistOut->height());
        inAnchors_->Apply();
        outAnchors_->Apply();
    });
}

bool TfrmMain::eventFilter(QObject* Watched, QEvent* Event) {
    if ((Watched == lbUrl1 || Watched == lbUrl2) && Event->type() == QEvent::MouseButtonRelease) {
        const auto* mouse = static_cast<QMouseEvent*>(Event);
        auto* label = static_cast<QLabel*>(Watched);
        if (mouse->button() == Qt::LeftButton && label->rect().contains(mouse->position().toPoint())) {
            if (Watched == lbUrl1)
                lbUrl1Click();
            else
                lbUrl2Click();
            return true;
        }
    }
    return QWidget::eventFilter(Watched, Event);
}

void TfrmMain::lbUrl1Click() {
    Guard([&] { options_.OpenUrl(LinkUrl(links_.ForumUrl, kDefaultForumUrl)); });
}

void TfrmMain::lbUrl2Click() {
    Guard([&] { options_.OpenUrl(LinkUrl(links_.SiteUrl, kDefaultSiteUrl)); });
}

void TfrmMain::btnXuClick() {
    Guard([&] {
        pcMain->setCurrentWidget(tsLog);
        ++xuClicks_;
        if (xuClicks_ == kXuCloseClick) {
            close();
            return;
        }
        const std::string line = XuLogText(xuClicks_);
        if (!line.empty()) ToLog(line, false);
    });
}

void TfrmMain::keyPressEvent(QKeyEvent* Event) {
    // Enter presses the focused button, or else the default button Convert;
    // the memos keep it.
    if (Event->key() == Qt::Key_Return || Event->key() == Qt::Key_Enter) {
        QWidget* focus = focusWidget();
        if (auto* button = qobject_cast<QPushButton*>(focus)) {
            button->click();
            return;
        }
        if (!qobject_cast<QPlainTextEdit*>(focus)) {
            if (btnConvert->isEnabled()) btnConvert->click();
            return;
        }
    }
    QWidget::keyPressEvent(Event);
}
