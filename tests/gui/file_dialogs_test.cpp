// The platform's dialogs as the window opens them: filters, selection mode,
// start folder and title.
#include <QAbstractProxyModel>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLibraryInfo>
#include <QRegularExpression>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <functional>

#include "gui/application.h"
#include "form/file_filters.h"
#include "gui/file_dialogs.h"
#include "gui/system_path.h"
#include "support/temp_dir.h"

namespace {

// Runs Inspect on the file dialog as soon as it is open and modal.
void WhenDialogOpens(std::function<void(QFileDialog*)> Inspect) {
    // The timer has no parent and frees itself with deleteLater once a dialog has been found. Call
    // this before opening the dialog: OpenFiles and PickFolder return after it has closed, so the
    // inspection has to run from inside the dialog's own event loop.
    auto* timer = new QTimer;
    QObject::connect(timer, &QTimer::timeout, [timer, Inspect] {
        if (auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
            // Stopped before Inspect runs, because an Inspect that waits with QTest::qWaitFor
            // processes events, and a timer still ticking every 10 ms would call Inspect again on
            // the same dialog.
            timer->stop();
            timer->deleteLater();
            Inspect(dialog);
        }
    });
    timer->start(10);
}

QString Q(const std::string& Utf8) { return QString::fromStdString(Utf8); }
QString U(const char* Utf8) { return QString::fromUtf8(Utf8); }

// The form's dialogs, opening in StartFolder.
TOpenFileDialog SourceDialog(const std::string& StartFolder) {
    return {"odJPath", SourceFileFilters(), true, StartFolder};
}
TOpenFileDialog ViewerDialog(const std::string& StartFolder) {
    return {"odViewer", ViewerFileFilters(), false, StartFolder};
}

// Chooses the dialog's filter entry Index as the user does, in its combo box.
void ChooseFilter(QFileDialog& Dialog, int Index) {
    // The name belongs to the combo box of Qt's own widget dialog. A QVERIFY that fails here
    // leaves only this helper; the calling lambda goes on.
    auto* combo = Dialog.findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
    QVERIFY(combo);
    // Setting the index from code does not emit activated or textActivated, which Qt sends for a
    // user's choice, so both are emitted by hand after the index has changed.
    combo->setCurrentIndex(Index);
    emit combo->activated(Index);
    emit combo->textActivated(combo->currentText());
}

}  // namespace

// Every dialog test arms WhenDialogOpens first, then makes the blocking call on
// TSystemFileDialogs. The lambda copies what it sees into locals and closes the dialog by accept
// or reject, without which the call would not return. The comparisons follow afterwards, because a
// QCOMPARE that fails inside the lambda would end only the lambda.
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
            // Several names go into the name field in quotes with spaces between them. Both files
            // were written first, since a dialog for existing files does not accept names that are
            // missing.
            dialog->selectFile(QStringLiteral("\"a.rms\" \"hist1.crms\""));
            // accept is protected in QFileDialog but public in QDialog; it is virtual, so the call
            // through the base still runs the file dialog's own version.
            static_cast<QDialog*>(dialog)->accept();  // as the OK button does
        });
        const QStringList chosen = TSystemFileDialogs().OpenFiles(nullptr, SourceDialog(dir.path()));
        // The order matters as well as the texts: filtersListWhatTheFolderSearchFinds picks
        // entries by position, such as 3 for Sm@peR, 5 for J[i]mm and 10 for any file.
        QCOMPARE(filters,
                 (QStringList{"All (*.rms hist*.crms jimm_hist_*.txt mip_hist_*.txt *.d smaper_hist_*.txt hist_*.txt "
                              "J[i]mm_hist_*.txt *.rsh idx *.idx *.rs run_by_class_storage_*.db)",
                              "Motorola RMS (*.rms)", "Virtual Corelet RMS (hist*.crms)",
                              "Sm@peR for Java Text File (smaper_hist_*.txt)", "Jimm multi Text File (hist_*.txt)",
                              "J[i]mm Text File (J[i]mm_hist_*.txt)", "MIP Text File (mip_hist_*.txt)",
                              "Jimm Text File (jimm_hist_*.txt)", "SE RMS (*.d)",
                              "J2ME Emulator RMS (*.rsh idx *.idx *.rs *.rms run_by_class_storage_*.db)",
                              "Any file (*)"}));
        QCOMPARE(mode, QFileDialog::ExistingFiles);
        QCOMPARE(start, Q(dir.path()));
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
        QCOMPARE(TSystemFileDialogs().OpenFiles(nullptr, ViewerDialog(ToPath(QDir::homePath()))), QStringList());
        // Against the source dialog's list, "All" gains *.txt and the QIP 2005 entry comes in at
        // position 10, which moves "Any file" from 10 to 11.
        QCOMPARE(filters, (QStringList{"All (*.rms hist*.crms jimm_hist_*.txt mip_hist_*.txt *.d smaper_hist_*.txt "
                                       "hist_*.txt J[i]mm_hist_*.txt *.rsh idx *.idx *.rs run_by_class_storage_*.db *.txt)",
                                       "Motorola RMS (*.rms)", "Virtual Corelet RMS (hist*.crms)",
                                       "Sm@peR for Java Text File (smaper_hist_*.txt)", "Jimm multi Text File (hist_*.txt)",
                                       "J[i]mm Text File (J[i]mm_hist_*.txt)", "MIP Text File (mip_hist_*.txt)",
                                       "Jimm Text File (jimm_hist_*.txt)", "SE RMS (*.d)",
                                       "J2ME Emulator RMS (*.rsh idx *.idx *.rs *.rms run_by_class_storage_*.db)",
                                       "QIP 2005 History (*.txt)", "Any file (*)"}));
        QCOMPARE(mode, QFileDialog::ExistingFile);
    }

    // What the dialog lists under the filter the user chooses: the masks are
    // the folder search's, so "All" lists every kind it finds and the
    // brackets of J[i]mm's names are plain characters.
    void filtersListWhatTheFolderSearchFinds_data() {
        QTest::addColumn<bool>("viewer");
        QTest::addColumn<int>("filter");
        QTest::addColumn<QStringList>("listed");
        // These ten names each fit a source mask. Letter case does not count, so A.RMS fits *.rms
        // and MIP_HIST_5.TXT fits mip_hist_*.txt.
        const QStringList sources{"A.RMS",          "HIST_IVAN%JABBER.RU_1312_1.TXT", "J[i]mm_hist_123456789.txt",
                                  "Jimm_hist_2.txt", "MIP_HIST_5.TXT",                 "hist1.crms",
                                  "phone.d",         "smaper_hist_4.txt",              "hist1.rsh",
                                  "idx"};
        QTest::newRow("sources: All") << false << 0 << sources;
        QTest::newRow("sources: Sm@peR") << false << 3 << QStringList{"smaper_hist_4.txt"};
        // The mask hist_*.txt has to fit from the start of the name, so smaper_hist_4.txt and
        // MIP_HIST_5.TXT stay out although they contain the same part.
        QTest::newRow("sources: Jimm multi") << false << 4 << QStringList{"HIST_IVAN%JABBER.RU_1312_1.TXT"};
        // Read as a wildcard set, [i] would fit Jimm_hist_2.txt and miss the name with brackets;
        // the expected list is the reverse.
        QTest::newRow("sources: J[i]mm") << false << 5 << QStringList{"J[i]mm_hist_123456789.txt"};
        QTest::newRow("sources: Any file") << false << 10 << (sources + QStringList{"Jxmm_hist_3.txt", "notes.txt", "x"});
        QTest::newRow("viewer: All") << true << 0 << (sources + QStringList{"Jxmm_hist_3.txt", "notes.txt"});
        QTest::newRow("viewer: J[i]mm") << true << 5 << QStringList{"J[i]mm_hist_123456789.txt"};
        QTest::newRow("viewer: QIP 2005") << true << 10
                                          << QStringList{"HIST_IVAN%JABBER.RU_1312_1.TXT", "J[i]mm_hist_123456789.txt",
                                                         "Jimm_hist_2.txt", "Jxmm_hist_3.txt", "MIP_HIST_5.TXT",
                                                         "notes.txt", "smaper_hist_4.txt"};
    }
    void filtersListWhatTheFolderSearchFinds() {
        QFETCH(bool, viewer);
        QFETCH(int, filter);
        QFETCH(QStringList, listed);
        TempDir dir;
        for (const char* name : {"J[i]mm_hist_123456789.txt", "Jimm_hist_2.txt", "Jxmm_hist_3.txt",
                                 "HIST_IVAN%JABBER.RU_1312_1.TXT", "A.RMS", "hist1.crms", "MIP_HIST_5.TXT", "phone.d",
                                 "smaper_hist_4.txt", "notes.txt", "x", "hist1.rsh", "idx"})
            dir.Write(name, "x");
        std::filesystem::create_directory(dir / "sub");
        // Folders stay listed under every filter.
        listed << "sub";
        listed.sort();
        const QString folder = Q(dir.path());
        QStringList shown, filters;
        WhenDialogOpens([&](QFileDialog* dialog) {
            filters = dialog->nameFilters();
            ChooseFilter(*dialog, filter);
            dialog->setDirectory(folder);
            // The file system model does the loading, and the proxy above it is what the dialog
            // shows. proxyModel returns null unless a proxy was set, so the check below also
            // proves that OpenFiles installed one.
            auto* files = dialog->findChild<QFileSystemModel*>();
            QAbstractItemModel* view = dialog->proxyModel();
            QVERIFY(files && view);
            auto names = [&] {
                QStringList out;
                const QModelIndex parent = dialog->proxyModel()->mapFromSource(files->index(folder));
                for (int row = 0; row < view->rowCount(parent); ++row)
                    out << view->index(row, 0, parent).data().toString();
                out.sort();
                return out;
            };
            // The model loads in the background.
            [[maybe_unused]] const bool settled = QTest::qWaitFor([&] { return names() == listed; }, 5000);
            // The list can match for a moment and then change as more entries arrive, so it is
            // read again after a short pause.
            QTest::qWait(100);
            shown = names();
            dialog->reject();
        });
        if (viewer)
            TSystemFileDialogs().OpenFiles(nullptr, ViewerDialog(dir.path()));
        else
            TSystemFileDialogs().OpenFiles(nullptr, SourceDialog(dir.path()));
        QVERIFY(!filters.isEmpty());
        // J[i]mm stands at position 5 in both dialogs, so one check serves either kind of row. The
        // brackets appear unescaped in the filter's text.
        QVERIFY(filters.at(5).startsWith(QLatin1String("J[i]mm Text File (J[i]mm_hist_*.txt)")));
        QCOMPARE(shown, listed);
    }

    // The detail view's column headers and the types it gives a folder and a
    // file are Russian, as the rest of the dialog (its dates follow the
    // system's own format).
    void detailColumnsAreRussian() {
        if (!QFile::exists(QLibraryInfo::path(QLibraryInfo::TranslationsPath) + QStringLiteral("/qtbase_ru.qm")))
            QSKIP("the system has no Russian translation of Qt");
        TempDir dir;
        std::filesystem::create_directory(dir / "sub");
        dir.Write("notes.txt", "x");
        const QString folder = Q(dir.path());
        QStringList headers, sub, notes;
        WhenDialogOpens([&](QFileDialog* dialog) {
            dialog->setViewMode(QFileDialog::Detail);
            QAbstractItemModel* view = dialog->proxyModel();
            auto* files = dialog->findChild<QFileSystemModel*>();
            QVERIFY(view && files);
            for (int column = 0; column < 4; ++column)
                headers << view->headerData(column, Qt::Horizontal).toString();
            // Gives four texts for any name: an entry the model does not know yet yields an
            // invalid index and so empty strings, which keeps at(2) within range while loading
            // goes on.
            auto row = [&](const QString& name) {
                QStringList texts;
                const QModelIndex entry = dialog->proxyModel()->mapFromSource(files->index(folder + "/" + name));
                for (int column = 0; column < 4; ++column) texts << entry.siblingAtColumn(column).data().toString();
                return texts;
            };
            [[maybe_unused]] const bool loaded =
                QTest::qWaitFor([&] { return !row("sub").at(2).isEmpty() && !row("notes.txt").at(2).isEmpty(); });
            sub = row("sub");
            notes = row("notes.txt");
            dialog->reject();
        });
        TSystemFileDialogs().OpenFiles(nullptr, ViewerDialog(dir.path()));
        QCOMPARE(headers, (QStringList{U("Имя"), U("Размер"), U("Тип"), U("Дата изменения")}));
        QCOMPARE(sub.at(2), U("Папка"));
        // The wording of a file type's description can differ between systems, so the test asks
        // for a Cyrillic letter in it and not for an exact text.
        const QRegularExpression cyrillic(QStringLiteral("[А-Яа-я]"));
        QVERIFY2(notes.at(2).contains(cyrillic), qPrintable(notes.at(2)));  // the file type's description
    }

    void folderPickerShowsFolders_data() {
        QTest::addColumn<bool>("newFolderButton");
        QTest::newRow("source: no new-folder button") << false;
        QTest::newRow("output: with a new-folder button") << true;
    }
    void folderPickerShowsFolders() {
        QFETCH(bool, newFolderButton);
        TempDir dir;
        std::filesystem::create_directory(dir / "sub");
        QString title, start;
        bool dirsOnly = false, readOnly = false;
        WhenDialogOpens([&](QFileDialog* dialog) {
            title = dialog->windowTitle();
            start = dialog->directory().absolutePath();
            dirsOnly = dialog->testOption(QFileDialog::ShowDirsOnly) && dialog->fileMode() == QFileDialog::Directory;
            // Qt's ReadOnly option takes away the creating of folders, so it is expected to be the
            // opposite of newFolderButton.
            readOnly = dialog->testOption(QFileDialog::ReadOnly);
            // Moves from the start folder sub up to its parent, so the result proves which folder
            // was accepted and cannot be the start folder handed back.
            dialog->setDirectory(Q(dir.path()));
            static_cast<QDialog*>(dialog)->accept();  // as the OK button does
        });
        const QString chosen = TSystemFileDialogs().PickFolder(nullptr, {"Title:", newFolderButton, dir / "sub"});
        QCOMPARE(title, QStringLiteral("Title:"));
        QCOMPARE(start, Q(dir / "sub"));
        QVERIFY(dirsOnly);
        QCOMPARE(readOnly, !newFolderButton);
        QCOMPARE(chosen, Q(dir.path()));

        // WhenDialogOpens serves one dialog, so the second call needs its own. A cancelled pick
        // gives an empty string even though a start folder was passed.
        WhenDialogOpens([](QFileDialog* dialog) { dialog->reject(); });
        QCOMPARE(TSystemFileDialogs().PickFolder(nullptr, {"Title:", newFolderButton, dir.path()}), QString());
    }
};

int main(int argc, char** argv) {
    // Built before any dialog, as Qt widgets need an application object; QTEST_MAIN would build a
    // plain QApplication instead.
    TApplication app(argc, argv);
    FileDialogsTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "file_dialogs_test.moc"
