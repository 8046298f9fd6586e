#include "gui/application.h"

#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <cstring>
#include <stdexcept>

TApplication::TApplication(int& argc, char** argv) : QApplication(argc, argv) { LoadQtTranslation(*this); }

namespace {

// Texts of Qt's file dialogs that its Russian translation lacks: the types
// that its file icon provider gives folders, drives and links.
class TQtGapsTranslator : public QTranslator {
public:
    using QTranslator::QTranslator;
    bool isEmpty() const override { return false; }
    QString translate(const char* Context, const char* Source, const char* Disambiguation,
                      int N) const override {
        (void)Disambiguation;
        (void)N;
        if (!Context || !Source || std::strcmp(Context, "QAbstractFileIconProvider") != 0) return {};
        static const char* const kTexts[][2] = {
            {"Folder", "Папка"}, {"Drive", "Диск"}, {"Shortcut", "Ярлык"}, {"Unknown", "Неизвестный"}};
        for (const auto& text : kTexts)
            if (std::strcmp(Source, text[0]) == 0) return QString::fromUtf8(text[1]);
        return {};
    }
};

}  // namespace

bool LoadQtTranslation(QCoreApplication& App) {
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    QCoreApplication::installTranslator(new TQtGapsTranslator(&App));
    auto* translator = new QTranslator(&App);
    if (!translator->load(QStringLiteral("qtbase_ru"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    return QCoreApplication::installTranslator(translator);
}

bool TApplication::notify(QObject* Receiver, QEvent* Event) {
    try {
        return QApplication::notify(Receiver, Event);
    } catch (const std::exception& E) {
        if (handler_) {
            try {
                handler_(E);
            } catch (...) {
            }
        }
    } catch (...) {
        if (handler_) {
            try {
                handler_(std::runtime_error("Unknown exception"));
            } catch (...) {
            }
        }
    }
    return false;
}

TApplication* TApplication::Instance() {
    return dynamic_cast<TApplication*>(QCoreApplication::instance());
}

void SetApplicationTitle() {
    QCoreApplication::setApplicationName(QStringLiteral("Tramlo"));
    // The project's one version, as the build gives it.
    QCoreApplication::setApplicationVersion(QStringLiteral(TRAMLO_VERSION));
    QGuiApplication::setApplicationDisplayName(QStringLiteral("Tramlo " TRAMLO_VERSION));
    // The desktop entry's name without ".desktop", so that the desktop finds
    // the entry (and its icon) for the window.
    QGuiApplication::setDesktopFileName(QStringLiteral(TRAMLO_APP_ID));
}
