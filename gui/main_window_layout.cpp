// The main window's controls: their places, captions, hints, fonts and
// tab order.
#include <QAbstractButton>
#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStyle>
#include <QTabWidget>
#include <QTextEdit>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "gui/anchors.h"
#include "gui/app_icon.h"
#include "gui/log_view.h"
#include "gui/main_window.h"
#include "gui/path_fields.h"
#include "gui/wrap_check_box.h"

namespace {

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

template <class T>
T* MakeMemo(QWidget* Parent, const char* Name) {
    auto* memo = Make<T>(Parent, Name);
    memo->setReadOnly(true);
    memo->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    memo->setFocusPolicy(Qt::StrongFocus);
    memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memo->setLineWrapMode(T::WidgetWidth);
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

// A label that opens a web address: drawn in the link colour, underlined,
// with the hand cursor.
QLabel* MakeLink(QWidget* Parent, const char* Name) {
    auto* label = Make<QLabel>(Parent, Name);
    QFont font = label->font();
    font.setUnderline(true);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, palette.color(QPalette::Link));
    label->setPalette(palette);
    label->setCursor(Qt::PointingHandCursor);
    return label;
}

}  // namespace

QSize TfrmMain::DesignSize() { return QSize(359, 324); }

void TfrmMain::CreateControls() {
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(U("Конвертер хистори"));
    setWindowIcon(AppIcon());
    setFont(PixelFont(11));
    resize(DesignSize());
    // The smallest outer size of 375 x 360 leaves the design client area.
    setMinimumSize(DesignSize());
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - QPoint(width() / 2, height() / 2));

    anchors_ = new TAnchorLayout(this, DesignSize());

    lbUrl1 = MakeLink(this, "lbUrl1");
    lbUrl1->installEventFilter(this);
    anchors_->Place(lbUrl1, QRect(8, 284, 122, 13), akLeft | akBottom);

    lbUrl2 = MakeLink(this, "lbUrl2");
    lbUrl2->setToolTip(U("Мой сайт"));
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

    CreateGroupControls();
    CreatePageControls();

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

void TfrmMain::CreateGroupControls() {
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
    AcceptPathDrops(edHistIn, TPathField::Sources);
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
    AcceptPathDrops(edHistOut, TPathField::Output);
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
}

void TfrmMain::CreatePageControls() {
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
    memoLog = MakeMemo<QTextEdit>(tsLog, "memoLog");
    memoLog->setAcceptRichText(false);
    memoLog->setUndoRedoEnabled(false);  // the log only grows: nothing to undo
    memoLog->setFont(PixelFont(10, true));
    QStringList intro;
    for (const char* line : kIntro) intro << U(line);
    memoLog->setPlainText(intro.join(QLatin1Char('\n')));
    SpaceLogLines(*memoLog);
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
    // The items share the room inside the frame, below its title.
    auto* itemColumn = new QVBoxLayout(rgFileExists);
    itemColumn->setContentsMargins(8, 0, 4, 1);
    itemColumn->setSpacing(0);
    const char* const items[] = {"дописать", "заменить", "пропустить"};
    for (int i = 0; i < 3; ++i) {
        auto* item = new QRadioButton(U(items[i]), rgFileExists);
        item->setObjectName(QStringLiteral("rgFileExistsItem%1").arg(i));
        item->setMinimumHeight(0);
        itemColumn->addWidget(item);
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

    memoViewer = MakeMemo<QPlainTextEdit>(tsViewer, "memoViewer");
    memoViewer->setPlainText(U("Это просмотрщик файлов с историей.\nДля выбора файла нажмите \"Выбрать\""));
    viewerAnchors->Place(memoViewer, QRect(0, 0, 254, 141), akAll);

    btnViewer = Make<QPushButton>(tsViewer, "btnViewer");
    btnViewer->setText(U("Выбрать"));
    viewerAnchors->Place(btnViewer, QRect(257, 3, 75, 25), akTop | akRight);
    connect(btnViewer, &QPushButton::clicked, this, [this] { btnViewerClick(); });

    edMesCount = Make<QLineEdit>(tsViewer, "edMesCount");
    edMesCount->setReadOnly(true);
    viewerAnchors->Place(edMesCount, QRect(260, 67, 72, 21), akTop | akRight);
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
