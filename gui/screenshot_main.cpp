// tramlo-screenshots: renders each page of the main window to a PNG file,
// without a display.
//
//   tramlo-screenshots [folder]     (default: docs/screenshots)
#include <QDir>
#include <QFile>
#include <QTabWidget>
#include <QTemporaryDir>
#include <cstdio>

#include "gui/application.h"
#include "gui/main_window.h"

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    TApplication app(argc, argv);
    SetApplicationTitle();
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("docs/screenshots");
    if (!QDir().mkpath(folder)) {
        std::fprintf(stderr, "tramlo-screenshots: cannot create %s\n", qPrintable(folder));
        return 1;
    }

    // The program in /usr/local/bin, both folders there, whoever renders
    // it: the settings name them (an installed program without settings
    // would start at the home folder of the one who renders).
    QTemporaryDir settingsDir;
    TWindowOptions options;
    options.ExeDir = "/usr/local/bin/";
    options.IniPath = (settingsDir.path() + QStringLiteral("/tramlo.ini")).toStdString();
    QFile ini(QString::fromStdString(options.IniPath));
    if (!ini.open(QIODevice::WriteOnly) ||
        ini.write("[paths]\r\njimm=\"/usr/local/bin/\"\r\nqip=/usr/local/bin/\r\n") < 0 || !ini.flush()) {
        std::fprintf(stderr, "tramlo-screenshots: cannot write its settings\n");
        return 1;
    }
    ini.close();
    TfrmMain window(options);
    window.show();
    QCoreApplication::processEvents();

    auto* pages = static_cast<QTabWidget*>(window.Widget(TControlId::pcMain));
    const char* const names[] = {"main-log.png", "main-options.png", "main-viewer.png"};
    int failed = 0;
    for (int page = 0; page < pages->count(); ++page) {
        pages->setCurrentIndex(page);
        QCoreApplication::processEvents();
        const QString file = QDir(folder).filePath(QString::fromLatin1(names[page]));
        if (window.grab().save(file))
            std::printf("%s\n", qPrintable(file));
        else {
            std::fprintf(stderr, "tramlo-screenshots: cannot write %s\n", qPrintable(file));
            ++failed;
        }
    }
    return failed ? 1 : 0;
}
