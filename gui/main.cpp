// Tramlo's window.
#include "gui/application.h"
#include "gui/main_window.h"

int main(int argc, char** argv) {
    TApplication app(argc, argv);
    SetApplicationTitle();
    TfrmMain frmMain;
    frmMain.show();
    return app.exec();
}
