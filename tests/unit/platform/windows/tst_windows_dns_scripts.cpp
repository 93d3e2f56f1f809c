// The PowerShell texts the switcher sends, compared character for character
// with fixtures/scripts.json, as the stand-in PowerShell received them.

#include "core/storage/pref_keys.h"
#include "core/storage/preferences_file.h"
#include "core/storage/saved_dns_in_preferences.h"
#include "platform/dns_switch/windows/windows_dns_scripts.h"
#include "platform/dns_switch/windows/windows_dns_switcher.h"
#include "tests/support/async_test.h"
#include "tests/support/powershell/fake_powershell.h"

#include <QJsonDocument>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QtTest>

using namespace pelmora;
using test::await;
using test::FakePowerShell;
using test::PowerShellRun;

namespace {

QJsonObject fixtures() {
    QFile file(QStringLiteral(PELMORA_WINDOWS_FIXTURES "/scripts.json"));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("fixtures/scripts.json is missing");
    return QJsonDocument::fromJson(file.readAll()).object();
}

QString fixture(const QString& key) {
    return fixtures().value(key).toString();
}

QString fixture(const QString& key, const QString& field) {
    return fixtures().value(key).toObject().value(field).toString();
}

// -EncodedCommand's form, worked out here without the code under test:
// the script's UTF-16 code units, low byte first, in Base64.
QString encoded(const QString& script) {
    static_assert(Q_BYTE_ORDER == Q_LITTLE_ENDIAN, "worked out for little-endian hosts");
    const QByteArray bytes(reinterpret_cast<const char*>(script.utf16()), script.size() * 2);
    return QString::fromLatin1(bytes.toBase64());
}

// Every script starts with the line that makes PowerShell write UTF-8.
QString withUtf8(const QString& script) {
    return fixture(QStringLiteral("utf8Output")) + QLatin1Char('\n') + script;
}

QStringList direct(const QString& script) {
    return {QStringLiteral("-NoProfile"),       QStringLiteral("-NonInteractive"),
            QStringLiteral("-ExecutionPolicy"), QStringLiteral("Bypass"),
            QStringLiteral("-Command"),         withUtf8(script)};
}

// The elevated PowerShell is the very program the switcher runs.
QStringList throughConsentPrompt(const QString& script,
                                 const QString& program = QStringLiteral("powershell")) {
    QString wrapper = fixture(QStringLiteral("consentWrapper"));
    wrapper.replace(QLatin1String("{program}"), program);
    wrapper.replace(QLatin1String("{encoded script}"), encoded(withUtf8(script)));
    return {QStringLiteral("-NoProfile"), QStringLiteral("-ExecutionPolicy"),
            QStringLiteral("Bypass"), QStringLiteral("-Command"), withUtf8(wrapper)};
}

// One adapter with two static IPv4 servers and none for IPv6.
QJsonArray oneStaticAdapter() {
    return {
        FakePowerShell::adapterRow(12, QStringLiteral("Ethernet"), QStringLiteral("Up"),
                                   {QStringLiteral("192.168.1.10"), QStringLiteral("192.168.1.11")},
                                   {}, {QStringLiteral("192.168.1.1")})};
}

struct Bench {
    QTemporaryDir dir;
    std::unique_ptr<PreferencesFile> prefs =
        PreferencesFile::open(dir.filePath(QStringLiteral("preferences.json")));
    FakePowerShell ps;
    SavedDnsInPreferences switcherSaved{*prefs, PrefKeys::windowsDnsPrevious};
    WindowsDnsSwitcher switcher{switcherSaved, ps.runner()};
};

} // namespace

class TstWindowsDnsScripts : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { FakePowerShell::putFirstOnPath(); }

    void encodedCommandIsUtf16LittleEndianInBase64_data() {
        QTest::addColumn<QString>("script");
        QTest::addColumn<QString>("expected");
        QTest::newRow("ascii") << QStringLiteral("ab") << QStringLiteral("YQBiAA==");
        QTest::newRow("empty") << QString() << QString();
        // A Persian letter and a character outside the BMP (a surrogate pair).
        QTest::newRow("persian and surrogate pair")
            << QStringLiteral("Write-Output 'پ😀'")
            << QStringLiteral("VwByAGkAdABlAC0ATwB1AHQAcAB1AHQAIAAnAH4GPdgA3icA");
    }
    void encodedCommandIsUtf16LittleEndianInBase64() {
        QFETCH(QString, script);
        QFETCH(QString, expected);
        QCOMPARE(WindowsDnsScripts::encodeCommand(script), expected);
        QCOMPARE(encoded(script), expected);
    }

    void pointAtSendsTheFixedScripts_data() {
        QTest::addColumn<QString>("fixtureKey");
        QTest::addColumn<bool>("admin");
        QTest::newRow("IPv4 only, through the consent prompt")
            << QStringLiteral("pointAtIPv4") << false;
        QTest::newRow("with ::1, through the consent prompt")
            << QStringLiteral("pointAtIPv6") << false;
        QTest::newRow("IPv4 only, already administrator") << QStringLiteral("pointAtIPv4") << true;
        QTest::newRow("with ::1, already administrator") << QStringLiteral("pointAtIPv6") << true;
    }
    void pointAtSendsTheFixedScripts() {
        QFETCH(QString, fixtureKey);
        QFETCH(bool, admin);
        const QJsonObject point = fixtures().value(fixtureKey).toObject();
        Bench b;
        b.ps.setAdapters(oneStaticAdapter());
        b.ps.setAdmin(admin);

        const DnsSwitchOutcome outcome =
            await(b.switcher.pointAt(point.value(QLatin1String("address")).toString(),
                                     point.value(QLatin1String("addIPv6")).toBool()));
        QCOMPARE(outcome, DnsSwitchOutcome::ok);

        const QString current = fixture(QStringLiteral("current"));
        const QString script = point.value(QLatin1String("script")).toString();
        const QList<PowerShellRun> runs = b.ps.runs();
        QCOMPARE(runs.size(), 4);
        QCOMPARE(runs[0].arguments, direct(fixture(QStringLiteral("adapters"))));
        QCOMPARE(runs[1].arguments, direct(fixture(QStringLiteral("isElevated"))));
        QCOMPARE(runs[2].arguments, admin ? direct(script) : throughConsentPrompt(script));
        QCOMPARE(runs[2].effectiveScript(), script);
        QCOMPARE(runs[3].arguments, direct(current));
        if (!admin) {
            // The stand-in decoded the wrapper's -EncodedCommand back to the
            // very script, and ran it as the elevated PowerShell would.
            QCOMPARE(runs[2].innerProgram, QStringLiteral("powershell"));
            QCOMPARE(runs[2].innerArguments,
                     (QStringList{QStringLiteral("-NoProfile"), QStringLiteral("-NonInteractive"),
                                  QStringLiteral("-ExecutionPolicy"), QStringLiteral("Bypass"),
                                  QStringLiteral("-EncodedCommand"), encoded(withUtf8(script))}));
            QCOMPARE(runs[2].innerKind, QStringLiteral("pointAt"));
            QVERIFY(runs[2].innerUtf8);
        }
    }

    void savedConfigurationAndItsRestoreScript_data() {
        QTest::addColumn<bool>("admin");
        QTest::newRow("through the consent prompt") << false;
        QTest::newRow("already administrator") << true;
    }
    void savedConfigurationAndItsRestoreScript() {
        // Two static IPv4 servers and automatic IPv6 on one adapter: one
        // saved adapter, restored with a reset and then the static list.
        QFETCH(bool, admin);
        Bench b;
        b.ps.setAdapters(oneStaticAdapter());
        b.ps.setAdmin(admin);
        QCOMPARE(await(b.switcher.pointAt(QStringLiteral("127.0.0.1"), false)),
                 DnsSwitchOutcome::ok);
        QCOMPARE(b.prefs->readString(PrefKeys::windowsDnsPrevious),
                 std::optional<QString>(
                     fixture(QStringLiteral("restoreAdapters"), QStringLiteral("saved"))));

        b.ps.clearRuns();
        QCOMPARE(await(b.switcher.restore()), DnsRestoreOutcome::restored);
        const QString script = fixture(QStringLiteral("restoreAdapters"), QStringLiteral("script"));
        const QList<PowerShellRun> runs = b.ps.runs();
        QCOMPARE(runs.size(), 1); // the administrator check is not asked twice
        QCOMPARE(runs[0].arguments, admin ? direct(script) : throughConsentPrompt(script));
        QCOMPARE(runs[0].effectiveKind(), QStringLiteral("restore"));
    }

    void restoreScriptForSavedText_data() {
        QTest::addColumn<QString>("fixtureKey");
        QTest::newRow("adapters with their GUIDs") << QStringLiteral("restoreAdapters");
        QTest::newRow("earlier versions' array, static and empty entries")
            << QStringLiteral("restoreMixed");
        QTest::newRow("unreadable saved text") << QStringLiteral("restoreUnreadable");
    }
    void restoreScriptForSavedText() {
        QFETCH(QString, fixtureKey);
        Bench b;
        b.prefs->setString(PrefKeys::windowsDnsPrevious,
                           fixture(fixtureKey, QStringLiteral("saved")));
        if (fixtureKey == QLatin1String("restoreUnreadable"))
            QTest::ignoreMessage(QtWarningMsg,
                                 QRegularExpression(QStringLiteral(
                                     "^windows dns: saved configuration unreadable: .+")));
        await(b.switcher.restore());

        const QString script = fixture(fixtureKey, QStringLiteral("script"));
        const QList<PowerShellRun> runs = b.ps.runs();
        QCOMPARE(runs.size(), 2);
        QCOMPARE(runs[0].arguments, direct(fixture(QStringLiteral("isElevated"))));
        QCOMPARE(runs[1].arguments, throughConsentPrompt(script));
        QCOMPARE(runs[1].innerScript, script);
        QCOMPARE(runs[1].innerKind, QStringLiteral("restore"));
        QCOMPARE(
            WindowsDnsSwitcher::planRestore(fixture(fixtureKey, QStringLiteral("saved"))).script,
            script);
    }
};

QTEST_GUILESS_MAIN(TstWindowsDnsScripts)
#include "tst_windows_dns_scripts.moc"
