/*
 * Keeps each child with its control's description and works out its geometry afresh from the
 * container's current size, when it is placed and again on each resize.
 */
#include "gui/anchors.h"

#include <QEvent>
#include <QWidget>

#include "form/layout.h"

TAnchorLayout::TAnchorLayout(QWidget* Container) : QObject(Container), container_(Container) {
    Container->installEventFilter(this);
}

void TAnchorLayout::Place(QWidget* Child, const TControlDesc& Desc) {
    // Only the address of Desc is kept, so the description must outlive this object.
    items_.push_back({Child, &Desc});
    Put(items_.back());
}

void TAnchorLayout::Put(const TItem& Item) const {
    const TPlace place = ControlPlace(*Item.Desc, {container_->width(), container_->height()});
    Item.Child->setGeometry(place.Left, place.Top, place.Width, place.Height);
}

void TAnchorLayout::Apply() {
    for (const TItem& item : items_) Put(item);
}

bool TAnchorLayout::eventFilter(QObject* Watched, QEvent* Event) {
    if (Watched == container_ && Event->type() == QEvent::Resize) Apply();
    // False lets the container still handle the event itself.
    return false;
}
