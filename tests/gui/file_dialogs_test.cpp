// The platform's dialogs as the window opens them: filters, selection mode,
// start folder and title.
#include <QApplication>
#include <QFileDialog>
#include <QFileSystemModel>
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
        QCOMPARE(filters,
                 (QStringList{"All (*.rms hist*.crms mip_hist_*.txt jimm_hist_*.txt *.d hist_*.txt J[[]i[]]mm_hist_*.txt)",
                              "Motorola RMS (*.rms)", "Virtual Corelet RMS (hist*.crms)",
                              "Sm@peR for Java Text File (smaper_hist_*.txt)", "Jimm multi Text File (hist_*.txt)",
                              "J[i]mm Text File (J[[]i[]]mm_hist_*.txt)", "MIP Text File (mip_hist_*.txt)",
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
        QCOMPARE(filters, (QStringList{"All (*.rms hist*.crms mip_hist_*.txt jimm_hist_*.txt *.d *.txt hist_*.txt "
                                       "J[[]i[]]mm_hist_*.txt)",
                                       "Motorola RMS (*.rms)", "Virtual Corelet RMS (hist*.crms)",
                                       "Sm@peR for Java Text File (smaper_hist_*.txt)", "Jimm multi Text File (hist_*.txt)",
                                       "J[i]mm Text File (J[[]i[]]mm_hist_*.txt)", "MIP Text File (mip_hist_*.txt)",
                                       "Jimm Text File (jimm_hist_*.txt)", "SE RMS (*.d)", "QIP 2005 History (*.txt)",
                                       "Any file (*)"}));
        QCOMPARE(mode, QFileDialog::ExistingFile);
    }

    // What the dialog lists under a filter: Qt reads "[...]" in a mask as a
    // set of characters, so the literal brackets of J[i]mm's names must be
    // written as sets.
    void filtersListTheLaterJimmExports_data() {
        QTest::addColumn<bool>("viewer");
        QTest::addColumn<int>("filter");
        QTest::addColumn<QStringList>("listed");
        const QStringList all{"J[i]mm_hist_123456789.txt", "Jimm_hist_2.txt", "a.rms", "hist_ivan%jabber.ru_1312_1.txt"};
        QTest::newRow("sources: All") << false << 0 << all;
        QTest::newRow("sources: Jimm multi") << false << 4 << QStringList{"hist_ivan%jabber.ru_1312_1.txt"};
        QTest::newRow("sources: J[i]mm") << false << 5 << QStringList{"J[i]mm_hist_123456789.txt"};
        QTest::newRow("viewer: All") << true << 0
                                     << QStringList{"J[i]mm_hist_123456789.txt", "Jimm_hist_2.txt", "Jxmm_hist_3.txt",
                                                    "a.rms", "hist_ivan%jabber.ru_1312_1.txt", "notes.txt"};
        QTest::newRow("viewer: Jimm multi") << true << 4 << QStringList{"hist_ivan%jabber.ru_1312_1.txt"};
        QTest::newRow("viewer: J[i]mm") << true << 5 << QStringList{"J[i]mm_hist_123456789.txt"};
    }
    void filtersListTheLaterJimmExports() {
        QFETCH(bool, viewer);
        QFETCH(int, filter);
        QFETCH(QStringList, listed);
        TempDir dir;
        for (const char* name : {"J[i]mm_hist_123456789.txt", "Jimm_hist_2.txt", "Jxmm_hist_3.txt",
                                 "hist_ivan%jabber.ru_1312_1.txt", "a.rms", "notes.txt"})
            dir.Write(name, "x");
        const QString folder = Q(dir.path());
        QStringList shown;
        WhenDialogOpens([&](QFileDialog* dialog) {
            auto* model = dialog->findChild<QFileSystemModel*>();
            QVERIFY(model);
            dialog->selectNameFilter(dialog->nameFilters().at(filter));
            dialog->setDirectory(folder);
            auto names = [&] {
                QStringList out;
                const QModelIndex parent = model->index(folder);
                for (int row = 0; row < model->rowCount(parent); ++row)
                    out << model->fileName(model->index(row, 0, parent));
                out.sort();
                return out;
            };
            // The model loads and filters in the background.
            [[maybe_unused]] const bool settled = QTest::qWaitFor([&] { return names() == listed; }, 5000);
            QTest::qWait(100);
            shown = names();
            dialog->reject();
        });
        if (viewer)
            TSystemFileDialogs().OpenViewerFile(nullptr);
        else
            TSystemFileDialogs().OpenSourceFiles(nullptr);
        QCOMPARE(shown, listed);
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
