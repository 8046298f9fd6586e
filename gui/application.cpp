#include "gui/application.h"

#include <stdexcept>

TApplication::TApplication(int& argc, char** argv) : QApplication(argc, argv) {}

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
    QCoreApplication::setApplicationVersion(QStringLiteral("1.4.1"));
    QGuiApplication::setApplicationDisplayName(QStringLiteral("Tramlo 1.4.1"));
    // The desktop entry's name without ".desktop", so that the desktop finds
    // the entry (and its icon) for the window.
    QGuiApplication::setDesktopFileName(QStringLiteral(TRAMLO_APP_ID));
}
