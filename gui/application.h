// The application object: Qt's, plus one handler for exceptions that escape
// an event handler (Qt itself must never see one).
#pragma once

#include <QApplication>
#include <exception>
#include <functional>

using TExceptionHandler = std::function<void(const std::exception& E)>;

class TApplication : public QApplication {
public:
    // Also makes Qt's own texts Russian (LoadQtTranslation).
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

// Makes Qt's own texts speak the window's language: loads Qt's Russian
// translation (qtbase_ru) from the system's Qt translations folder, adds the
// few texts of the file dialogs that it lacks (the type of a folder, a drive,
// a link), and makes Russian the default locale, which the dialogs' dates and
// the descriptions of file types follow. False when the system has no
// translation.
bool LoadQtTranslation(QCoreApplication& App);
