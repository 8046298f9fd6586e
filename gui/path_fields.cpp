/*
 * Turns file drops on a line edit into a list of paths for a callback. An event filter on the
 * field sees the drag events before the field does, extracts the paths with DroppedPaths and lets
 * the callback decide. The callback is asked repeatedly during a drag and once more at the drop.
 */
#include "gui/path_fields.h"

#include <QDir>
#include <QDropEvent>
#include <QFileInfo>
#include <QLineEdit>
#include <QMimeData>
#include <QUrl>

#include "gui/system_path.h"
#include "platform/files.h"

std::vector<std::string> DroppedPaths(const QMimeData& Mime) {
    std::vector<std::string> paths;
    for (const QUrl& url : Mime.urls()) {
        // One URL that is not a local file voids the whole list, so a mixed drop is never taken in
        // part.
        if (!url.isLocalFile() || url.toLocalFile().isEmpty()) return {};
        paths.push_back(ToPath(url.toLocalFile()));
    }
    return paths;
}

namespace {

class TPathDropFilter : public QObject {
public:
    TPathDropFilter(QLineEdit* Field, TPathDrop Take) : QObject(Field), field_(Field), take_(std::move(Take)) {}

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override {
        const QEvent::Type type = Event->type();
        if (Watched != field_ || (type != QEvent::DragEnter && type != QEvent::DragMove && type != QEvent::Drop))
            return QObject::eventFilter(Watched, Event);
        // The drag enter and drag move events derive from QDropEvent, so one cast serves all three
        // types.
        auto* drop = static_cast<QDropEvent*>(Event);
        const std::vector<std::string> paths = drop->mimeData() ? DroppedPaths(*drop->mimeData()) : std::vector<std::string>();
        if (!take_(paths, type != QEvent::Drop)) {
            drop->ignore();
            // True ends the handling here; otherwise the line edit would go on to insert dropped
            // text itself.
            return true;
        }
        // The paths are only read: a copy is all that the drop does.
        if (drop->possibleActions() & Qt::CopyAction) {
            drop->setDropAction(Qt::CopyAction);
            drop->accept();
        } else {
            drop->acceptProposedAction();
        }
        return true;
    }

private:
    QLineEdit* field_;
    TPathDrop take_;
};

}  // namespace

void AcceptPathDrops(QLineEdit* Field, TPathDrop Take) {
    Field->setAcceptDrops(true);
    // The filter is a child of Field and is deleted with it.
    Field->installEventFilter(new TPathDropFilter(Field, std::move(Take)));
}
