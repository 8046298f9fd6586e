// The platform's dialogs as the window opens them: filters, selection mode,
// start folder and title.
#include <QApplication>
#include <QFileDialog>
#include <QTest>
#include <QTimer>
#include <functional>

#include "gui/file_dialogs.h"
#include "support/temp_dir.h"

namespace {

// Runs Inspect on the file dialog as soon as it is open and modal.
void WhenDialogOpens(std::function<void(QFileDialog*)> Inspect) {
    auto* timer = new QTimer;
    QObject::connect(timer, &QTimer::timeout, [timer, Inspect] {
        if (auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
            timer->stop();
            timer->deleteLater();
            Inspect(dialog);
        }
    });
    timer->start(10);
}

QString Q(const std::string& Utf8) { return QString::fromStdString(Utf8); }

}  // namespace

class FileDialogsTest : public QObject {
    Q_OBJECT

private slots:
    void sourceDialogOffersTheSourceKindsAndSeveralFiles() {
        TempDir dir;
        dir.Write("a.rms", "x");
        dir.Write("hist1.crms", "x");
        QStringList filters;
        QString start;
        QFileDialog::FileMode mode = QFileDialog::AnyFile;
        WhenDialogOpens([&](QFileDialog* dialog) {
            filters = dialog->nameFilters();
            mode = dialog->fileMode();
            start = dialog->directory().absolutePath();
            dialog->setDirectory(Q(dir.path()));
            dialog->selectFile(QStringLiteral("\"a.rms\" \"hist1.crms\""));
            static_cast<QDialog*>(dialog)->accept();  // as the OK button does
        });
        const QStringList chosen = TSystemFileDialogs().OpenSourceFiles(nullptr);
        QCOMPARE(filters, (QStringList{"All (*.rms hist*.crms mip_hist_*.txt jimm_hist_*.txt *.d)",
                                       "Motorola RMS (*.rms)", "Virtual Corelet RMS (hist*.crms)",
                                       "Sm@peR for Java Text File (smaper_hist_*.txt)", "MIP Text File (mip_hist_*.txt)",
                                       "Jimm Text File (jimm_hist_*.txt)", "SE RMS (*.d)", "Any file (*)"}));
        QCOMPARE(mode, QFileDialog::ExistingFiles);
        QCOMPARE(start, QStringLiteral("/"));
        QCOMPARE(chosen, (QStringList{Q(dir / "a.rms"), Q(dir / "hist1.crms")}));
    }

    void viewerDialogTakesOneFile() {
        QStringList filters;
        QFileDialog::FileMode mode = QFileDialog::AnyFile;
        WhenDialogOpens([&](QFileDialog* dialog) {
            filters = dialog->nameFilters();
            mode = dialog->fileMode();
            dialog->reject();
        });
        QCOMPARE(TSystemFileDialogs().OpenViewerFile(nullptr), QString());
        QCOMPARE(filters, (QStringList{"All (*.rms hist*.crms mip_hist_*.txt jimm_hist_*.txt *.d *.txt)",
                                       "Motorola RMS (*.rms)", "Virtual Corelet RMS (hist*.crms)",
                                       "Sm@peR for Java Text File (smaper_hist_*.txt)", "MIP Text File (mip_hist_*.txt)",
                                       "Jimm Text File (jimm_hist_*.txt)", "SE RMS (*.d)", "QIP 2005 History (*.txt)",
                                       "Any file (*)"}));
        QCOMPARE(mode, QFileDialog::ExistingFile);
    }

    void folderPickerShowsFoldersFromTheRoot_data() {
        QTest::addColumn<bool>("newFolderButton");
        QTest::newRow("source: no new-folder button") << false;
        QTest::newRow("output: with a new-folder button") << true;
    }
    void folderPickerShowsFoldersFromTheRoot() {
        QFETCH(bool, newFolderButton);
        TempDir dir;
        QString title, start;
        bool dirsOnly = false, readOnly = false;
        WhenDialogOpens([&](QFileDialog* dialog) {
            title = dialog->windowTitle();
            start = dialog->directory().absolutePath();
            dirsOnly = dialog->testOption(QFileDialog::ShowDirsOnly) && dialog->fileMode() == QFileDialog::Directory;
            readOnly = dialog->testOption(QFileDialog::ReadOnly);
            dialog->setDirectory(Q(dir.path()));
            static_cast<QDialog*>(dialog)->accept();  // as the OK button does
        });
        const QString chosen = TSystemFileDialogs().PickFolder(nullptr, QStringLiteral("Title:"), newFolderButton);
        QCOMPARE(title, QStringLiteral("Title:"));
        QCOMPARE(start, QStringLiteral("/"));
        QVERIFY(dirsOnly);
        QCOMPARE(readOnly, !newFolderButton);
        QCOMPARE(chosen, Q(dir.path()));

        WhenDialogOpens([](QFileDialog* dialog) { dialog->reject(); });
        QCOMPARE(TSystemFileDialogs().PickFolder(nullptr, QStringLiteral("Title:"), newFolderButton), QString());
    }
};

QTEST_MAIN(FileDialogsTest)
#include "file_dialogs_test.moc"
