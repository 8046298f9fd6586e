/*
 * Carries the form's generic operations over to a Qt widget by testing the widget's class at each
 * call. Text passes through one of two encodings, chosen by HoldsPaths: path bytes for path
 * fields, ANSI for the rest. An operation that does not suit the widget's class does nothing, or
 * returns an empty or neutral value. Selection and SetSelection share one integer between radio
 * groups, tab pages and progress bars.
 */
#include "gui/widget_control.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QTabWidget>
#include <QTextCursor>
#include <QTextEdit>

#include "gui/ansi_text.h"
#include "gui/log_view.h"
#include "gui/system_path.h"

// The main form is ruled out first, so FormControl is not asked about it.
bool TWidgetControl::HoldsPaths() const {
    return id_ != TControlId::frmMain && (FormControl(id_).Options & coPaths) != 0;
}

// QPlainTextEdit and QTextEdit are unrelated classes in Qt, hence a separate test for each. A
// widget of none of these classes gives an empty text.
std::string TWidgetControl::Text() const {
    QString text;
    if (auto* edit = qobject_cast<QLineEdit*>(widget_))
        text = edit->text();
    else if (auto* memo = qobject_cast<QPlainTextEdit*>(widget_))
        text = memo->toPlainText();
    else if (auto* log = qobject_cast<QTextEdit*>(widget_))
        text = log->toPlainText();
    else if (auto* label = qobject_cast<QLabel*>(widget_))
        text = label->text();
    else if (auto* button = qobject_cast<QAbstractButton*>(widget_))
        text = button->text();
    else if (auto* group = qobject_cast<QGroupBox*>(widget_))
        text = group->title();
    return HoldsPaths() ? ToPath(text) : ToAnsi(text);
}

void TWidgetControl::SetText(const std::string& Text) {
    const QString text = HoldsPaths() ? FromPath(Text) : FromAnsiLines(Text);
    if (auto* edit = qobject_cast<QLineEdit*>(widget_))
        edit->setText(text);
    else if (auto* memo = qobject_cast<QPlainTextEdit*>(widget_))
        memo->setPlainText(text);
    else if (auto* log = qobject_cast<QTextEdit*>(widget_)) {
        log->setPlainText(text);
        // The spacing comes after setPlainText, which replaces the whole content of the document.
        SpaceLogLines(*log);
    } else if (auto* label = qobject_cast<QLabel*>(widget_))
        label->setText(text);
    else if (auto* button = qobject_cast<QAbstractButton*>(widget_))
        button->setText(text);
    else if (auto* group = qobject_cast<QGroupBox*>(widget_))
        group->setTitle(text);
}

void TWidgetControl::AppendText(const std::string& Text) {
    if (auto* log = qobject_cast<QTextEdit*>(widget_)) {
        AppendLogText(*log, FromAnsiLines(Text));
    } else if (auto* memo = qobject_cast<QPlainTextEdit*>(widget_)) {
        // A separate cursor leaves the text selected in the field from being replaced. Unlike
        // appendPlainText, insertText starts no new paragraph, so Text must bring its own line
        // breaks.
        QTextCursor cursor(memo->document());
        cursor.movePosition(QTextCursor::End);
        cursor.insertText(FromAnsiLines(Text));
    }
}

void TWidgetControl::SetHint(const std::string& Hint) { widget_->setToolTip(QString::fromUtf8(Hint)); }

bool TWidgetControl::Checked() const {
    const auto* button = qobject_cast<QAbstractButton*>(widget_);
    return button && button->isChecked();
}

void TWidgetControl::SetChecked(bool On) {
    if (auto* button = qobject_cast<QAbstractButton*>(widget_)) button->setChecked(On);
}

// For the window itself, focus is taken away from the child that holds it rather than given to the
// window.
void TWidgetControl::SetFocus() {
    if (widget_ != window_) {
        widget_->setFocus();
    } else if (QWidget* focus = widget_->focusWidget()) {
        focus->clearFocus();
    }
}

int TWidgetControl::Selection() const {
    // checkedId is -1 when no button is checked, the same value as for a widget without a
    // selection.
    if (items_) return items_->checkedId();
    if (const auto* pages = qobject_cast<QTabWidget*>(widget_)) return pages->currentIndex();
    if (const auto* bar = qobject_cast<QProgressBar*>(widget_)) return bar->value();
    return -1;
}

void TWidgetControl::SetSelection(int Index) {
    if (items_) {
        // An index without a button, such as -1, falls through to clearing the group.
        if (QAbstractButton* item = items_->button(Index)) {
            item->setChecked(true);
            return;
        }
        // An exclusive group does not let its checked button be unchecked, so exclusivity is
        // lifted while all buttons are cleared.
        items_->setExclusive(false);
        for (QAbstractButton* item : items_->buttons()) item->setChecked(false);
        items_->setExclusive(true);
    } else if (auto* pages = qobject_cast<QTabWidget*>(widget_)) {
        pages->setCurrentIndex(Index);
    } else if (auto* bar = qobject_cast<QProgressBar*>(widget_)) {
        bar->setValue(Index);
    }
}

void TWidgetControl::SetRange(int Min, int Max) {
    if (auto* bar = qobject_cast<QProgressBar*>(widget_)) bar->setRange(Min, Max);
}

TPlace TWidgetControl::Place() const {
    // mapTo needs window_ to be the widget itself or one of its ancestors.
    const QPoint at = widget_->mapTo(window_, QPoint(0, 0));
    return {at.x(), at.y(), widget_->width(), widget_->height()};
}
