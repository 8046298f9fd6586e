// The main window built from the form's description: each control made as
// its kind, with its caption, hint, font and options, placed by its anchors;
// then the tab order and the popup menu.
#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QFontDatabase>
#include <QGroupBox>
#include <QGuiApplication>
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

#include "gui/anchors.h"
#include "gui/app_icon.h"
#include "gui/log_view.h"
#include "gui/main_window.h"
#include "gui/path_fields.h"
#include "gui/wrap_check_box.h"

namespace {

const QColor kPathQColor(kPathColor[0], kPathColor[1], kPathColor[2]);

QString U(const char* Utf8) { return QString::fromUtf8(Utf8); }

// A description's text as Qt shows it: its lines broken by LF.
QString TextOf(const TControlDesc& Desc) {
    QString text = U(Desc.Text);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return text;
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
    // Pixels rather than points, so that the text keeps its size against the design's pixel places
    // whatever the screen's resolution setting.
    font.setPixelSize(Pixels);
    font.setBold(Bold);
    return font;
}

void SetBold(QWidget* W) {
    // Starts from the font the widget already has, so its family and size stay and only the weight
    // changes.
    QFont font = W->font();
    font.setBold(true);
    W->setFont(font);
}

void SetTextColor(QWidget* Edit, const QColor& Color) {
    QPalette palette = Edit->palette();
    palette.setColor(QPalette::Text, Color);
    Edit->setPalette(palette);
}

// Works for both QPlainTextEdit and QTextEdit, which share these setters and the WidgetWidth name
// but have no common class that declares them.
template <class T>
T* MakeMemo(QWidget* Parent) {
    auto* memo = new T(Parent);
    memo->setReadOnly(true);
    // Has to follow setReadOnly, which puts in interaction flags of its own; these let the text be
    // selected with the keyboard as well as the mouse.
    memo->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    memo->setFocusPolicy(Qt::StrongFocus);
    memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memo->setLineWrapMode(T::WidgetWidth);
    return memo;
}

QToolButton* MakeSpeedButton(QWidget* Parent) {
    auto* button = new QToolButton(Parent);
    // A click on the button leaves the focus in the field where the user was typing.
    button->setFocusPolicy(Qt::NoFocus);
    button->setIcon(button->style()->standardIcon(QStyle::SP_DirOpenIcon));
    button->setIconSize(QSize(10, 10));
    button->setToolButtonStyle(Qt::ToolButtonIconOnly);
    return button;
}

// A label that opens a web address: drawn in the link colour, underlined,
// with the hand cursor.
QLabel* MakeLink(QWidget* Parent) {
    auto* label = new QLabel(Parent);
    QFont font = label->font();
    font.setUnderline(true);
    label->setFont(font);
    QPalette palette = label->palette();
    // A label draws plain text in the WindowText role, so that role takes the palette's link
    // colour.
    palette.setColor(QPalette::WindowText, palette.color(QPalette::Link));
    label->setPalette(palette);
    label->setCursor(Qt::PointingHandCursor);
    return label;
}

QLabel* MakeLabel(QWidget* Parent, const TControlDesc& Desc) {
    auto* label = new QLabel(TextOf(Desc), Parent);
    if (Desc.Options & coAlignRight) label->setAlignment(Qt::AlignRight | Qt::AlignTop);
    if (Desc.Options & coWordWrap) label->setWordWrap(true);
    return label;
}

QCheckBox* MakeCheckBox(QWidget* Parent, const TControlDesc& Desc) {
    // A plain QCheckBox keeps its text on one line, so a wrapping caption needs a class of its
    // own.
    QCheckBox* box = (Desc.Options & coWordWrap) ? new TWrapCheckBox(Parent) : new QCheckBox(Parent);
    box->setText(TextOf(Desc));
    return box;
}

}  // namespace

QSize TfrmMain::DesignSize() { return ToQSize(kFormDesignSize); }

void TfrmMain::Build() {
    setObjectName(QString::fromLatin1(kFormName));
    setWindowTitle(U(kFormCaption));
    setWindowIcon(AppIcon());
    // Set on the window before any control exists; the controls inherit it, and SetBold builds on
    // it.
    setFont(PixelFont(kFontPixels));
    resize(DesignSize());
    // The smallest outer size of 375 x 360 leaves the design client area.
    setMinimumSize(DesignSize());
    // Centres the window in the area that task bars leave free. With 1920 free pixels from 0, the
    // centre is 959, and a window 400 wide goes to 759.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - QPoint(width() / 2, height() / 2));
    // The window is entered under frmMain before the loop, because Create finds a control's parent
    // through Widget and the placing finds its layout in containers_. Both use at(), which throws
    // for an unknown id, so FormControls must list each parent before its children.
    containers_[TControlId::frmMain] = new TAnchorLayout(this);
    controls_[TControlId::frmMain] = std::make_unique<TWidgetControl>(TControlId::frmMain, this, this);

    for (const TControlDesc& desc : FormControls()) {
        QWidget* w = Create(desc);
        w->setObjectName(QString::fromLatin1(desc.Name));
        // Hint is dereferenced, so it must not be null; an empty one means no tool tip.
        if (*desc.Hint) w->setToolTip(U(desc.Hint));
        if (desc.Font == TControlFont::Bold) SetBold(w);
        if (desc.Font == TControlFont::LogBold) w->setFont(PixelFont(kLogFontPixels, true));
        // A radio group's control chooses among the buttons of its items.
        const auto items = radioGroups_.find(desc.Id);
        controls_[desc.Id] =
            std::make_unique<TWidgetControl>(desc.Id, w, this, items == radioGroups_.end() ? nullptr : items->second);
        // The radio group lays its items out in a column of its own.
        if (desc.Kind != TControlKind::RadioItem && desc.Kind != TControlKind::Page)
            containers_.at(desc.Parent)->Place(w, desc);
        if (!desc.Visible) w->hide();
    }

    QWidget* previous = nullptr;
    // setTabOrder links two widgets at a time, so the pairs must be made in sequence: for a, b, c
    // first a to b, then b to c.
    for (const TControlId id : FormTabOrder()) {
        if (previous) setTabOrder(previous, Widget(id));
        previous = Widget(id);
    }

    menu_ = new QMenu(this);
    menu_->setObjectName(QString::fromLatin1(ControlName(TControlId::pmJPath)));
    for (const TMenuItemDesc& item : SourceMenuItems()) {
        QAction* action = menu_->addAction(U(item.Text));
        action->setObjectName(QString::fromLatin1(item.Name));
        // The id is copied into the lambda, which outlives the loop. Menu items reach the form
        // through the same Click as the buttons.
        connect(action, &QAction::triggered, this, [this, id = item.Id] { form_->Click(id); });
    }
}

// Makes the widget for one description and connects its events to the form. Name, hint, special
// font and place are left to Build, which also records the widget, so the parent must already be
// recorded when this is called.
QWidget* TfrmMain::Create(const TControlDesc& Desc) {
    QWidget* parent = Widget(Desc.Parent);
    const TControlId id = Desc.Id;
    switch (Desc.Kind) {
        case TControlKind::Label: return MakeLabel(parent, Desc);
        case TControlKind::Link: {
            QLabel* link = MakeLink(parent);
            // The window's eventFilter turns a left-button release over the label into a Click on
            // the form.
            link->installEventFilter(this);
            return link;
        }
        case TControlKind::Button: {
            auto* button = new QPushButton(TextOf(Desc), parent);
            if (Desc.Options & coPicture) {
                button->setIcon(style()->standardIcon(QStyle::SP_DialogApplyButton));
                button->setIconSize(QSize(14, 14));
            }
            // Qt itself presses a default button on Enter only in a QDialog; in this plain widget
            // the key goes through keyPressEvent.
            if (Desc.Options & coDefault) button->setDefault(true);
            connect(button, &QPushButton::clicked, this, [this, id] { form_->Click(id); });
            return button;
        }
        case TControlKind::SpeedButton: {
            QToolButton* button = MakeSpeedButton(parent);
            connect(button, &QToolButton::clicked, this, [this, id] { form_->Click(id); });
            return button;
        }
        case TControlKind::ProgressBar: {
            auto* bar = new QProgressBar(parent);
            bar->setTextVisible(false);
            return bar;
        }
        case TControlKind::GroupBox: {
            auto* group = new QGroupBox(TextOf(Desc), parent);
            // Registered here because Build places the group's children through containers_ later
            // in the same loop.
            containers_[id] = new TAnchorLayout(group);
            return group;
        }
        case TControlKind::PageControl: return new QTabWidget(parent);
        case TControlKind::Page: {
            auto* page = new QWidget(parent);
            // The cast is unchecked: a Page's parent must be a PageControl. The tab widget places
            // the page itself, which is why Build does not.
            static_cast<QTabWidget*>(parent)->addTab(page, TextOf(Desc));
            containers_[id] = new TAnchorLayout(page);
            return page;
        }
        case TControlKind::Edit: {
            auto* edit = new QLineEdit(TextOf(Desc), parent);
            if (Desc.Options & coReadOnly) edit->setReadOnly(true);
            if (Desc.Options & coPaths) {
                SetTextColor(edit, kPathQColor);
                // The form decides on the dropped paths, and its answer goes back to the drop
                // handler. id is captured by value, as the handler lives on after this call.
                AcceptPathDrops(edit, [this, id](const std::vector<std::string>& Paths, bool Try) {
                    return form_->Dropped(id, Paths, Try);
                });
            }
            return edit;
        }
        case TControlKind::CheckBox: return MakeCheckBox(parent, Desc);
        case TControlKind::RadioButton: {
            auto* button = new QRadioButton(TextOf(Desc), parent);
            button->setChecked((Desc.Options & coChecked) != 0);
            return button;
        }
        case TControlKind::RadioGroup: {
            auto* group = new QGroupBox(TextOf(Desc), parent);
            // The button group draws nothing; it makes the items exclude each other and numbers
            // them. The group box owns it, and Build hands it to the control made for this id.
            radioGroups_[id] = new QButtonGroup(group);
            // The items share the room inside the frame, below its title.
            auto* column = new QVBoxLayout(group);
            column->setContentsMargins(8, 0, 4, 1);
            column->setSpacing(0);
            return group;
        }
        case TControlKind::RadioItem: {
            auto* item = new QRadioButton(TextOf(Desc), parent);
            item->setMinimumHeight(0);
            // Relies on the parent being a RadioGroup made above, whose layout is this column; the
            // cast does not check it.
            static_cast<QVBoxLayout*>(parent->layout())->addWidget(item);
            // ItemIndex gives the button's number within the group, by which the choice can be
            // read and set.
            radioGroups_.at(Desc.Parent)->addButton(item, ItemIndex(id));
            item->setChecked((Desc.Options & coChecked) != 0);
            return item;
        }
        case TControlKind::Memo: {
            auto* memo = MakeMemo<QPlainTextEdit>(parent);
            memo->setPlainText(TextOf(Desc));
            return memo;
        }
        case TControlKind::Log: {
            auto* log = MakeMemo<QTextEdit>(parent);
            log->setAcceptRichText(false);
            log->setUndoRedoEnabled(false);  // the log only grows: nothing to undo
            // The order matters from here on: SpaceLogLines measures the log's current font, and
            // setPlainText rebuilds the document, so the spacing has to come last.
            log->setFont(PixelFont(kLogFontPixels, true));
            log->setPlainText(TextOf(Desc));
            SpaceLogLines(*log);
            return log;
        }
    }
    // A kind that no case takes still yields a plain widget, as Build uses the result without
    // checking for null.
    return new QWidget(parent);
}
