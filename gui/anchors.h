// Places a container's children where the form's layout puts them
// (form/layout.h) and keeps them there when the container is resized.
#pragma once

#include <QObject>
#include <vector>

#include "form/controls.h"

class QWidget;

class TAnchorLayout : public QObject {
public:
    explicit TAnchorLayout(QWidget* Container);

    // Puts Child where Desc's control stands and keeps it there.
    void Place(QWidget* Child, const TControlDesc& Desc);
    // Lays the children out for the container's current size.
    void Apply();

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    struct TItem {
        QWidget* Child;
        const TControlDesc* Desc;
    };
    void Put(const TItem& Item) const;

    QWidget* container_;
    std::vector<TItem> items_;
};
