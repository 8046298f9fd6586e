/*
 * Draws the icon with vector shapes once for each size, so that small sizes are not shrunk from a
 * large picture.
 */
#include "gui/app_icon.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace {

// Drawn on a 64 x 64 grid: a blue tile, a white speech bubble and an arrow.
QPixmap DrawIcon(int size) {
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // All coordinates below are in grid units: at size 16 the scale is 0.25 and the 60-unit tile
    // is 15 pixels wide.
    p.scale(size / 64.0, size / 64.0);

    QLinearGradient tile(0, 0, 0, 64);
    tile.setColorAt(0, QColor(0x4a, 0x7f, 0xc9));
    tile.setColorAt(1, QColor(0x2a, 0x4f, 0x8f));
    // No outline, for the tile and for the shapes after it.
    p.setPen(Qt::NoPen);
    p.setBrush(tile);
    p.drawRoundedRect(QRectF(2, 2, 60, 60), 12, 12);

    QPainterPath bubble;
    bubble.addRoundedRect(QRectF(10, 12, 44, 30), 8, 8);
    QPainterPath tail;
    tail.moveTo(18, 40);
    tail.lineTo(16, 52);
    tail.lineTo(30, 40);
    tail.closeSubpath();
    p.setBrush(Qt::white);
    // The tail starts at y 40, inside the bubble that ends at 42. Uniting them gives one outline;
    // as subpaths of one path, the default odd-even fill would leave the overlap empty.
    p.drawPath(bubble.united(tail));

    QPainterPath arrow;
    // The shaft runs from y 24 to 30 and the head widens to 18 and 36, both centred on the tip at
    // y 27.
    arrow.moveTo(19, 24);
    arrow.lineTo(33, 24);
    arrow.lineTo(33, 18);
    arrow.lineTo(45, 27);
    arrow.lineTo(33, 36);
    arrow.lineTo(33, 30);
    arrow.lineTo(19, 30);
    arrow.closeSubpath();
    p.setBrush(QColor(0x2a, 0x4f, 0x8f));
    p.drawPath(arrow);
    return pixmap;
}

}  // namespace

QIcon AppIcon() {
    QIcon icon;
    for (int size : {16, 24, 32, 48, 64, 128}) icon.addPixmap(DrawIcon(size));
    return icon;
}
