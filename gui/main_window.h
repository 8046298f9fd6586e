// TfrmMain: the program's one window. It holds the fields of a conversion,
// the options, the log and the viewer page, and owns the history store.
#pragma once

#include <QString>
#include <QUrl>
#include <QWidget>
#include <exception>
#include <functional>
#include <memory>
#include <string>

#include "core/history.h"
#include "form/main_form.h"
#include "gui/file_dialogs.h"
#include "gui/path_fields.h"
#include "platform/datetime.h"

class QAction;
class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTextEdit;
class QToolButton;
class TAnchorLayout;


// What the window takes from outside; every member has a working default.
struct TWindowOptions {
    // The executable's folder, the system's name with its trailing separator (default:
    // the application's folder). The folder fields default to it.
    std::string ExeDir;
    // The settings file (default: SettingsPath(ExeDir)).
    std::string IniPath;
    // The clock of the log's stamps (default: the system's local time).
    TClock Clock;
    // The file dialogs and folder pickers (default: the platform's).
    std::shared_ptr<TFileDialogs> Dialogs;
    // Opens a web address (default: the system's browser).
    std::function<void(const QUrl&)> OpenUrl;
    // The error beep (default: the system's beep).
    std::function<void()> Beep;
    // Called on a conversion run's own thread before it begins its work
    // (default: nothing; tests hold a run here).
    std::function<void()> RunThreadStart;
};

class TfrmMain : public QWidget, private TFormWindow {
public:
    // Creates the window and runs FormCreate: installs the exception
    // handler, reads the settings and creates the history store.
    explicit TfrmMain(TWindowOptions Options = {}, QWidget* Parent = nullptr);
    ~TfrmMain() override;

    // Appends one log entry (ANSI); stamped entries begin with the time.
    void ToLog(const std::string& Text, bool Stamp);
    // Reports an exception that ended an event handler and puts the window
    // back into its idle state.
    void WriteException(const std::exception& E);

    // Event handlers, as the controls call them.
    void btnConvertClick();
    void btnJPathClick();
    void miFilesClick();
    void miPathClick();
    void btnQPathClick();
    void btnViewerClick();
    void btnXuClick();
    void lbUrl1Click();
    void lbUrl2Click();
    void FormResize();

    int XuClicks() const { return form_->XuClicks(); }
    // The window's store: the viewer's, and the settings that runs hand back.
    THistory& History() { return form_->History(); }
    // A conversion run has passed its checks and has not yet ended (its
    // files are converted on a thread of their own).
    bool Running() const { return form_->Running(); }
    // The viewer is reading a file (on a thread of its own).
    bool Viewing() const;
    const std::string& IniPath() const { return form_->IniPath(); }

    // rgFileExists: the chosen item, -1 when none.
    int FileExistsIndex() const override;
    void SetFileExistsIndex(int Index) override;

    // The window's design client size and its smallest client size.
    static QSize DesignSize();

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override;
    void closeEvent(QCloseEvent* Event) override;
    void keyPressEvent(QKeyEvent* Event) override;
    void resizeEvent(QResizeEvent* Event) override;

private:
    // Runs one event handler; an exception that escapes it goes to
    // WriteException and never reaches Qt.
    void Guard(const std::function<void()>& Handler) { form_->Guard(Handler); }
    void CreateControls();
    void CreateGroupControls();
    void CreatePageControls();
    void SetTabOrder();
    // What a path field takes when paths are dropped onto it.
    TPathDrop PathDrop(TPathField Field);
    QLineEdit* Edit(TFormEdit Edit) const;
    QCheckBox* Check(TFormCheck Check) const;
    // Asks the folder picker for Field, opening where the field points.
    QString PickFolderFor(QLineEdit* Field, const char* Title, bool NewFolderButton);
    // Puts the next pieces of viewerText_ into the viewer's text area, for a
    // slice of time, and asks for another turn while text remains.
    void FeedViewer();

    // TFormWindow: the form's fields and what the form drives in the window,
    // all on the window's thread.
    std::string EditText(TFormEdit Edit) const override;
    void SetEditText(TFormEdit Edit, const std::string& Text) override;
    bool Checked(TFormCheck Check) const override;
    void SetChecked(TFormCheck Check, bool On) override;
    void ShowLogPage() override;
    std::string FirstLogLine() override;
    void ClearLog() override;
    void AppendLog(const std::string& Entry, bool LogIsEmpty) override;
    void SetViewerText(const std::string& Text) override;
    void ShowLinks(const TLink& Forum, const TLink& Site) override;
    void OpenUrl(const std::string& Url) override;
    void Beep() override;
    void CloseWindow() override;
    void WakeForRun() override;
    void FocusField(TRunField Field) override;
    void SetConvertEnabled(bool Enabled) override;
    void SetProgressMax(int Max) override;
    void SetProgressPosition(int Position) override;
    void ProcessEvents() override;

    TWindowOptions options_;
    std::unique_ptr<TMainForm> form_;
    bool delivering_ = false;       // the form is delivering what a run reported
    bool convertHadFocus_ = false;  // btnConvert gave up the focus when the run disabled it
    QString viewerFile_;  // the file the viewer was last given
    // The view text still going into the viewer's text area, from viewerFed_ on.
    std::string viewerText_;  // ANSI
    qsizetype viewerFed_ = -1;  // -1: nothing is going in

    TAnchorLayout* anchors_ = nullptr;
    TAnchorLayout* inAnchors_ = nullptr;
    TAnchorLayout* outAnchors_ = nullptr;

    QLabel* lbUrl1 = nullptr;
    QLabel* lbUrl2 = nullptr;
    QLabel* lbQIP = nullptr;
    QLabel* lbStatus = nullptr;
    QPushButton* btnConvert = nullptr;
    QProgressBar* pbConv = nullptr;
    QGroupBox* gbHistIn = nullptr;
    QGroupBox* gbHistOut = nullptr;
    QTabWidget* pcMain = nullptr;

    QToolButton* sbInHist = nullptr;
    QLabel* lbInNick = nullptr;
    QLineEdit* edHistIn = nullptr;
    QCheckBox* cbSubDirs = nullptr;
    QLineEdit* edInNick = nullptr;

    QToolButton* sbHistOut = nullptr;
    QLabel* lbNick = nullptr;
    QLineEdit* edHistOut = nullptr;
    QRadioButton* rbQIP = nullptr;
    QLineEdit* edNick = nullptr;
    QCheckBox* cbOptNick = nullptr;

    QWidget* tsLog = nullptr;
    QWidget* tsOptions = nullptr;
    QWidget* tsViewer = nullptr;
    QTextEdit* memoLog = nullptr;
    QPushButton* btnXu = nullptr;
    QGroupBox* rgFileExists = nullptr;
    QButtonGroup* rgFileExistsItems = nullptr;
    QCheckBox* cbGenSec = nullptr;
    QCheckBox* cbBackUp = nullptr;
    QCheckBox* cbSkipDups = nullptr;
    QLabel* lblMesCount = nullptr;
    QPlainTextEdit* memoViewer = nullptr;
    QPushButton* btnViewer = nullptr;
    QLineEdit* edMesCount = nullptr;

    QMenu* pmJPath = nullptr;
    QAction* miFiles = nullptr;
    QAction* miPath = nullptr;
};
