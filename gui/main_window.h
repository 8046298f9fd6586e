// TfrmMain: the program's one window, drawn with Qt. It builds its controls
// by walking the form's description and hands their events to the form
// (form/main_form.h), which decides what they do.
#pragma once

#include <QString>
#include <QWidget>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "form/main_form.h"
#include "form/window.h"
#include "gui/desktop.h"
#include "gui/widget_control.h"
#include "platform/datetime.h"

class QButtonGroup;
class QMenu;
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
    // The file dialogs, folder pickers, beep and browser (default: Qt's
    // dialogs, the system's beep and browser).
    std::shared_ptr<TDesktop> Desktop;
    // Called on a conversion run's own thread before it begins its work
    // (default: nothing; tests hold a run here).
    std::function<void()> RunThreadStart;
};

class TfrmMain : public QWidget, private TWindow {
public:
    // Creates the window from the form's description and runs FormCreate.
    explicit TfrmMain(TWindowOptions Options = {}, QWidget* Parent = nullptr);
    ~TfrmMain() override;

    TMainForm& Form() { return *form_; }
    // The widget of a control of the form.
    QWidget* Widget(TControlId Id) const;

    // The window's design client size and its smallest client size.
    static QSize DesignSize();

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override;
    void closeEvent(QCloseEvent* Event) override;
    void keyPressEvent(QKeyEvent* Event) override;

private:
    // Builds the window and its controls, each container before its
    // children, then the tab order and the popup menu.
    void Build();
    QWidget* Create(const TControlDesc& Desc);
    const TControlDesc* DescOf(const QObject* Object) const;

    // TWindow: the controls, the popup menu, the thread's wake-up, closing.
    TWindowControl& Control(TControlId Id) const override { return *controls_.at(Id); }
    TControlId Focus() const override;
    void PopupMenu(TControlId Menu, TPoint At) override;
    void Wake() override;
    void Close() override;

    TWindowOptions options_;
    std::unique_ptr<TMainForm> form_;
    bool delivering_ = false;  // the form is delivering what a run reported
    std::map<TControlId, TAnchorLayout*> containers_;  // the layouts of the window, the groups and the pages
    std::map<TControlId, QButtonGroup*> radioGroups_;
    std::map<TControlId, std::unique_ptr<TWidgetControl>> controls_;  // and frmMain
    QMenu* menu_ = nullptr;  // pmJPath
};
