// The application object: Qt's, plus one handler for exceptions that escape
// an event handler (Qt itself must never see one).
#pragma once

#include <QApplication>
#include <exception>
#include <functional>

using TExceptionHandler = std::function<void(const std::exception& E)>;

class TApplication : public QApplication {
public:
    // Also loads Qt's own Russian texts (LoadQtTranslation).
    TApplication(int& argc, char** argv);

    // The handler that receives every exception escaping an event; the main
    // window installs its WriteException here. Without one the exception is
    // dropped.
    void SetExceptionHandler(const void* Owner, TExceptionHandler Handler) {
        owner_ = Owner;
        handler_ = std::move(Handler);
    }
    // Removes the handler when Owner installed it.
    void ClearExceptionHandler(const void* Owner) {
        if (owner_ == Owner) SetExceptionHandler(nullptr, {});
    }
    bool notify(QObject* Receiver, QEvent* Event) override;

    // The running application object when it is a TApplication.
    static TApplication* Instance();

private:
    const void* owner_ = nullptr;
    TExceptionHandler handler_;
};

// Sets the application's name, its version and its title "Tramlo " and the
// version, which are the project's.
void SetApplicationTitle();

// Loads Qt's own Russian translation (qtbase_ru) from the system's Qt
// translations folder, so that Qt's dialogs and context menus speak the
// window's language; false when the system has none.
bool LoadQtTranslation(QCoreApplication& App);
