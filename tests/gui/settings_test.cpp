// The window reads tramlo.ini when it is created and writes it when it closes.
#include <QButtonGroup>
#include <QCheckBox>
#include <QLabel>
#include <QRadioButton>

#include "gui/application.h"
#include "gui/system_path.h"
#include "platform/cp1251.h"
#include "window_fixture.h"

using namespace gui_test;

// QtTest calls init() before and cleanup() after each test and each data row, so each starts with
// a fresh harness. A test either writes an ini before h->Open(), or fills the fields and calls
// Reopen(), then compares what the new window shows.
class SettingsTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<TWindowHarness> h;

    // Has to run before h->Open(), since the window reads the file while it is created.
    void WriteIni(const std::string& Utf8) const { h->dir.Write("tramlo.ini", Utf8ToAnsi(Utf8)); }
    bool Checked(const char* Name) const { return h->Find<QCheckBox>(Name)->isChecked(); }
    int FileExists() const {
        const QList<QRadioButton*> items = h->Find("rgFileExists")->findChildren<QRadioButton*>();
        for (int i = 0; i < items.size(); ++i)
            if (items[i]->isChecked()) return i;
        return -1;
    }
    // Collects each checked button instead of stopping at the first, so a test can tell one
    // checked item from several.
    QStringList CheckedItems() const {
        QStringList checked;
        for (auto* item : h->Find("rgFileExists")->findChildren<QRadioButton*>())
            if (item->isChecked()) checked << item->text();
        return checked;
    }
    // Closes the window and opens a new one on the same settings file.
    void Reopen() {
        // close() has to come first because it writes the file. The reset then destroys the old
        // window before Open() builds the next; without it both would exist for a moment.
        QVERIFY(h->window->close());
        h->window.reset();
        h->Open();
    }

private slots:
    void init() { h = std::make_unique<TWindowHarness>(); }
    void cleanup() { h.reset(); }




    // Folders as people name them, and one named by Windows-1251 bytes: the
    // fields give back their bytes, and the file turns UTF-8 to hold them.
    void pathsOfAnyNameComeBackAfterClosing() {
        h->Open();
        // The second path is not valid UTF-8, as 0xCF opens a two-byte sequence that 0xE5 does not
        // continue. That is why this field is compared as bytes through ToPath().
        const std::string in = "\"/home/jürgen/日本/a.d\" \"/media/\xCF\xE5\xF2\xFF/b.d\"";
        const std::string out = "/home/jürgen/Stažené soubory 😀/";
        h->SetText("edHistIn", FromPath(in));
        h->SetText("edHistOut", FromPath(out));
        h->SetText("edNick", U("Вася"));
        Reopen();
        QCOMPARE(ToPath(h->Edit("edHistIn")->text()), in);
        QCOMPARE(h->Edit("edHistOut")->text(), U("/home/jürgen/Stažené soubory 😀/"));
        QCOMPARE(h->Edit("edNick")->text(), U("Вася"));
        const std::string ini = TempDir::Read(h->IniPath());
        QVERIFY(ini.starts_with("\xEF\xBB\xBF"));
        QVERIFY(ini.find("qip=" + out + "\r\n") != std::string::npos);

        // Back in Windows-1251 once the paths allow it.
        h->SetText("edHistIn", U("/дом/"));
        h->SetText("edHistOut", U("/дом/qip/"));
        Reopen();
        QCOMPARE(h->Edit("edHistIn")->text(), U("/дом/"));
        // A file that starts right at [paths] has lost its byte order mark too.
        QVERIFY(TempDir::Read(h->IniPath()).starts_with("[paths]\r\njimm=\"" + Ansi("/дом/") + "\"\r\n"));
    }

    // Blanks and double quotes at the ends of a value come back exactly.
    void valuesComeBackWithTheirBlanksAndQuotes() {
        h->Open();
        // A reader that trimmed blanks or stripped a pair of quotes would give back "/tmp/out
        // dir", "Bob" without its quotes and a bare "Я".
        h->SetText("edHistOut", QStringLiteral("/tmp/out dir "));
        h->SetText("edNick", QStringLiteral("\"Bob\""));
        h->SetText("edInNick", U(" Я "));
        Reopen();
        QCOMPARE(h->Edit("edHistOut")->text(), QStringLiteral("/tmp/out dir "));
        QCOMPARE(h->Edit("edNick")->text(), QStringLiteral("\"Bob\""));
        QCOMPARE(h->Edit("edInNick")->text(), U(" Я "));
    }

    void quotedFileListKeepsItsQuotes() {
        h->Open();
        const QString list = QStringLiteral("\"/a/1.d\" \"/b/2.rms\"");
        h->SetText("edHistIn", list);
        Reopen();
        QCOMPARE(h->Edit("edHistIn")->text(), list);
        // The value is written with an outer pair of quotes around the field's own, so removing
        // just that pair on reading restores the list.
        QVERIFY(TempDir::Read(h->IniPath()).find("jimm=\"\"/a/1.d\" \"/b/2.rms\"\"") != std::string::npos);

        h->SetText("edHistIn", QString());
        Reopen();
        QCOMPARE(h->Edit("edHistIn")->text(), QString());
    }

    void fileExistsValues_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("index");
        // Text that is no number and a negative number both select item 0, while 7 comes down to
        // 2.
        QTest::newRow("abc") << "abc" << 0;
        QTest::newRow("7") << "7" << 2;
        QTest::newRow("-5") << "-5" << 0;  // append, never no item
        QTest::newRow("1") << "1" << 1;
    }
    void fileExistsValues() {
        QFETCH(QString, stored);
        QFETCH(int, index);
        WriteIni("[options]\nfile_exists=" + stored.toStdString() + "\n");
        h->Open();
        QCOMPARE(FileExists(), index);
        QCOMPARE(CheckedItems().size(), index < 0 ? 0 : 1);
        Reopen();
        QCOMPARE(FileExists(), index);
    }

    void longNickIsCutTo2047Characters() {
        WriteIni("[nicks]\nuser=" + std::string(2048, 'n') + "\n");
        h->Open();
        QCOMPARE(h->Edit("edNick")->text(), QString(2047, QLatin1Char('n')));
    }

};

int main(int argc, char** argv) {
    // The application object must exist before a test creates a window. qExec() returns the number
    // of failed tests, so 0 means success.
    TApplication app(argc, argv);
    SettingsTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "settings_test.moc"
