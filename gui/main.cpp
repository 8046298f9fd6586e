// Tramlo's window.
#include <QApplication>
#include <QLabel>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("Tramlo 1.4.1");
    QLabel label("Tramlo 1.4.1: the main window is not built yet.");
    label.setWindowTitle("Tramlo 1.4.1");
    label.resize(420, 80);
    label.show();
    return app.exec();
}
