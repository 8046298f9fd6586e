#include "gui/anchors.h"

#include <QEvent>
#include <QWidget>

TAnchorLayout::TAnchorLayout(QWidget* Container, QSize DesignSize)
    : QObject(Container), container_(Container), designSize_(DesignSize) {
    Container->installEventFilter(this);
}

void TAnchorLayout::Place(QWidget* Child, QRect Design, unsigned Anchors) {
    items_.push_back({Child, Design, Anchors, false});
    Child->setGeometry(Anchored(Design, Anchors, designSize_, container_->size()));
}

void TAnchorLayout::Fill(QWidget* Child) {
    items_.push_back({Child, QRect(QPoint(0, 0), designSize_), akAll, true});
    Child->setGeometry(container_->rect());
}

void TAnchorLayout::Apply() {
    const QSize size = container_->size();
    for (const TItem& item : items_)
        item.Child->setGeometry(item.Fill ? QRect(QPoint(0, 0), size)
                                          : Anchored(item.Design, item.Anchors, designSize_, size));
}

QRect ToQRect(const TPlace& Place) { return QRect(Place.Left, Place.Top, Place.Width, Place.Height); }

QRect TAnchorLayout::Anchored(QRect Design, unsigned Anchors, QSize DesignSize, QSize Size) {
    return ToQRect(::Anchored({Design.x(), Design.y(), Design.width(), Design.height()}, Anchors,
                              {DesignSize.width(), DesignSize.height()}, {Size.width(), Size.height()}));
}

bool TAnchorLayout::eventFilter(QObject* Watched, QEvent* Event) {
    if (Watched == container_ && Event->type() == QEvent::Resize) Apply();
    return false;
}
