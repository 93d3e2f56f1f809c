/*
 * Tests XdgAutostartStartup against a temporary configuration home. Enabling writes a
 * pelmora-dns.desktop entry whose Exec line starts the given executable with --minimised, and
 * disabling removes it. isEnabled reads the entry back and compares its executable with the
 * object's own, ignoring letter case. Scene hands out one startup object per executable path on
 * the same folder, so two installed copies can share one entry file. Failures to read or write log
 * a warning that expectLog registers first, and the static quoting helpers, execValue,
 * execArguments and StartupEntry's Run value, are checked on their own.
 */
#include "platform/startup/linux/xdg_autostart_startup.h"
#include "tests/support/async_test.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

using namespace pelmora;
using test::await;

namespace {

// The path has a space in it, so every entry this copy writes needs Exec quoting.
const QString kThisCopy = QStringLiteral("/opt/Pelmora DNS/bin/pelmora-dns");

// A failed read gives a marker that no expected content equals, so the comparison fails and shows
// a readable value.
QByteArray readBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

/// A temporary configuration home whose autostart folder does not exist yet.
struct Scene {
    QTemporaryDir home;
    // Declared after home, so home exists when this initialiser runs; the autostart folder itself
    // is left for setEnabled to create.
    QString autostart = home.filePath(QStringLiteral("autostart"));

    // Each call builds a separate object on the same folder, standing for one installed copy.
    XdgAutostartStartup copy(const QString& executable) const {
        return XdgAutostartStartup(autostart, executable);
    }
};

// Registers the warning a step is expected to log; it must come before that step.
void expectLog(const char* pattern) {
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QString::fromUtf8(pattern)));
}

} // namespace

class TstXdgAutostartStartup : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void enablingWritesAnEntryThatStartsThisCopyHidden() {
        Scene scene;
        XdgAutostartStartup startup = scene.copy(kThisCopy);
        // The folder does not exist yet, and that reads as off.
        QVERIFY(!startup.isEnabled());

        // Enabling creates the missing folder and writes the file.
        QVERIFY(await(startup.setEnabled(true)));

        QCOMPARE(startup.entryPath(), scene.autostart + QStringLiteral("/pelmora-dns.desktop"));
        // The executable is quoted in Exec because of the space in its path.
        QCOMPARE(readBytes(startup.entryPath()),
                 QByteArray("[Desktop Entry]\n"
                            "Type=Application\n"
                            "Name=Pelmora DNS\n"
                            "Exec=\"/opt/Pelmora DNS/bin/pelmora-dns\" --minimised\n"
                            "Terminal=false\n"
                            "X-GNOME-Autostart-enabled=true\n"));
        QVERIFY(startup.isEnabled());
    }

    void readsTheEntryOfEachCopy_data() {
        QTest::addColumn<QString>("writtenBy");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("this copy") << kThisCopy << true;
        // The all-capitals path still counts as this copy.
        QTest::newRow("this copy, other letter case") << kThisCopy.toUpper() << true;
        QTest::newRow("another copy") << QStringLiteral("/home/u/old/pelmora-dns") << false;
        // Only the file name differs, in the same folder, and it does not match, so the whole path
        // is compared.
        QTest::newRow("a copy beside this one")
            << QStringLiteral("/opt/Pelmora DNS/bin/pelmora") << false;
    }
    void readsTheEntryOfEachCopy() {
        QFETCH(QString, writtenBy);
        QFETCH(bool, enabled);
        Scene scene;
        // The row's copy writes the entry and this copy reads it.
        QVERIFY(await(scene.copy(writtenBy).setEnabled(true)));
        QCOMPARE(scene.copy(kThisCopy).isEnabled(), enabled);
    }

    void enablingReplacesAnotherCopysEntry() {
        Scene scene;
        XdgAutostartStartup other = scene.copy(QStringLiteral("/home/u/old/pelmora-dns"));
        XdgAutostartStartup self = scene.copy(kThisCopy);
        QVERIFY(await(other.setEnabled(true)));
        QVERIFY(!self.isEnabled());

        // Both copies use the same file name, so enabling self overwrites the other copy's entry
        // instead of adding a second one.
        QVERIFY(await(self.setEnabled(true)));

        QVERIFY(self.isEnabled());
        QVERIFY(!other.isEnabled());
        // Hidden is included so that a leftover dot-file would also show up.
        QCOMPARE(QDir(scene.autostart).entryList(QDir::Files | QDir::Hidden),
                 QStringList{QStringLiteral("pelmora-dns.desktop")});
    }

    void disablingRemovesTheEntry() {
        Scene scene;
        XdgAutostartStartup startup = scene.copy(kThisCopy);
        QVERIFY(await(startup.setEnabled(true)));

        QVERIFY(await(startup.setEnabled(false)));

        QVERIFY(!QFile::exists(startup.entryPath()));
        QVERIFY(!startup.isEnabled());
        QVERIFY(await(startup.setEnabled(false))); // nothing left to remove
    }

    void anUnwritableFolderFailsAndLogs() {
        Scene scene;
        const QString plainFile = scene.home.filePath(QStringLiteral("not-a-folder"));
        QVERIFY(QFile(plainFile).open(QIODevice::WriteOnly));
        // The autostart folder would sit under a plain file, so it cannot be created.
        XdgAutostartStartup startup(plainFile + QStringLiteral("/autostart"), kThisCopy);

        expectLog("^startup: could not write the Run key: .+");
        QVERIFY(!await(startup.setEnabled(true)));
        // With nothing written, it stays off.
        QVERIFY(!startup.isEnabled());
    }

    void anUnreadableEntryReadsAsOffAndCannotBeRemoved() {
        Scene scene;
        XdgAutostartStartup startup = scene.copy(kThisCopy);
        // mkpath makes a folder at the entry's path, so the entry can be neither read nor removed.
        QVERIFY(QDir().mkpath(startup.entryPath())); // a folder where the entry belongs

        expectLog("^startup: could not read the Run key: .+");
        QVERIFY(!startup.isEnabled());
        expectLog("^startup: could not write the Run key: .+");
        // Disabling cannot remove the folder, so it fails and logs instead of treating the entry
        // as already gone.
        QVERIFY(!await(startup.setEnabled(false)));
    }

    void execQuotingRoundTrips_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("exec");
        QTest::newRow("plain") << QStringLiteral("/usr/bin/pelmora-dns")
                               << QStringLiteral(R"("/usr/bin/pelmora-dns" --minimised)");
        QTest::newRow("space") << QStringLiteral("/opt/My Apps/pelmora-dns")
                               << QStringLiteral(R"("/opt/My Apps/pelmora-dns" --minimised)");
        QTest::newRow("reserved characters")
            << QStringLiteral(R"(/opt/a"b`c$d\e%f/pelmora-dns)")
            << QStringLiteral(R"("/opt/a\\"b\\`c\\$d\\\\e%%f/pelmora-dns" --minimised)");
        // Tab and newline are written as the escapes \t and \n.
        QTest::newRow("control characters")
            << QStringLiteral("/opt/a\tb\nc/pelmora-dns")
            << QStringLiteral(R"("/opt/a\tb\nc/pelmora-dns" --minimised)");
    }
    // Checks both ways: the path quotes to this exact Exec value, and that value splits back into
    // the path and --minimised.
    void execQuotingRoundTrips() {
        QFETCH(QString, path);
        QFETCH(QString, exec);
        QCOMPARE(XdgAutostartStartup::execValue(path), exec);
        const QStringList expected{path, QStringLiteral("--minimised")};
        QCOMPARE(XdgAutostartStartup::execArguments(exec), expected);
    }

    void runValueQuotesThePathAndAddsTheArgument() {
        // For this path the Run value reads the same as the Exec value.
        QCOMPARE(StartupEntry::runValueData(kThisCopy),
                 QStringLiteral(R"("/opt/Pelmora DNS/bin/pelmora-dns" --minimised)"));
        // A value written for the lower-case path still names this copy, while a different quoted
        // path does not.
        QVERIFY(StartupEntry::namesExecutable(StartupEntry::runValueData(kThisCopy.toLower()),
                                              kThisCopy));
        QVERIFY(!StartupEntry::namesExecutable(QStringLiteral("\"/opt/other\" --minimised"),
                                               kThisCopy));
    }
};

QTEST_GUILESS_MAIN(TstXdgAutostartStartup)
#include "tst_xdg_autostart_startup.moc"
