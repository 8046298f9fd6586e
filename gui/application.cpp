#include "gui/application.h"

#include <QLibraryInfo>
#include <QTranslator>
#include <stdexcept>

TApplication::TApplication(int& argc, char** argv) : QApplication(argc, argv) { LoadQtTranslation(*this); }

bool LoadQtTranslation(QCoreApplication& App) {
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
