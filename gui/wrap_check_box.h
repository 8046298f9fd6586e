// A check box whose caption wraps onto several lines within its width, the
// box and the text centred vertically.
#pragma once

#include <QCheckBox>

class TWrapCheckBox : public QCheckBox {
public:
    using QCheckBox::QCheckBox;

protected:
    void paintEvent(QPaintEvent* Event) override;
    bool hitButton(const QPoint& Pos) const override;

private:
    QRect IndicatorRect() const;
};
