// Places a container's children at their design geometry and keeps them
// there by their anchors when the container is resized: an edge that is
// anchored keeps its distance to the same edge of the container.
#pragma once

#include <QObject>
#include <QRect>
#include <QSize>
#include <vector>

#include "form/anchors.h"

class QWidget;

QRect ToQRect(const TPlace& Place);

class TAnchorLayout : public QObject {
public:
    // DesignSize: the container's client size that the design places refer to.
    TAnchorLayout(QWidget* Container, QSize DesignSize);

    // Puts Child at Design (left, top, width, height at the design size)
    // and keeps it there by Anchors.
    void Place(QWidget* Child, QRect Design, unsigned Anchors = akDefault);
    // Child fills the whole container.
    void Fill(QWidget* Child);
    // Lays the children out for the container's current size.
    void Apply();

    // Where a control placed at Design goes when the container is Size.
    static QRect Anchored(QRect Design, unsigned Anchors, QSize DesignSize, QSize Size);

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    struct TItem {
        QWidget* Child;
        QRect Design;
        unsigned Anchors;
        bool Fill;
    };
    QWidget* container_;
    QSize designSize_;
    std::vector<TItem> items_;
};
