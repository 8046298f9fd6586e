/*
 * Paints a check box in three parts, the indicator, the wrapped caption and the focus frame, with
 * IndicatorRect fixing where the caption starts.
 */
#include "gui/wrap_check_box.h"

#include <QStyleOptionButton>
#include <QStyleOptionFocusRect>
#include <QStylePainter>

QRect TWrapCheckBox::IndicatorRect() const {
    QStyleOptionButton option;
    initStyleOption(&option);
    QRect indicator = style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, this);
    // The style's horizontal position is kept; a 16 pixel box in a height of 40 gets its top at
    // 12.
    indicator.moveTop((height() - indicator.height()) / 2);
    return indicator;
}

void TWrapCheckBox::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    const QRect indicator = IndicatorRect();

    QStyleOptionButton box = option;
    box.rect = indicator;
    painter.drawPrimitive(QStyle::PE_IndicatorCheckBox, box);

    const int spacing = style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, &option, this);
    QRect textRect = rect();
    // QRect::right is the last column inside the rectangle, so a box over columns 0 to 15 with
    // spacing 6 puts the text at 22.
    textRect.setLeft(indicator.right() + 1 + spacing);
    const int flags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap;
    painter.drawItemText(textRect, flags, palette(), isEnabled(), text(), QPalette::WindowText);

    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        // Measured with the same rectangle and flags as the drawing, so the frame encloses the
        // lines as they wrapped.
        focus.rect = painter.fontMetrics().boundingRect(textRect, flags, text()).adjusted(-1, 0, 1, 0);
        painter.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
    }
}

// A click anywhere in the widget toggles it, the wrapped lines included.
bool TWrapCheckBox::hitButton(const QPoint& Pos) const { return rect().contains(Pos); }
