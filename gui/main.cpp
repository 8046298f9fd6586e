// Tramlo's window.
#include "gui/application.h"
#include "gui/main_window.h"
#include "platform/files.h"

int main(int argc, char** argv) {
    // A write beyond the file-size limit fails and is logged like a full disk.
    IgnoreFileSizeSignal();
    TApplication app(argc, argv);
    SetApplicationTitle();
    TfrmMain frmMain;
    frmMain.show();
    return app.exec();
}
