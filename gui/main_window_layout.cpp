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

#include "form/controls.h"
#include "gui/anchors.h"
#include "gui/app_icon.h"
#include "gui/log_view.h"
#include "gui/main_window.h"
#include "gui/path_fields.h"
#include "gui/wrap_check_box.h"

namespace {

const QColor kPathQColor(kPathColor[0], kPathColor[1], kPathColor[2]);

QString U(const char* Utf8) { return QString::fromUtf8(Utf8); }

// The control's caption or text, hint and design place in the form.
QString Text(const char* Name) {
    QString text = U(FormControl(Name).Text);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return text;
}
QString Hint(const char* Name) { return U(FormControl(Name).Hint); }
QRect Design(const char* Name) { return ToQRect(FormControl(Name).Place); }
// Puts the control at its design place, kept there by its anchors.
void PlaceByForm(TAnchorLayout* Layout, QWidget* Control, const char* Name) {
    Layout->Place(Control, Design(Name), FormControl(Name).Anchors);
}
QSize ToQSize(TExtent Size) { return QSize(Size.Width, Size.Height); }

bool HasTahoma() { return QFontDatabase::hasFamily(QStringLiteral("Tahoma")); }

// Tahoma where the machine has it, else the system's sans-serif, in its
// condensed width where it has one: the design places fit Tahoma's narrow
// letters.
QFont PixelFont(int Pixels, bool Bold = false) {
    QFont font(HasTahoma() ? QString::fromLatin1(kFontFace)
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

// A control of the form, named and with its hint.
template <class T>
T* Make(QWidget* Parent, const char* Name) {
    T* w = new T(Parent);
    w->setObjectName(QString::fromLatin1(Name));
    if (const QString hint = Hint(Name); !hint.isEmpty()) w->setToolTip(hint);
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

QSize TfrmMain::DesignSize() { return ToQSize(kFormDesignSize); }

void TfrmMain::CreateControls() {
    setObjectName(QString::fromLatin1(kFormName));
    setWindowTitle(U(kFormCaption));
    setWindowIcon(AppIcon());
    setFont(PixelFont(kFontPixels));
    resize(DesignSize());
    // The smallest outer size of 375 x 360 leaves the design client area.
    setMinimumSize(DesignSize());
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - QPoint(width() / 2, height() / 2));

    anchors_ = new TAnchorLayout(this, DesignSize());

    lbUrl1 = MakeLink(this, "lbUrl1");
    lbUrl1->installEventFilter(this);
    PlaceByForm(anchors_, lbUrl1, "lbUrl1");

    lbUrl2 = MakeLink(this, "lbUrl2");
    lbUrl2->installEventFilter(this);
    PlaceByForm(anchors_, lbUrl2, "lbUrl2");

    lbQIP = Make<QLabel>(this, "lbQIP");
    lbQIP->setText(Text("lbQIP"));
    lbQIP->setAlignment(Qt::AlignRight | Qt::AlignTop);
    lbQIP->setWordWrap(true);
    lbQIP->setGeometry(Design("lbQIP"));
    lbQIP->hide();

    lbStatus = Make<QLabel>(this, "lbStatus");
    lbStatus->setText(Text("lbStatus"));
    lbStatus->setGeometry(Design("lbStatus"));
    lbStatus->hide();

    btnConvert = Make<QPushButton>(this, "btnConvert");
    btnConvert->setText(Text("btnConvert"));
    btnConvert->setIcon(style()->standardIcon(QStyle::SP_DialogApplyButton));
    btnConvert->setIconSize(QSize(14, 14));
    btnConvert->setDefault(true);
    PlaceByForm(anchors_, btnConvert, "btnConvert");
    connect(btnConvert, &QPushButton::clicked, this, [this] { btnConvertClick(); });

    pbConv = Make<QProgressBar>(this, "pbConv");
    pbConv->setRange(1, 2);
    pbConv->setValue(1);
    pbConv->setTextVisible(false);
    PlaceByForm(anchors_, pbConv, "pbConv");

    // The group boxes keep their left and top; FormResize sets their widths.
    gbHistIn = Make<QGroupBox>(this, "gbHistIn");
    gbHistIn->setTitle(Text("gbHistIn"));
    gbHistIn->setMinimumWidth(kGroupMinWidth);
    gbHistIn->setGeometry(Design("gbHistIn"));
    gbHistOut = Make<QGroupBox>(this, "gbHistOut");
    gbHistOut->setTitle(Text("gbHistOut"));
    gbHistOut->setMinimumWidth(kGroupMinWidth);
    gbHistOut->setGeometry(Design("gbHistOut"));

    pcMain = Make<QTabWidget>(this, "pcMain");
    PlaceByForm(anchors_, pcMain, "pcMain");

    CreateGroupControls();
    CreatePageControls();

    // The source picker's popup menu.
    pmJPath = new QMenu(this);
    pmJPath->setObjectName(QStringLiteral("pmJPath"));
    const std::vector<TMenuItemDesc>& items = SourceMenuItems();
    miFiles = pmJPath->addAction(U(items[0].Text));
    miFiles->setObjectName(QString::fromLatin1(items[0].Name));
    miPath = pmJPath->addAction(U(items[1].Text));
    miPath->setObjectName(QString::fromLatin1(items[1].Name));
    connect(miFiles, &QAction::triggered, this, [this] { miFilesClick(); });
    connect(miPath, &QAction::triggered, this, [this] { miPathClick(); });
}

void TfrmMain::CreateGroupControls() {
    // The source group.
    inAnchors_ = new TAnchorLayout(gbHistIn, ToQSize(kGroupDesignSize));
    sbInHist = MakeSpeedButton(gbHistIn, "sbInHist");
    PlaceByForm(inAnchors_, sbInHist, "sbInHist");
    connect(sbInHist, &QToolButton::clicked, this, [this] { btnJPathClick(); });

    lbInNick = Make<QLabel>(gbHistIn, "lbInNick");
    lbInNick->setText(Text("lbInNick"));
    lbInNick->setWordWrap(true);
    PlaceByForm(inAnchors_, lbInNick, "lbInNick");

    edHistIn = Make<QLineEdit>(gbHistIn, "edHistIn");
    SetTextColor(edHistIn, kPathQColor);
    AcceptPathDrops(edHistIn, PathDrop(TPathField::Sources));
    PlaceByForm(inAnchors_, edHistIn, "edHistIn");

    cbSubDirs = Make<QCheckBox>(gbHistIn, "cbSubDirs");
    cbSubDirs->setText(Text("cbSubDirs"));
    PlaceByForm(inAnchors_, cbSubDirs, "cbSubDirs");

    edInNick = Make<QLineEdit>(gbHistIn, "edInNick");
    edInNick->setText(Text("edInNick"));
    SetBold(edInNick);
    PlaceByForm(inAnchors_, edInNick, "edInNick");

    // The output group.
    outAnchors_ = new TAnchorLayout(gbHistOut, ToQSize(kGroupDesignSize));
    sbHistOut = MakeSpeedButton(gbHistOut, "sbHistOut");
    PlaceByForm(outAnchors_, sbHistOut, "sbHistOut");
    connect(sbHistOut, &QToolButton::clicked, this, [this] { btnQPathClick(); });

    lbNick = Make<QLabel>(gbHistOut, "lbNick");
    lbNick->setText(Text("lbNick"));
    lbNick->setWordWrap(true);
    PlaceByForm(outAnchors_, lbNick, "lbNick");

    edHistOut = Make<QLineEdit>(gbHistOut, "edHistOut");
    SetTextColor(edHistOut, kPathQColor);
    AcceptPathDrops(edHistOut, PathDrop(TPathField::Output));
    PlaceByForm(outAnchors_, edHistOut, "edHistOut");

    rbQIP = Make<QRadioButton>(gbHistOut, "rbQIP");
    rbQIP->setText(Text("rbQIP"));
    rbQIP->setChecked(true);
    PlaceByForm(outAnchors_, rbQIP, "rbQIP");

    edNick = Make<QLineEdit>(gbHistOut, "edNick");
    SetBold(edNick);
    PlaceByForm(outAnchors_, edNick, "edNick");

    cbOptNick = Make<QCheckBox>(gbHistOut, "cbOptNick");
    cbOptNick->setText(Text("cbOptNick"));
    PlaceByForm(outAnchors_, cbOptNick, "cbOptNick");
}

void TfrmMain::CreatePageControls() {
    // The pages. Their client area is 335 x 141 at the design size.
    const QSize pageSize = ToQSize(kPageDesignSize);
    tsLog = Make<QWidget>(pcMain, "tsLog");
    tsOptions = Make<QWidget>(pcMain, "tsOptions");
    tsViewer = Make<QWidget>(pcMain, "tsViewer");
    pcMain->addTab(tsLog, Text("tsLog"));
    pcMain->addTab(tsOptions, Text("tsOptions"));
    pcMain->addTab(tsViewer, Text("tsViewer"));
    pcMain->setCurrentWidget(tsLog);

    auto* logAnchors = new TAnchorLayout(tsLog, pageSize);
    memoLog = MakeMemo<QTextEdit>(tsLog, "memoLog");
    memoLog->setAcceptRichText(false);
    memoLog->setUndoRedoEnabled(false);  // the log only grows: nothing to undo
    memoLog->setFont(PixelFont(kLogFontPixels, true));
    QStringList intro;
    for (const char* line : IntroLines()) intro << U(line);
    memoLog->setPlainText(intro.join(QLatin1Char('\n')));
    SpaceLogLines(*memoLog);
    logAnchors->Fill(memoLog);

    auto* optionAnchors = new TAnchorLayout(tsOptions, pageSize);
    btnXu = Make<QPushButton>(tsOptions, "btnXu");
    btnXu->setText(Text("btnXu"));
    PlaceByForm(optionAnchors, btnXu, "btnXu");
    connect(btnXu, &QPushButton::clicked, this, [this] { btnXuClick(); });

    rgFileExists = Make<QGroupBox>(tsOptions, "rgFileExists");
    rgFileExists->setTitle(Text("rgFileExists"));
    PlaceByForm(optionAnchors, rgFileExists, "rgFileExists");
    rgFileExistsItems = new QButtonGroup(rgFileExists);
    // The items share the room inside the frame, below its title.
    auto* itemColumn = new QVBoxLayout(rgFileExists);
    itemColumn->setContentsMargins(8, 0, 4, 1);
    itemColumn->setSpacing(0);
    for (int i = 0; i < 3; ++i) {
        const QString name = QStringLiteral("rgFileExistsItem%1").arg(i);
        auto* item = new QRadioButton(Text(name.toLatin1().constData()), rgFileExists);
        item->setObjectName(name);
        item->setMinimumHeight(0);
        itemColumn->addWidget(item);
        rgFileExistsItems->addButton(item, i);
    }
    SetFileExistsIndex(0);

    cbGenSec = new TWrapCheckBox(tsOptions);
    cbGenSec->setObjectName(QStringLiteral("cbGenSec"));
    cbGenSec->setText(Text("cbGenSec"));
    PlaceByForm(optionAnchors, cbGenSec, "cbGenSec");

    cbBackUp = new TWrapCheckBox(tsOptions);
    cbBackUp->setObjectName(QStringLiteral("cbBackUp"));
    cbBackUp->setText(Text("cbBackUp"));
    PlaceByForm(optionAnchors, cbBackUp, "cbBackUp");

    cbSkipDups = new TWrapCheckBox(tsOptions);
    cbSkipDups->setObjectName(QStringLiteral("cbSkipDups"));
    cbSkipDups->setText(Text("cbSkipDups"));
    cbSkipDups->setToolTip(Hint("cbSkipDups"));
    PlaceByForm(optionAnchors, cbSkipDups, "cbSkipDups");

    auto* viewerAnchors = new TAnchorLayout(tsViewer, pageSize);
    lblMesCount = Make<QLabel>(tsViewer, "lblMesCount");
    lblMesCount->setText(Text("lblMesCount"));
    PlaceByForm(viewerAnchors, lblMesCount, "lblMesCount");

    memoViewer = MakeMemo<QPlainTextEdit>(tsViewer, "memoViewer");
    memoViewer->setPlainText(Text("memoViewer"));
    PlaceByForm(viewerAnchors, memoViewer, "memoViewer");

    btnViewer = Make<QPushButton>(tsViewer, "btnViewer");
    btnViewer->setText(Text("btnViewer"));
    PlaceByForm(viewerAnchors, btnViewer, "btnViewer");
    connect(btnViewer, &QPushButton::clicked, this, [this] { btnViewerClick(); });

    edMesCount = Make<QLineEdit>(tsViewer, "edMesCount");
    edMesCount->setReadOnly(true);
    PlaceByForm(viewerAnchors, edMesCount, "edMesCount");
}

void TfrmMain::SetTabOrder() {
    QWidget* previous = nullptr;
    for (const char* name : FormTabOrder()) {
        auto* control = findChild<QWidget*>(QString::fromLatin1(name));
        if (previous) setTabOrder(previous, control);
        previous = control;
    }
    btnConvert->setFocus();
}

TPathDrop TfrmMain::PathDrop(TPathField Field) {
    return [this, Field](const std::vector<std::string>& Paths, bool Try) {
        return Try ? !DroppedFieldText(Paths, Field).empty() : form_->PathsDropped(Field, Paths);
    };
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
