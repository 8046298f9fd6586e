#include "gui/path_fields.h"

#include <QDir>
#include <QDropEvent>
#include <QFileInfo>
#include <QLineEdit>
#include <QMimeData>
#include <QUrl>

#include "gui/system_path.h"
#include "platform/files.h"

QString QuotedFileList(const QStringList& Files) {
    QString text;
    for (const QString& file : Files) {
        if (!text.isEmpty()) text += QLatin1Char(' ');
        text += QLatin1Char('"') + file + QLatin1Char('"');
    }
    return text;
}

QString FolderFieldText(const QString& Path) {
    const std::string path = ToPath(Path);
    if (Path.isEmpty() || !DirectoryExists(path)) return {};
    return FromPath(IncludeTrailingPathDelimiter(path));
}

QString DialogStartFolder(const QString& FieldText) {
    QString path = FieldText;
    if (path.startsWith(QLatin1Char('"'))) path = path.mid(1).section(QLatin1Char('"'), 0, 0);
    if (QDir::isAbsolutePath(path)) {
        for (QString at = QDir::cleanPath(path);;) {
            if (DirectoryExists(ToPath(at))) return at;
            const QString up = QFileInfo(at).path();
            if (up == at) break;
            at = up;
        }
    }
    return QDir::homePath();
}

QString DroppedFieldText(const QMimeData& Mime, TPathField Field) {
    const QList<QUrl> urls = Mime.urls();
    QStringList paths;
    for (const QUrl& url : urls) {
        if (!url.isLocalFile() || url.toLocalFile().isEmpty()) return {};
        paths << url.toLocalFile();
    }
    if (paths.size() == 1) {
        if (QString folder = FolderFieldText(paths.front()); !folder.isEmpty()) return folder;
    }
    if (Field != TPathField::Sources || paths.isEmpty()) return {};
    for (const QString& path : paths)
        if (!FileExists(ToPath(path))) return {};
    return QuotedFileList(paths);
}

namespace {

class TPathDropFilter : public QObject {
public:
    TPathDropFilter(QLineEdit* Field, TPathField Kind) : QObject(Field), field_(Field), kind_(Kind) {}

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override {
        const QEvent::Type type = Event->type();
        if (Watched != field_ || (type != QEvent::DragEnter && type != QEvent::DragMove && type != QEvent::Drop))
            return QObject::eventFilter(Watched, Event);
        auto* drop = static_cast<QDropEvent*>(Event);
        const QString text = drop->mimeData() ? DroppedFieldText(*drop->mimeData(), kind_) : QString();
        if (text.isEmpty()) {
            drop->ignore();
            return true;
        }
        // The paths are only read: a copy is all that the drop does.
        if (drop->possibleActions() & Qt::CopyAction) {
            drop->setDropAction(Qt::CopyAction);
            drop->accept();
        } else {
            drop->acceptProposedAction();
        }
        if (type == QEvent::Drop) field_->setText(text);
        return true;
    }

private:
    QLineEdit* field_;
    TPathField kind_;
};

}  // namespace

void AcceptPathDrops(QLineEdit* Field, TPathField Kind) {
    Field->setAcceptDrops(true);
    Field->installEventFilter(new TPathDropFilter(Field, Kind));
}
