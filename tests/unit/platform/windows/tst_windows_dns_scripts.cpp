// The PowerShell texts the switcher sends, compared character for character
// with fixtures/scripts.json, as the stand-in PowerShell received them.

#include "core/storage/pref_keys.h"
#include "core/storage/preferences_file.h"
#include "core/storage/saved_dns_in_preferences.h"
#include "platform/dns_switch/windows/windows_dns_scripts.h"
#include "platform/dns_switch/windows/windows_dns_switcher.h"
#include "platform/process/powershell.h"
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

// A script run through the consent prompt: its deadline check (`deadline`
// in .NET ticks) right after the UTF-8 line, then the script.
QString guarded(const QString& script, const QString& deadline) {
    QString guard = fixture(QStringLiteral("deadlineGuard"));
    guard.replace(QLatin1String("{ticks}"), deadline);
    return withUtf8(guard + script);
}

// The elevated PowerShell is the very program the switcher runs.
QStringList throughConsentPrompt(const QString& script, const QString& deadline,
                                 const QString& program = QStringLiteral("powershell")) {
    QString wrapper = fixture(QStringLiteral("consentWrapper"));
    wrapper.replace(QLatin1String("{program}"), program);
    wrapper.replace(QLatin1String("{encoded script}"), encoded(guarded(script, deadline)));
    return {QStringLiteral("-NoProfile"), QStringLiteral("-ExecutionPolicy"),
            QStringLiteral("Bypass"), QStringLiteral("-Command"), withUtf8(wrapper)};
}

// `time` in .NET ticks (100 ns since 0001-01-01 UTC), worked out here.
qint64 ticks(const QDateTime& time) {
    const QDateTime dotNetEpoch(QDate(1, 1, 1), QTime(0, 0), Qt::UTC);
    return dotNetEpoch.msecsTo(time) * 10000;
}

// Whether `deadline` (ticks as text) is the default consent limit after a
// moment between `before` and `after`.
bool deadlineAfterTheLimit(const QString& deadline, const QDateTime& before,
                           const QDateTime& after) {
    bool ok = false;
    const qint64 value = deadline.toLongLong(&ok);
    const qint64 limit = std::chrono::milliseconds(WindowsDnsSwitcher::defaultConsentLimit).count();
    return ok && value >= ticks(before.addMSecs(limit)) && value <= ticks(after.addMSecs(limit));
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
    WindowsDnsSwitcher switcher{switcherSaved, ps.runner(), ps.elevatedRunner()};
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

        const QDateTime before = QDateTime::currentDateTimeUtc();
        const DnsSwitchOutcome outcome =
            await(b.switcher.pointAt(point.value(QLatin1String("address")).toString(),
                                     point.value(QLatin1String("addIPv6")).toBool()));
        const QDateTime after = QDateTime::currentDateTimeUtc();
        QCOMPARE(outcome, DnsSwitchOutcome::ok);

        const QString current = fixture(QStringLiteral("current"));
        const QString script = point.value(QLatin1String("script")).toString();
        const QList<PowerShellRun> runs = b.ps.runs();
        QCOMPARE(runs.size(), 4);
        QCOMPARE(runs[0].arguments, direct(fixture(QStringLiteral("adapters"))));
        QCOMPARE(runs[1].arguments, direct(fixture(QStringLiteral("isElevated"))));
        // Only a run through the prompt can start late, so only it checks
        // a deadline: the start of the run plus the consent limit.
        const QString deadline = runs[2].effectiveDeadline();
        QCOMPARE(deadline.isEmpty(), admin);
        if (!admin)
            QVERIFY2(deadlineAfterTheLimit(deadline, before, after), qPrintable(deadline));
        QCOMPARE(runs[2].arguments,
                 admin ? direct(script) : throughConsentPrompt(script, deadline));
        QCOMPARE(runs[2].effectiveScript(), script);
        QCOMPARE(runs[3].arguments, direct(current));
        if (!admin) {
            // The stand-in decoded the wrapper's -EncodedCommand back to the
            // very script, and ran it as the elevated PowerShell would.
            QCOMPARE(runs[2].innerProgram, QStringLiteral("powershell"));
            QCOMPARE(runs[2].innerArguments,
                     (QStringList{QStringLiteral("-NoProfile"), QStringLiteral("-NonInteractive"),
                                  QStringLiteral("-ExecutionPolicy"), QStringLiteral("Bypass"),
                                  QStringLiteral("-EncodedCommand"),
                                  encoded(guarded(script, deadline))}));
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
        const QDateTime before = QDateTime::currentDateTimeUtc();
        QCOMPARE(await(b.switcher.restore()), DnsRestoreOutcome::restored);
        const QDateTime after = QDateTime::currentDateTimeUtc();
        const QString script = fixture(QStringLiteral("restoreAdapters"), QStringLiteral("script"));
        const QList<PowerShellRun> runs = b.ps.runs();
        QCOMPARE(runs.size(), 1); // the administrator check is not asked twice
        const QString deadline = runs[0].effectiveDeadline();
        QCOMPARE(deadline.isEmpty(), admin);
        if (!admin)
            QVERIFY2(deadlineAfterTheLimit(deadline, before, after), qPrintable(deadline));
        QCOMPARE(runs[0].arguments,
                 admin ? direct(script) : throughConsentPrompt(script, deadline));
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
        const QDateTime before = QDateTime::currentDateTimeUtc();
        await(b.switcher.restore());
        const QDateTime after = QDateTime::currentDateTimeUtc();

        const QString script = fixture(fixtureKey, QStringLiteral("script"));
        const QList<PowerShellRun> runs = b.ps.runs();
        QCOMPARE(runs.size(), 2);
        QCOMPARE(runs[0].arguments, direct(fixture(QStringLiteral("isElevated"))));
        QVERIFY2(deadlineAfterTheLimit(runs[1].innerDeadline, before, after),
                 qPrintable(runs[1].innerDeadline));
        QCOMPARE(runs[1].arguments, throughConsentPrompt(script, runs[1].innerDeadline));
        QCOMPARE(runs[1].innerScript, script);
        QCOMPARE(runs[1].innerKind, QStringLiteral("restore"));
        QCOMPARE(
            WindowsDnsSwitcher::planRestore(fixture(fixtureKey, QStringLiteral("saved"))).script,
            script);
    }

    // A prompt accepted after the program stopped waiting starts the script
    // all the same: past its deadline it must change nothing.
    void aScriptStartedPastItsDeadlineChangesNothing_data() {
        QTest::addColumn<int>("deadlineFromNowMs");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<bool>("changes");
        QTest::newRow("deadline passed")
            << -1000 << WindowsDnsScripts::deadlinePassedExitCode << false;
        QTest::newRow("deadline ahead") << 60000 << 0 << true;
    }
    void aScriptStartedPastItsDeadlineChangesNothing() {
        QFETCH(int, deadlineFromNowMs);
        QFETCH(int, exitCode);
        QFETCH(bool, changes);
        Bench b;
        b.ps.setAdapters(oneStaticAdapter());
        const QJsonArray before = b.ps.adapters();
        const QString script = WindowsDnsScripts::pointAt(
            QStringLiteral("127.0.0.1"), false,
            {{12, FakePowerShell::guidOf(12),
              QStringList{QStringLiteral("192.168.1.10"), QStringLiteral("192.168.1.11")},
              std::nullopt}});
        const QDateTime deadline = QDateTime::currentDateTimeUtc().addMSecs(deadlineFromNowMs);
        const QString elevated =
            PowerShell::withUtf8Output(WindowsDnsScripts::deadlineGuard(deadline) + script);

        auto running = b.ps.elevatedRunner().run(
            QStringLiteral("powershell"),
            {QStringLiteral("-NoProfile"), QStringLiteral("-NonInteractive"),
             QStringLiteral("-ExecutionPolicy"), QStringLiteral("Bypass"),
             QStringLiteral("-EncodedCommand"), WindowsDnsScripts::encodeCommand(elevated)},
            std::chrono::seconds(20));
        const ElevatedResult result = await(std::move(running));

        QCOMPARE(result.ending, ElevatedResult::Ending::finished);
        QCOMPARE(result.exitCode, exitCode);
        QCOMPARE(b.ps.adapters() != before, changes);
        QCOMPARE(b.ps.runs().at(0).innerKind, QStringLiteral("pointAt"));
        QCOMPARE(b.ps.runs().at(0).innerDeadline.isEmpty(), false);
    }
};

QTEST_GUILESS_MAIN(TstWindowsDnsScripts)
#include "tst_windows_dns_scripts.moc"
