// The Windows DNS switcher against the stand-in PowerShell: its outcomes,
// last errors, the saved configuration, crash recovery and what it makes
// of saved data it cannot trust.

#include "core/storage/pref_keys.h"
#include "core/storage/preferences_file.h"
#include "core/storage/saved_dns_in_preferences.h"
#include "platform/dns_switch/windows/windows_dns_scripts.h"
#include "platform/dns_switch/windows/windows_dns_switcher.h"
#include "tests/support/async_test.h"
#include "tests/support/powershell/fake_powershell.h"

#include <QJsonDocument>
#include <QTemporaryDir>
#include <QtTest>

using namespace pelmora;
using test::await;
using test::FakePowerShell;
using test::PowerShellRun;
using AdapterDns = WindowsDnsSwitcher::AdapterDns;

Q_DECLARE_METATYPE(QList<AdapterDns>)

namespace {

// JSON text from a UTF-8 literal.
QString json(const char* text) {
    // Rows are built from UTF-8 literals so that the curly quotes and other non-ASCII characters
    // below reach the parser unchanged.
    return QString::fromUtf8(text);
}

// Every switch points at this address, and the verification step looks for it on the adapters
// afterwards.
const QString kForwarder = QStringLiteral("127.0.0.1");

QStringList list(std::initializer_list<const char*> items) {
    QStringList out;
    for (const char* item : items)
        out.append(QString::fromUtf8(item));
    return out;
}

// Static servers on Ethernet (both families), DHCP on Wi-Fi, an adapter
// that is down, and the loopback pseudo-interface the scripts leave out.
QJsonArray homeAdapters() {
    // The order matters: tests take before.at(2) and before.at(3) as adapters 3 and 1, and one
    // test replaces position 2.
    return {
        FakePowerShell::adapterRow(12, QStringLiteral("Ethernet"), QStringLiteral("Up"),
                                   list({"192.168.1.10", "192.168.1.11"}), list({"2001:db8::53"}),
                                   list({"192.168.1.1"})),
        FakePowerShell::adapterRow(7, QStringLiteral("Wi-Fi"), QStringLiteral("Up"), {}, {}),
        FakePowerShell::adapterRow(3, QStringLiteral("Bluetooth Network Connection"),
                                   QStringLiteral("Down"), {}, {}),
        FakePowerShell::adapterRow(1, QStringLiteral("Loopback Pseudo-Interface 1"),
                                   QStringLiteral("Up"), {}, list({"fec0:0:0:ffff::1"})),
    };
}

// Only the adapters the switch changes, with the registry's static lists:
// Ethernet's are static, Wi-Fi's automatic.
const QString kHomeSaved =
    json("{\"adapters\":[{\"IPv4\":[\"192.168.1.10\",\"192.168.1.11\"],\"IPv6\":[\"2001:db8::53\"],"
         "\"InterfaceGuid\":\"{00000000-0000-0000-0000-000000000012}\",\"InterfaceIndex\":12},"
         "{\"IPv4\":[],\"IPv6\":[],\"InterfaceGuid\":\"{00000000-0000-0000-0000-000000000007}\","
         "\"InterfaceIndex\":7}],\"format\":2}");

// The same home as earlier versions saved it: every adapter and family, as
// Get-DnsClientServerAddress reported it.
const QString kHomeSavedAsArray = json(
    "[{\"InterfaceIndex\":12,\"ServerAddresses\":[\"192.168.1.10\",\"192.168.1.11\"]},"
    "{\"InterfaceIndex\":12,\"ServerAddresses\":[\"2001:db8::53\"]},"
    "{\"InterfaceIndex\":7,\"ServerAddresses\":[]},{\"InterfaceIndex\":7,\"ServerAddresses\":[]},"
    "{\"InterfaceIndex\":3,\"ServerAddresses\":[]},{\"InterfaceIndex\":3,\"ServerAddresses\":[]}]");

QStringList servers(const QJsonObject& adapter, const char* family) {
    QStringList out;
    for (const QJsonValue& v : adapter.value(QLatin1String(family)).toArray())
        out.append(v.toString());
    return out;
}

// A run through the consent wrapper is named "wrapper:" followed by its inner script's kind, so
// the expected lists tell a prompt apart from a direct run.
QStringList kinds(const QList<PowerShellRun>& runs) {
    QStringList out;
    for (const PowerShellRun& run : runs)
        out.append(run.wrapped() ? QStringLiteral("wrapper:") + run.innerKind : run.kind);
    return out;
}

QString setLine(int index, const QString& quotedServers) {
    return QStringLiteral("Set-DnsClientServerAddress -InterfaceIndex %1 -ServerAddresses (%2) "
                          "-ErrorAction SilentlyContinue\n")
        .arg(index)
        .arg(quotedServers);
}

// This is the line a restore writes for an adapter that had automatic DNS: a reset, with no
// servers listed.
QString resetLine(int index) {
    return QStringLiteral("Set-DnsClientServerAddress -InterfaceIndex %1 -ResetServerAddresses "
                          "-ErrorAction SilentlyContinue\n")
        .arg(index);
}

// This is the whole-machine script used when no saved entry survives the checks: every adapter
// that is up goes back to automatic DNS.
const QString kFallback =
    QStringLiteral("Get-NetAdapter | Where-Object { $_.Status -eq 'Up' } | "
                   "Set-DnsClientServerAddress -ResetServerAddresses -ErrorAction "
                   "SilentlyContinue\n");
// Each expected legacy-format restore script ends with this line, after its per-adapter lines.
const QString kClearCache = QStringLiteral("Clear-DnsClientCache\n");

struct Bench {
    // The defaults match the switcher's own. pointAtFailures passes a path that does not exist, so
    // that every PowerShell start fails.
    explicit Bench(const QString& program = QStringLiteral("powershell"),
                   std::chrono::milliseconds consentLimit = WindowsDnsSwitcher::defaultConsentLimit)
        : program(program)
        , consentLimit(consentLimit) {
        ps.setAdapters(homeAdapters());
    }
    QString program;
    std::chrono::milliseconds consentLimit;
    QTemporaryDir dir;
    // Members initialize in declaration order: program and consentLimit before the switcher, and
    // prefsPath before prefs. Moving any of them below its user would read it before it is set.
    QString prefsPath = dir.filePath(QStringLiteral("preferences.json"));
    std::unique_ptr<PreferencesFile> prefs = PreferencesFile::open(prefsPath);
    FakePowerShell ps;
    SavedDnsInPreferences switcherSaved{*prefs, PrefKeys::windowsDnsPrevious};
    WindowsDnsSwitcher switcher{switcherSaved, ps.runner(), ps.elevatedRunner(), program,
                                consentLimit};

    // Reads the key fresh each time, so it shows what the switcher has stored or removed so far.
    // nullopt means nothing is saved.
    std::optional<QString> saved() const { return prefs->readString(PrefKeys::windowsDnsPrevious); }
};

// Elevation that reports what the test scripted, without running anything,
// and records what it was asked.
class ScriptedElevatedRunner : public ElevatedRunner {
public:
    explicit ScriptedElevatedRunner(ElevatedResult result)
        : m_result(std::move(result)) {}
    QCoro::Task<ElevatedResult> run(QString program, QStringList arguments,
                                    std::chrono::milliseconds limit) override {
        programs.append(program);
        argumentLists.append(arguments);
        limits.append(limit);
        // A copy: co_return would move out of a member.
        const ElevatedResult result = m_result;
        co_return result;
    }
    // There is one entry per call, in call order. whatTheElevatedRunReports reads them after the
    // switch and before the restore adds more.
    QStringList programs;
    QList<QStringList> argumentLists;
    QList<std::chrono::milliseconds> limits;

private:
    ElevatedResult m_result;
};

enum class Setup {
    onlyLoopback,
    currentFails,
    currentNotJson,
    currentPrintsNothing,
    consentDeclined,
    scriptErrorThroughWrapper,
    scriptErrorAsAdministrator,
    emptyErrorAsAdministrator,
    declinedCodeWithEmptyErrorAsAdministrator,
    verificationFails,
    cannotStart,
};

} // namespace

Q_DECLARE_METATYPE(Setup)

class TstWindowsDnsSwitcher : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { FakePowerShell::putFirstOnPath(); }

    // --- the road through: point, verify, restore ------------------------

    void pointAtThenRestoreRoundTrip_data() {
        QTest::addColumn<bool>("addIPv6");
        QTest::addColumn<bool>("admin");
        QTest::newRow("IPv4, consent prompt") << false << false;
        QTest::newRow("IPv4 and ::1, consent prompt") << true << false;
        QTest::newRow("IPv4, already administrator") << false << true;
        QTest::newRow("IPv4 and ::1, already administrator") << true << true;
    }
    void pointAtThenRestoreRoundTrip() {
        QFETCH(bool, addIPv6);
        QFETCH(bool, admin);
        Bench b;
        // The row decides whether the switch asks for consent or runs its script straight away as
        // administrator.
        b.ps.setAdmin(admin);
        const QJsonArray before = b.ps.adapters();

        // A successful switch leaves no lastError and has saved only the adapters it changes, in
        // the format-2 text of kHomeSaved.
        QCOMPARE(await(b.switcher.pointAt(kForwarder, addIPv6)), DnsSwitchOutcome::ok);
        QCOMPARE(b.switcher.lastError(), std::nullopt);
        QCOMPARE(b.saved(), std::optional<QString>(kHomeSaved));
        // Both adapters that are up, Ethernet and Wi-Fi, end with the forwarder as their only IPv4
        // server.
        for (int index : {12, 7}) {
            const QJsonObject adapter = b.ps.adapter(index);
            QCOMPARE(servers(adapter, "ipv4"), QStringList{kForwarder});
            if (addIPv6)
                QCOMPARE(servers(adapter, "ipv6"), QStringList{QStringLiteral("::1")});
        }
        // Without addIPv6, Ethernet keeps its static IPv6 server, so only the IPv4 family was
        // changed.
        QCOMPARE(servers(b.ps.adapter(12), "ipv6"),
                 addIPv6 ? list({"::1"}) : list({"2001:db8::53"}));
        // Down adapters and the loopback pseudo-interface are not touched.
        QCOMPARE(b.ps.adapter(3), before.at(2).toObject());
        QCOMPARE(b.ps.adapter(1), before.at(3).toObject());
        // One cache clear follows the switch. The restore below must add exactly one more.
        QCOMPARE(b.ps.cacheClears(), 1);
        const QString via = admin ? QStringLiteral("pointAt") : QStringLiteral("wrapper:pointAt");
        // A switch is four runs: read the adapters, ask for administrator, make the change, then
        // read the current servers to verify.
        QCOMPARE(kinds(b.ps.runs()),
                 (QStringList{QStringLiteral("adapters"), QStringLiteral("isElevated"), via,
                              QStringLiteral("current")}));

        b.ps.clearRuns();
        QCOMPARE(await(b.switcher.restore()), DnsRestoreOutcome::restored);
        QCOMPARE(b.ps.adapters(), before);
        // A restore that succeeds removes the saved key, so a later restoreIfDirty finds nothing
        // to do.
        QVERIFY(!b.prefs->contains(PrefKeys::windowsDnsPrevious));
        QCOMPARE(b.ps.cacheClears(), 2);
        // The restore is a single run: the administrator answer from the switch is reused, not
        // asked again.
        QCOMPARE(kinds(b.ps.runs()), QStringList{admin ? QStringLiteral("restore")
                                                       : QStringLiteral("wrapper:restore")});
        if (admin) {
            // Straight to PowerShell, never through the consent prompt.
            QCOMPARE(b.ps.runs().at(0).arguments.mid(0, 5),
                     (QStringList{QStringLiteral("-NoProfile"), QStringLiteral("-NonInteractive"),
                                  QStringLiteral("-ExecutionPolicy"), QStringLiteral("Bypass"),
                                  QStringLiteral("-Command")}));
        }
        // Every script, the elevated ones too, sets UTF-8 output first.
        for (const PowerShellRun& run : b.ps.runs())
            QVERIFY(run.utf8 && (!run.wrapped() || run.innerUtf8));
    }

    // What PowerShell prints reaches the switcher as text: the console's
    // code page never garbles it, a byte-order mark is not part of it and
    // Windows PowerShell 5.1's wrapped arrays read as arrays.
    void powerShellOutputIsReadAsWritten_data() {
        QTest::addColumn<QJsonObject>("output"); // the stand-in's output settings
        QTest::addColumn<QJsonObject>("fault");  // of the switch script; empty: none
        QTest::addColumn<DnsSwitchOutcome>("outcome");
        QTest::addColumn<QString>("lastError"); // null: none

        // The Persian error text checks that non-ASCII stderr reaches lastError without being
        // garbled by a code page.
        const QString persian = QStringLiteral("پارامتر درست نیست؛ گزینهٔ چاپگر پیدا نشد.");
        const QJsonObject persianError{
            {QStringLiteral("exitCode"), 1},
            {QStringLiteral("stderr"), persian + QStringLiteral("\r\n")}};
        const QJsonObject bom{{QStringLiteral("bom"), true}};
        const QJsonObject wrapped{{QStringLiteral("wrapArrays"), true}};
        // The error arrives with a trailing CRLF, but lastError must equal the text without it.
        QTest::newRow("a Persian error text arrives intact")
            << QJsonObject() << persianError << DnsSwitchOutcome::failed << persian;
        QTest::newRow("a byte-order mark before an error is dropped")
            << bom << persianError << DnsSwitchOutcome::failed << persian;
        QTest::newRow("a byte-order mark before JSON and yes is dropped")
            << bom << QJsonObject() << DnsSwitchOutcome::ok << QString();
        QTest::newRow("wrapped arrays are read as arrays")
            << wrapped << QJsonObject() << DnsSwitchOutcome::ok << QString();
        QTest::newRow("wrapped arrays behind a byte-order mark")
            << QJsonObject{{QStringLiteral("bom"), true}, {QStringLiteral("wrapArrays"), true}}
            << QJsonObject() << DnsSwitchOutcome::ok << QString();
    }
    void powerShellOutputIsReadAsWritten() {
        QFETCH(QJsonObject, output);
        QFETCH(QJsonObject, fault);
        QFETCH(DnsSwitchOutcome, outcome);
        QFETCH(QString, lastError);
        Bench b;
        // Running as administrator makes the isElevated answer pass through the output settings
        // too.
        b.ps.setAdmin(true); // "yes" must be read as written
        b.ps.update([&](QJsonObject& s) {
            for (auto it = output.begin(); it != output.end(); ++it)
                s.insert(it.key(), it.value());
        });
        // Only rows with a fault expect the failure warning. QTest::ignoreMessage also fails the
        // test when the message never arrives.
        if (!fault.isEmpty()) {
            b.ps.setFault(QStringLiteral("pointAt"), fault);
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral(
                                                   "^windows dns: switching to .+ failed: .+")));
        }
        QCOMPARE(await(b.switcher.pointAt(kForwarder, true)), outcome);
        // A null QString in the row means no error is expected. An empty one would compare as a
        // present but empty error.
        QCOMPARE(b.switcher.lastError(),
                 lastError.isNull() ? std::nullopt : std::optional<QString>(lastError));
        // Both adapters were read, and the switch went straight to the
        // elevated script (the administrator check read "yes").
        QCOMPARE(b.saved(), std::optional<QString>(kHomeSaved));
        QCOMPARE(kinds(b.ps.runs()).mid(0, 3),
                 (QStringList{QStringLiteral("adapters"), QStringLiteral("isElevated"),
                              QStringLiteral("pointAt")}));
    }

    void configurationIsSavedBeforeAnythingChanges() {
        Bench b;
        const QJsonArray before = b.ps.adapters();
        // The change hangs for a moment: meanwhile the key must be written
        // (and reach the disk), so a crash there leaves it for the next start.
        b.ps.setFault(QStringLiteral("pointAt"), {{QStringLiteral("hangSeconds"), 1.5}});
        auto pending = b.switcher.pointAt(kForwarder, false);
        // Polls for up to 10 s until the wrapped switch has started, so the checks below happen
        // mid-change.
        QTRY_VERIFY_WITH_TIMEOUT(kinds(b.ps.runs()).contains(QStringLiteral("wrapper:pointAt")),
                                 10000);
        QCOMPARE(b.saved(), std::optional<QString>(kHomeSaved));
        QCOMPARE(b.ps.adapters(), before);
        // A second PreferencesFile on the same path shows what reached disk. QTRY_COMPARE retries
        // because the write to disk may trail the in-memory value.
        QTRY_COMPARE(PreferencesFile::open(b.prefsPath)->readString(PrefKeys::windowsDnsPrevious),
                     std::optional<QString>(kHomeSaved));
        // After the hang ends, the switch still completes normally.
        QCOMPARE(await(std::move(pending)), DnsSwitchOutcome::ok);
    }

    // --- every way pointAt can fail ---------------------------------------

    void pointAtFailures_data() {
        QTest::addColumn<Setup>("setup");
        QTest::addColumn<DnsSwitchOutcome>("outcome");
        QTest::addColumn<QString>("lastError");  // a pattern; empty: none
        QTest::addColumn<QStringList>("logged"); // patterns of warnings that must appear
        QTest::addColumn<QStringList>("ran");
        // Once the switch script may have run, the saved configuration stays
        // until a restore succeeds.
        QTest::addColumn<bool>("keepsSaved");

        // Every row that stops before the change logs this, because the switch ends with the
        // noAdapters outcome.
        const QString noAdapters =
            QStringLiteral("^windows dns: no adapters found to reconfigure$");
        const QStringList changeFailed{
            QStringLiteral("^windows dns: switching to 127\\.0\\.0\\.1 failed: .+")};
        const QStringList toTheChange{QStringLiteral("adapters"), QStringLiteral("isElevated"),
                                      QStringLiteral("wrapper:pointAt")};
        const QStringList toTheChangeAsAdmin{
            QStringLiteral("adapters"), QStringLiteral("isElevated"), QStringLiteral("pointAt")};
        const QStringList read{QStringLiteral("adapters")};

        // The loopback pseudo-interface is always left out, so no adapter remains to change and
        // only the adapters read runs.
        QTest::newRow("only the loopback interface")
            << Setup::onlyLoopback << DnsSwitchOutcome::noAdapters << QString()
            << QStringList{noAdapters} << read << false;
        // lastError is the command name, a colon, and the stderr text with its trailing CRLF
        // removed.
        QTest::newRow("reading the configuration fails")
            << Setup::currentFails << DnsSwitchOutcome::noAdapters
            << QStringLiteral("^Get-NetAdapter: Get-NetAdapter : Access is denied\\.$")
            << QStringList{noAdapters} << read << false;
        // Output that is not JSON logs its own warning and then the no-adapters one, and lastError
        // holds the parse error.
        QTest::newRow("configuration output is not JSON")
            << Setup::currentNotJson << DnsSwitchOutcome::noAdapters
            << QStringLiteral("^could not parse adapter list: .+")
            << QStringList{QStringLiteral("^windows dns: could not read current configuration: .+"),
                           noAdapters}
            << read << false;
        // Empty output is not an error: it means no adapters, and lastError stays empty.
        QTest::newRow("configuration output is empty")
            << Setup::currentPrintsNothing << DnsSwitchOutcome::noAdapters << QString()
            << QStringList{noAdapters} << read << false;
        // A declined prompt means the switch script never ran, so the configuration saved for it
        // is dropped.
        QTest::newRow("consent prompt declined")
            << Setup::consentDeclined << DnsSwitchOutcome::notElevated
            << QStringLiteral("^declined$") << changeFailed << toTheChange << false;
        // Through the wrapper, only the exit code comes back, so lastError names the command and
        // code instead of the stderr text.
        QTest::newRow("script error through the consent wrapper")
            << Setup::scriptErrorThroughWrapper << DnsSwitchOutcome::failed
            << QStringLiteral("^Set-DnsClientServerAddress exited 1$") << changeFailed
            << toTheChange << true;
        // When running as administrator, the script's stderr reaches lastError directly.
        QTest::newRow("script error as administrator")
            << Setup::scriptErrorAsAdministrator << DnsSwitchOutcome::failed
            << QStringLiteral("^The parameter is incorrect\\.$") << changeFailed
            << toTheChangeAsAdmin << true;
        // With a non-zero exit and empty stderr, lastError falls back to the command name and exit
        // code.
        QTest::newRow("non-zero exit, empty error")
            << Setup::emptyErrorAsAdministrator << DnsSwitchOutcome::failed
            << QStringLiteral("^Set-DnsClientServerAddress exited 5$") << changeFailed
            << toTheChangeAsAdmin << true;
        // Exit 1223 maps to notElevated even though the script ran, so the saved configuration is
        // kept, unlike the declined-prompt row.
        QTest::newRow("exit 1223, empty error")
            << Setup::declinedCodeWithEmptyErrorAsAdministrator << DnsSwitchOutcome::notElevated
            << QStringLiteral("^Set-DnsClientServerAddress exited 1223$") << changeFailed
            << toTheChangeAsAdmin << true;
        // What may have changed is put back at once, and then forgotten.
        QTest::newRow("no adapter lists the forwarder afterwards")
            << Setup::verificationFails << DnsSwitchOutcome::failed
            << QStringLiteral("^adapters still do not resolve through 127\\.0\\.0\\.1 after the "
                              "change$")
            << QStringList{QStringLiteral("^windows dns: adapters still do not resolve through "
                                          "127\\.0\\.0\\.1 after the change$")}
            << (toTheChange +
                QStringList{QStringLiteral("current"), QStringLiteral("wrapper:restore")})
            << false;
        QTest::newRow("powershell cannot be started")
            << Setup::cannotStart << DnsSwitchOutcome::noAdapters
            << QStringLiteral("^Get-NetAdapter: .+")
            << QStringList{QStringLiteral("^windows dns: powershell failed: .+"), noAdapters}
            << QStringList() << false;
    }
    void pointAtFailures() {
        QFETCH(Setup, setup);
        QFETCH(DnsSwitchOutcome, outcome);
        QFETCH(QString, lastError);
        QFETCH(QStringList, logged);
        QFETCH(QStringList, ran);
        QFETCH(bool, keepsSaved);

        Bench b(setup == Setup::cannotStart ? QStringLiteral("/nonexistent/powershell")
                                            : QStringLiteral("powershell"));
        // Two rows share this fault: exit 1 with an error line on stderr.
        const QJsonObject pointAtError{
            {QStringLiteral("exitCode"), 1},
            {QStringLiteral("stderr"), QStringLiteral("The parameter is incorrect.\r\n")}};
        switch (setup) {
        case Setup::onlyLoopback:
            // Only the loopback pseudo-interface remains, at position 3 of homeAdapters.
            b.ps.setAdapters({homeAdapters().at(3)});
            break;
        case Setup::currentFails:
            b.ps.setFault(QStringLiteral("adapters"),
                          {{QStringLiteral("exitCode"), 1},
                           {QStringLiteral("stderr"),
                            QStringLiteral("Get-NetAdapter : Access is denied.\r\n")}});
            break;
        case Setup::currentNotJson:
            b.ps.setFault(QStringLiteral("adapters"),
                          {{QStringLiteral("output"), QStringLiteral("notJson")}});
            break;
        case Setup::currentPrintsNothing:
            b.ps.setFault(QStringLiteral("adapters"),
                          {{QStringLiteral("output"), QStringLiteral("empty")}});
            break;
        case Setup::consentDeclined:
            b.ps.setConsent(false);
            break;
        case Setup::scriptErrorThroughWrapper:
            b.ps.setFault(QStringLiteral("pointAt"), pointAtError);
            break;
        case Setup::scriptErrorAsAdministrator:
            b.ps.setAdmin(true);
            b.ps.setFault(QStringLiteral("pointAt"), pointAtError);
            break;
        case Setup::emptyErrorAsAdministrator:
            b.ps.setAdmin(true);
            b.ps.setFault(QStringLiteral("pointAt"), {{QStringLiteral("exitCode"), 5}});
            break;
        case Setup::declinedCodeWithEmptyErrorAsAdministrator:
            b.ps.setAdmin(true);
            b.ps.setFault(QStringLiteral("pointAt"), {{QStringLiteral("exitCode"), 1223}});
            break;
        case Setup::verificationFails:
            // With skipEffect, the switch script reports success but changes nothing, so the
            // verification read still finds the old servers.
            b.ps.setFault(QStringLiteral("pointAt"), {{QStringLiteral("skipEffect"), true}});
            break;
        case Setup::cannotStart:
            // This row is set up through the program path given to Bench above.
            break;
        }
        // The snapshot is taken after setup, so rows that replace the adapters compare against
        // their own list.
        const QJsonArray before = b.ps.adapters();
        for (const QString& pattern : logged)
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(pattern));

        // addIPv6 is true in every row, so both families would be switched if the script ran.
        QCOMPARE(await(b.switcher.pointAt(kForwarder, true)), outcome);

        if (lastError.isEmpty()) {
            QCOMPARE(b.switcher.lastError(), std::nullopt);
        } else {
            QVERIFY(b.switcher.lastError());
            QVERIFY2(QRegularExpression(lastError).match(*b.switcher.lastError()).hasMatch(),
                     qPrintable(*b.switcher.lastError()));
        }
        // Nothing changed; saved only when the switch script may have run.
        QCOMPARE(b.saved(), keepsSaved ? std::optional<QString>(kHomeSaved) : std::nullopt);
        // The adapters equal their earlier state in every row: either the change never happened,
        // or the verification failure restored it.
        QCOMPARE(b.ps.adapters(), before);
        QCOMPARE(kinds(b.ps.runs()), ran);
    }

    // --- the consent prompt: bounded, told, and declined only when it was --

    void theConsentPrompt_data() {
        QTest::addColumn<bool>("admin");
        QTest::addColumn<QJsonObject>("wrapperFault"); // empty: none
        QTest::addColumn<bool>("consent");
        QTest::addColumn<DnsSwitchOutcome>("outcome");
        QTest::addColumn<QString>("lastError"); // a pattern; empty: none
        QTest::addColumn<bool>("keepsSaved");
        // The listener hears true when the prompt is shown and false when it is gone, whatever the
        // answer.
        QTest::addColumn<QList<bool>>("told"); // what the prompt listener heard

        const QList<bool> upThenDown{true, false};
        // A hang of 60 s outlasts the 700 ms limit. The saved configuration is kept, because the
        // prompt could still be answered and the script run later.
        QTest::newRow("left unanswered past the limit")
            << false << QJsonObject{{QStringLiteral("hangSeconds"), 60}} << true
            << DnsSwitchOutcome::permissionTimedOut
            << QStringLiteral("^the administrator consent prompt was not answered within 700 ms$")
            << true << upThenDown;
        QTest::newRow("declined (1223)")
            << false << QJsonObject() << false << DnsSwitchOutcome::notElevated
            << QStringLiteral("^declined$") << false << upThenDown;
        // Any other wrapper failure reads as failed, with the wrapper's stderr as lastError, and
        // keeps the saved configuration.
        QTest::newRow("the wrapper fails otherwise (exit 1)")
            << false
            << QJsonObject{{QStringLiteral("exitCode"), 1},
                           {QStringLiteral("stderr"),
                            QStringLiteral("The system cannot find the file specified\r\n")}}
            << true << DnsSwitchOutcome::failed
            << QStringLiteral("^The system cannot find the file specified$") << true << upThenDown;
        QTest::newRow("answered") << false << QJsonObject() << true << DnsSwitchOutcome::ok
                                  << QString() << true << upThenDown;
        // An administrator needs no prompt, so the listener is never called.
        QTest::newRow("already administrator: no prompt")
            << true << QJsonObject() << true << DnsSwitchOutcome::ok << QString() << true
            << QList<bool>();
    }
    void theConsentPrompt() {
        QFETCH(bool, admin);
        QFETCH(QJsonObject, wrapperFault);
        QFETCH(bool, consent);
        QFETCH(DnsSwitchOutcome, outcome);
        QFETCH(QString, lastError);
        QFETCH(bool, keepsSaved);
        QFETCH(QList<bool>, told);

        // A 700 ms limit keeps the unanswered-prompt row short. It also gives the number that
        // appears in its message.
        Bench b(QStringLiteral("powershell"), std::chrono::milliseconds(700));
        b.ps.setAdmin(admin);
        b.ps.setConsent(consent);
        if (!wrapperFault.isEmpty())
            b.ps.setFault(QStringLiteral("consentWrapper"), wrapperFault);
        QList<bool> heard;
        // heard is captured by reference, and it outlives every call because the await below
        // completes within this scope.
        b.switcher.setConsentPromptListener([&heard](bool asking) { heard.append(asking); });
        if (outcome != DnsSwitchOutcome::ok)
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral(
                                                   "^windows dns: switching to .+ failed: .+")));

        QCOMPARE(await(b.switcher.pointAt(kForwarder, false)), outcome);
        if (lastError.isEmpty()) {
            QCOMPARE(b.switcher.lastError(), std::nullopt);
        } else {
            QVERIFY(b.switcher.lastError());
            QVERIFY2(QRegularExpression(lastError).match(*b.switcher.lastError()).hasMatch(),
                     qPrintable(*b.switcher.lastError()));
        }
        QCOMPARE(b.saved().has_value(), keepsSaved);
        QCOMPARE(heard, told);
    }

    // How each ending of the elevated run reads, for a switch and a restore.
    void whatTheElevatedRunReports_data() {
        // The ending travels as an int column and is cast back to ElevatedResult::Ending when
        // used.
        QTest::addColumn<int>("ending"); // ElevatedResult::Ending
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("error");
        QTest::addColumn<DnsSwitchOutcome>("switched");
        QTest::addColumn<QString>("lastError");
        QTest::addColumn<bool>("keepsSaved");
        QTest::addColumn<DnsRestoreOutcome>("restored");
        using Ending = ElevatedResult::Ending;
        const QString notValid =
            QStringLiteral("The specified executable is not a valid application for this OS "
                           "platform.");
        QTest::newRow("declined") << int(Ending::declined) << -1
                                  << QStringLiteral("The operation was canceled by the user.")
                                  << DnsSwitchOutcome::notElevated << QStringLiteral("declined")
                                  << false << DnsRestoreOutcome::declined;
        QTest::newRow("failed to start")
            << int(Ending::failedToStart) << -1 << notValid << DnsSwitchOutcome::failed << notValid
            << false << DnsRestoreOutcome::failed;
        // The runner's own timeout text is replaced by the switcher's consent message, and the
        // saved configuration is kept.
        QTest::newRow("timed out")
            << int(Ending::timedOut) << -1 << QStringLiteral("no answer within 700 ms")
            << DnsSwitchOutcome::permissionTimedOut
            << QStringLiteral("the administrator consent prompt was not answered within 700 ms")
            << true << DnsRestoreOutcome::failed;
        // A run that finished with the deadline exit code reads as an ordinary script failure, and
        // the message shows that code as 1460.
        QTest::newRow("started past its deadline")
            << int(Ending::finished) << WindowsDnsScripts::deadlinePassedExitCode << QString()
            << DnsSwitchOutcome::failed << QStringLiteral("Set-DnsClientServerAddress exited 1460")
            << true << DnsRestoreOutcome::failed;
    }
    void whatTheElevatedRunReports() {
        QFETCH(int, ending);
        QFETCH(int, exitCode);
        QFETCH(QString, error);
        QFETCH(DnsSwitchOutcome, switched);
        QFETCH(QString, lastError);
        QFETCH(bool, keepsSaved);
        QFETCH(DnsRestoreOutcome, restored);
        Bench b;
        const QJsonArray before = b.ps.adapters();
        ScriptedElevatedRunner elevated(
            ElevatedResult{ElevatedResult::Ending(ending), exitCode, error});
        // This switcher shares Bench's saved-configuration store, so b.saved() shows what it
        // stored or dropped.
        WindowsDnsSwitcher switcher(b.switcherSaved, b.ps.runner(), elevated,
                                    QStringLiteral("powershell"), std::chrono::milliseconds(700));
        QList<bool> heard;
        switcher.setConsentPromptListener([&heard](bool asking) { heard.append(asking); });
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral(
                                               "^windows dns: switching to .+ failed: .+")));
        // A start failure also logs the runner's error under its own warning.
        if (ElevatedResult::Ending(ending) == ElevatedResult::Ending::failedToStart)
            QTest::ignoreMessage(
                QtWarningMsg,
                qPrintable(
                    QStringLiteral("windows dns: elevated powershell failed: %1").arg(error)));

        QCOMPARE(await(switcher.pointAt(kForwarder, false)), switched);
        QCOMPARE(switcher.lastError(), std::optional<QString>(lastError));
        QCOMPARE(b.saved().has_value(), keepsSaved);
        QCOMPARE(b.ps.adapters(), before);
        // The prompt is announced and withdrawn once, whichever ending the runner reports.
        QCOMPARE(heard, (QList<bool>{true, false}));
        // The elevated PowerShell is the switcher's, its script encoded,
        // bounded by the consent limit.
        QCOMPARE(elevated.programs, QStringList{QStringLiteral("powershell")});
        // The arguments are the five fixed ones plus the encoded script as the sixth, and nothing
        // more.
        QCOMPARE(elevated.argumentLists.at(0).mid(0, 5),
                 (QStringList{QStringLiteral("-NoProfile"), QStringLiteral("-NonInteractive"),
                              QStringLiteral("-ExecutionPolicy"), QStringLiteral("Bypass"),
                              QStringLiteral("-EncodedCommand")}));
        QCOMPARE(elevated.argumentLists.at(0).size(), 6);
        // The consent limit given to the switcher is passed to the runner as its time limit.
        QCOMPARE(elevated.limits, QList<std::chrono::milliseconds>{std::chrono::milliseconds(700)});

        // A restore of what a switch saved ends in the restore's terms.
        b.prefs->setString(PrefKeys::windowsDnsPrevious, kHomeSaved);
        // The restore logs its exit code. The pattern allows -1, which the rows with no real exit
        // use.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral(
                                               "^windows dns: restore exited -?[0-9]+$")));
        if (ElevatedResult::Ending(ending) == ElevatedResult::Ending::failedToStart)
            QTest::ignoreMessage(
                QtWarningMsg,
                qPrintable(
                    QStringLiteral("windows dns: elevated powershell failed: %1").arg(error)));
        QCOMPARE(await(switcher.restore()), restored);
        // No ending of this scripted runner counts as a successful restore, so the saved text
        // stays in every row.
        QCOMPARE(b.saved(), std::optional<QString>(kHomeSaved));
    }

    void aRestoreWhosePromptIsLeftUnansweredFails() {
        Bench b(QStringLiteral("powershell"), std::chrono::milliseconds(700));
        // The switch first saves a configuration, so the restore below has something to run.
        QCOMPARE(await(b.switcher.pointAt(kForwarder, false)), DnsSwitchOutcome::ok);
        // The wrapper now hangs past the limit for the restore only, after the switch has already
        // succeeded.
        b.ps.setFault(QStringLiteral("consentWrapper"), {{QStringLiteral("hangSeconds"), 60}});
        QList<bool> heard;
        b.switcher.setConsentPromptListener([&heard](bool asking) { heard.append(asking); });
        // An unanswered prompt logs the restore's exit as -1.
        QTest::ignoreMessage(QtWarningMsg, "windows dns: restore exited -1");
        QCOMPARE(await(b.switcher.restore()), DnsRestoreOutcome::failed);
        QCOMPARE(b.switcher.lastError(),
                 std::optional<QString>(QStringLiteral(
                     "the administrator consent prompt was not answered within 700 ms")));
        // The saved text survives a restore that timed out, ready for the next try.
        QCOMPARE(b.saved(), std::optional<QString>(kHomeSaved));
        QCOMPARE(heard, (QList<bool>{true, false}));
    }

    void aRestoreThatDidNotCompleteKeepsTheSavedConfiguration_data() {
        QTest::addColumn<bool>("declined"); // else the restore script fails
        QTest::addColumn<DnsRestoreOutcome>("outcome");
        QTest::addColumn<QString>("lastError");
        QTest::newRow("consent declined")
            << true << DnsRestoreOutcome::declined << QStringLiteral("declined");
        QTest::newRow("script failed")
            << false << DnsRestoreOutcome::failed << QStringLiteral("restore exited 1");
    }
    void aRestoreThatDidNotCompleteKeepsTheSavedConfiguration() {
        QFETCH(bool, declined);
        QFETCH(DnsRestoreOutcome, outcome);
        QFETCH(QString, lastError);
        Bench b;
        const QJsonArray before = b.ps.adapters();
        QCOMPARE(await(b.switcher.pointAt(kForwarder, false)), DnsSwitchOutcome::ok);
        // Either the prompt is declined, or the restore script exits with code 1.
        if (declined)
            b.ps.setConsent(false);
        else
            b.ps.setFault(QStringLiteral("restore"), {{QStringLiteral("exitCode"), 1}});
        // A declined restore logs exit 1223, and a failed script logs its own exit code.
        QTest::ignoreMessage(
            QtWarningMsg,
            qPrintable(QStringLiteral("windows dns: restore exited %1").arg(declined ? 1223 : 1)));
        QCOMPARE(await(b.switcher.restore()), outcome);
        QCOMPARE(b.switcher.lastError(), std::optional<QString>(lastError));
        // The adapters still use the forwarder, because the restore changed nothing.
        QCOMPARE(servers(b.ps.adapter(12), "ipv4"), QStringList{kForwarder});
        QCOMPARE(servers(b.ps.adapter(7), "ipv4"), QStringList{kForwarder});
        QCOMPARE(b.saved(), std::optional<QString>(kHomeSaved));

        // The next start tries again, and then forgets it.
        b.ps.setConsent(true);
        b.ps.clearFaults();
        // A new store and switcher on the same preferences act as the next start.
        SavedDnsInPreferences nextSaved(*b.prefs, PrefKeys::windowsDnsPrevious);
        WindowsDnsSwitcher next(nextSaved, b.ps.runner(), b.ps.elevatedRunner());
        // The info message must be logged when restoreIfDirty finds the leftover key.
        QTest::ignoreMessage(QtInfoMsg,
                             "windows dns: found a configuration left over from a previous run");
        await(next.restoreIfDirty());
        QCOMPARE(b.ps.adapters(), before);
        QVERIFY(!b.prefs->contains(PrefKeys::windowsDnsPrevious));
        // Once the leftover has been restored and removed, a plain restore finds nothing saved.
        QCOMPARE(await(next.restore()), DnsRestoreOutcome::nothingSaved);
    }

    // --- what Windows holds, put back as it was ---------------------------

    void settingsComeBackAsTheRegistryHeldThem_data() {
        QTest::addColumn<bool>("addIPv6");
        QTest::newRow("IPv4 only") << false;
        QTest::newRow("IPv4 and ::1") << true;
    }
    void settingsComeBackAsTheRegistryHeldThem() {
        QFETCH(bool, addIPv6);
        Bench b;
        const QStringList dhcp4 = list({"192.168.1.1"});
        const QStringList dhcp6 = list({"2001:db8::1"});
        QJsonObject noTcpIp =
            FakePowerShell::adapterRow(23, QStringLiteral("VPN"), QStringLiteral("Up"), {}, {});
        // Turning tcpip off makes this adapter one that the switch must skip even though it is up.
        noTcpIp.insert(QStringLiteral("tcpip"), false);
        QJsonObject noIPv6 = FakePowerShell::adapterRow(24, QStringLiteral("Tether"),
                                                        QStringLiteral("Up"), dhcp4, {}, dhcp4);
        // With IPv6 disabled, the adapter is switched for IPv4 only, and its saved entry has no
        // IPv6 key.
        noIPv6.insert(QStringLiteral("ipv6Enabled"), false);
        b.ps.setAdapters({
            // Automatic: DHCP's servers are in effect, the registry is empty.
            FakePowerShell::adapterRow(20, QStringLiteral("Wi-Fi"), QStringLiteral("Up"), dhcp4,
                                       dhcp6, dhcp4, dhcp6),
            // Static IPv4, automatic IPv6.
            FakePowerShell::adapterRow(21, QStringLiteral("Ethernet"), QStringLiteral("Up"),
                                       list({"9.9.9.9"}), dhcp6, dhcp4, dhcp6),
            FakePowerShell::adapterRow(22, QStringLiteral("Ethernet 2"), QStringLiteral("Down"),
                                       list({"8.8.8.8"}), {}),
            noTcpIp,
            noIPv6,
        });
        const QJsonArray before = b.ps.adapters();

        QCOMPARE(await(b.switcher.pointAt(kForwarder, addIPv6)), DnsSwitchOutcome::ok);
        const QString guid = QStringLiteral("\"InterfaceGuid\":\"%1\",\"InterfaceIndex\":%2");
        // Only adapters 20, 21 and 24 are saved, in that order. Each one holds the static lists
        // from the registry, not the DHCP servers in effect, so Wi-Fi saves empty lists.
        QCOMPARE(b.saved(),
                 std::optional<QString>(
                     QStringLiteral(
                         "{\"adapters\":[{\"IPv4\":[],\"IPv6\":[],%1},{\"IPv4\":[\"9.9.9.9\"],"
                         "\"IPv6\":[],%2},{\"IPv4\":[],%3}],\"format\":2}")
                         .arg(guid.arg(FakePowerShell::guidOf(20)).arg(20),
                              guid.arg(FakePowerShell::guidOf(21)).arg(21),
                              guid.arg(FakePowerShell::guidOf(24)).arg(24))));
        for (int index : {20, 21, 24})
            QCOMPARE(servers(b.ps.adapter(index), "ipv4"), QStringList{kForwarder});
        // With addIPv6 off, both adapters keep the DHCP IPv6 servers in effect.
        for (int index : {20, 21})
            QCOMPARE(servers(b.ps.adapter(index), "ipv6"), addIPv6 ? list({"::1"}) : dhcp6);
        // Not up, no TCP/IP, no IPv6: left as they were.
        QCOMPARE(b.ps.adapter(22), before.at(2).toObject());
        QCOMPARE(b.ps.adapter(23), before.at(3).toObject());
        // Adapter 24 still has no IPv6 server, even when addIPv6 is on.
        QCOMPARE(servers(b.ps.adapter(24), "ipv6"), QStringList());

        QCOMPARE(await(b.switcher.restore()), DnsRestoreOutcome::restored);
        // The restore returns every adapter, including its static and in-effect lists, to the
        // exact earlier state.
        QCOMPARE(b.ps.adapters(), before);
        // Automatic again (a reset), not DHCP's old servers made static.
        QCOMPARE(servers(b.ps.adapter(20), "staticIpv4"), QStringList());
        QCOMPARE(servers(b.ps.adapter(20), "staticIpv6"), QStringList());
        QCOMPARE(servers(b.ps.adapter(21), "staticIpv4"), list({"9.9.9.9"}));
        QCOMPARE(servers(b.ps.adapter(21), "staticIpv6"), QStringList());
    }

    void aFailedChangePutsBackWhatTheSwitchChanged_data() {
        QTest::addColumn<bool>("admin");
        QTest::addColumn<QString>("family"); // the change of the second adapter that fails
        QTest::addColumn<QString>("lastError");
        QTest::newRow("as administrator, its IPv4 change")
            << true << QStringLiteral("ipv4") << QStringLiteral("The parameter is incorrect.");
        QTest::newRow("as administrator, its IPv6 change (IPv4 already switched)")
            << true << QStringLiteral("ipv6") << QStringLiteral("The parameter is incorrect.");
        QTest::newRow("through the consent prompt")
            << false << QStringLiteral("ipv4")
            << QStringLiteral("Set-DnsClientServerAddress exited 1");
    }
    void aFailedChangePutsBackWhatTheSwitchChanged() {
        QFETCH(bool, admin);
        QFETCH(QString, family);
        QFETCH(QString, lastError);
        Bench b;
        QJsonArray three = homeAdapters();
        // Position 2, the Bluetooth adapter that is down, is replaced by a third adapter that is
        // up, so the switch changes three adapters.
        three.replace(2, FakePowerShell::adapterRow(5, QStringLiteral("Ethernet 2"),
                                                    QStringLiteral("Up"), list({"1.1.1.1"}), {}));
        b.ps.setAdapters(three);
        b.ps.setAdmin(admin);
        b.ps.setFault(QStringLiteral("pointAt"), {{QStringLiteral("failOnAdapter"), 2},
                                                  {QStringLiteral("failFamily"), family}});
        const QJsonArray before = b.ps.adapters();
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression(QStringLiteral(
                                 "^windows dns: switching to 127\\.0\\.0\\.1 failed: .+")));

        // addIPv6 is true, so both families are changed, which makes the IPv6 row's failure
        // reachable.
        QCOMPARE(await(b.switcher.pointAt(kForwarder, true)), DnsSwitchOutcome::failed);
        QCOMPARE(b.switcher.lastError(), std::optional<QString>(lastError));
        // No adapter is left on the forwarder; the first one was switched and
        // put back by the same script.
        QCOMPARE(b.ps.adapters(), before);
        const QList<PowerShellRun> runs = b.ps.runs();
        // The last run's script contains the Switch-Adapter call for adapter 12, the adapter the
        // script switched and then put back.
        QVERIFY(runs.last().effectiveScript().contains(QLatin1String("Switch-Adapter -Index 12")));
        // Saved until a restore has succeeded.
        const std::optional<QString> saved = b.saved();
        // The saved text includes the new adapter's GUID, so the restore below also covers the
        // adapter whose change failed.
        QVERIFY(saved && saved->contains(FakePowerShell::guidOf(5)));
        QCOMPARE(await(b.switcher.restore()), DnsRestoreOutcome::restored);
        QCOMPARE(b.ps.adapters(), before);
        QVERIFY(!b.prefs->contains(PrefKeys::windowsDnsPrevious));
    }

    void eitherSavedFormatRestores_data() {
        QTest::addColumn<QString>("saved");
        QTest::newRow("adapters with their GUIDs") << kHomeSaved;
        QTest::newRow("earlier versions' array") << kHomeSavedAsArray;
    }
    void eitherSavedFormatRestores() {
        QFETCH(QString, saved);
        Bench b;
        const QJsonArray before = b.ps.adapters();
        // The switch first puts the adapters on the forwarder. Its saved text is then replaced by
        // the row's format.
        QCOMPARE(await(b.switcher.pointAt(kForwarder, true)), DnsSwitchOutcome::ok);
        b.prefs->setString(PrefKeys::windowsDnsPrevious, saved);
        QCOMPARE(await(b.switcher.restore()), DnsRestoreOutcome::restored);
        QCOMPARE(b.ps.adapters(), before);
        QVERIFY(!b.prefs->contains(PrefKeys::windowsDnsPrevious));
    }

    void lastErrorIsClearedByTheNextPointAt() {
        Bench b;
        // The first switch is declined so that lastError is set before the second switch.
        b.ps.setConsent(false);
        QTest::ignoreMessage(QtWarningMsg, "windows dns: switching to 127.0.0.1 failed: declined");
        QCOMPARE(await(b.switcher.pointAt(kForwarder, false)), DnsSwitchOutcome::notElevated);
        QCOMPARE(b.switcher.lastError(), std::optional<QString>(QStringLiteral("declined")));
        b.ps.setConsent(true);
        QCOMPARE(await(b.switcher.pointAt(kForwarder, false)), DnsSwitchOutcome::ok);
        // The successful switch clears the previous error.
        QCOMPARE(b.switcher.lastError(), std::nullopt);
    }

    void singleObjectOutputIsOneEntry() {
        Bench b;
        b.ps.setFault(QStringLiteral("adapters"),
                      {{QStringLiteral("output"), QStringLiteral("single")}});
        QCOMPARE(await(b.switcher.pointAt(kForwarder, false)), DnsSwitchOutcome::ok);
        QCOMPARE(
            b.saved(),
            std::optional<QString>(json(
                "{\"adapters\":[{\"IPv4\":[\"192.168.1.10\",\"192.168.1.11\"],\"IPv6\":["
                "\"2001:db8::53\"],\"InterfaceGuid\":\"{00000000-0000-0000-0000-000000000012}\","
                "\"InterfaceIndex\":12}],\"format\":2}")));
    }

    // --- the administrator check ------------------------------------------

    void administratorCheckIsAskedOncePerSwitcher() {
        Bench b;
        QCOMPARE(await(b.switcher.isElevated()), false);
        // The cached answer stands, false included, even when it changes.
        b.ps.setAdmin(true);
        QCOMPARE(await(b.switcher.isElevated()), false);
        QCOMPARE(await(b.switcher.pointAt(kForwarder, false)), DnsSwitchOutcome::ok);
        await(b.switcher.restore());
        // Across the two isElevated calls, the switch and the restore, the question ran only once.
        QCOMPARE(kinds(b.ps.runs()).count(QStringLiteral("isElevated")), 1);
        // The restore went through the wrapper, which shows that the cached false answer was used.
        QVERIFY(kinds(b.ps.runs()).contains(QStringLiteral("wrapper:restore")));

        // A new switcher asks again and now gets yes (the stand-in prints
        // "yes" with a carriage return, as Windows does).
        SavedDnsInPreferences anotherSaved(*b.prefs, PrefKeys::windowsDnsPrevious);
        WindowsDnsSwitcher another(anotherSaved, b.ps.runner(), b.ps.elevatedRunner());
        QCOMPARE(await(another.isElevated()), true);
        QCOMPARE(kinds(b.ps.runs()).count(QStringLiteral("isElevated")), 2);
    }

    void administratorAnswerIsReadFromTheOutputOnly() {
        Bench b;
        b.ps.setAdmin(true);
        // The fault pairs a failing exit code with "yes" on stdout.
        b.ps.setFault(
            QStringLiteral("isElevated"),
            {{QStringLiteral("exitCode"), 1}, {QStringLiteral("stdout"), QStringLiteral("yes")}});
        // Exit code aside, only the output counts: "yes" is yes.
        QCOMPARE(await(b.switcher.isElevated()), true);
        // When the program cannot start, the answer reads as false, with a warning.
        Bench c(QStringLiteral("/nonexistent/powershell"));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral(
                                               "^windows dns: powershell failed: .+")));
        QCOMPARE(await(c.switcher.isElevated()), false);
    }

    // --- restore, crash recovery ------------------------------------------

    void restoreWithoutSavedConfigurationRunsNothing() {
        Bench b;
        // With nothing saved, neither call starts PowerShell or sets an error.
        await(b.switcher.restore());
        await(b.switcher.restoreIfDirty());
        QCOMPARE(b.ps.runs().size(), 0);
        QCOMPARE(b.switcher.lastError(), std::nullopt);
    }

    void configurationLeftByACrashIsRestoredAtTheNextStart() {
        Bench b;
        const QJsonArray before = b.ps.adapters();
        QCOMPARE(await(b.switcher.pointAt(kForwarder, true)), DnsSwitchOutcome::ok);
        // Flushing writes the saved key to disk before the file is reopened as a new start would.
        await(b.prefs->flush());
        // The program ends without restoring; the next start opens the
        // preferences afresh with a new switcher.
        auto reopened = PreferencesFile::open(b.prefsPath);
        QCOMPARE(reopened->readString(PrefKeys::windowsDnsPrevious),
                 std::optional<QString>(kHomeSaved));
        SavedDnsInPreferences nextSaved(*reopened, PrefKeys::windowsDnsPrevious);
        WindowsDnsSwitcher next(nextSaved, b.ps.runner(), b.ps.elevatedRunner());
        QTest::ignoreMessage(QtInfoMsg,
                             "windows dns: found a configuration left over from a previous run");
        await(next.restoreIfDirty());
        QCOMPARE(b.ps.adapters(), before);
        // The new switcher removed the key from the reopened preferences.
        QVERIFY(!reopened->contains(PrefKeys::windowsDnsPrevious));
        // Flushing again and opening a third time shows that the removal reached disk too.
        await(reopened->flush());
        QVERIFY(!PreferencesFile::open(b.prefsPath)->contains(PrefKeys::windowsDnsPrevious));
    }

    void unreadableSavedTextResetsEveryActiveAdapter() {
        Bench b;
        QCOMPARE(await(b.switcher.pointAt(kForwarder, true)), DnsSwitchOutcome::ok);
        // Overwriting the saved text after a switch leaves the adapters on the forwarder with text
        // that cannot be parsed.
        b.prefs->setString(PrefKeys::windowsDnsPrevious, QStringLiteral("not json"));
        QTest::ignoreMessage(
            QtWarningMsg,
            QRegularExpression(QStringLiteral("^windows dns: saved configuration unreadable: .+")));
        await(b.switcher.restore());
        // Automatic DNS on every adapter that is up; the one that is down
        // keeps what it had.
        QCOMPARE(servers(b.ps.adapter(12), "ipv4"), list({"192.168.1.1"}));
        QCOMPARE(servers(b.ps.adapter(12), "ipv6"), QStringList());
        QCOMPARE(servers(b.ps.adapter(7), "ipv4"), QStringList());
        // Unreadable text is removed once its fallback has run, so the next start does not try it
        // again.
        QVERIFY(!b.prefs->contains(PrefKeys::windowsDnsPrevious));
    }

    // --- saved data that cannot be trusted --------------------------------

    void untrustedSavedDataNeverReachesTheScript_data() {
        QTest::addColumn<QString>("saved");
        QTest::addColumn<QString>("script");
        QTest::addColumn<QStringList>("logged");

        // Entry numbers in the warnings count from 1.
        const auto skipped = [](int entry) {
            return QStringLiteral("^windows dns: skipping saved entry %1 .+").arg(entry);
        };
        const QString unreadable =
            QStringLiteral("^windows dns: saved configuration unreadable: .+");
        const QString valid =
            json("{\"InterfaceIndex\":7,\"ServerAddresses\":[\"8.8.8.8\",\"9.9.9.9\"]}");
        const QString validLine = setLine(7, QStringLiteral("'8.8.8.8','9.9.9.9'"));

        // The rejected entry always comes first and the valid one second, so the rejected one is
        // entry 1 and the valid one still produces validLine.
        const auto beside = [&](const QString& hostile) {
            return QStringLiteral("[%1,%2]").arg(hostile, valid);
        };
        QTest::newRow("command in an address")
            << beside(json("{\"InterfaceIndex\":12,\"ServerAddresses\":[\"1.1.1.1'; Start-Process "
                           "calc; '\"]}"))
            << validLine + kClearCache << QStringList{skipped(1)};
        // The entry carries a right single quotation mark. The test checks below that this
        // character never appears in any script.
        QTest::newRow("curly quote in an address")
            << beside(json("{\"InterfaceIndex\":12,\"ServerAddresses\":[\"1.1.1.1’; Start-Process "
                           "calc; ’\"]}"))
            << validLine + kClearCache << QStringList{skipped(1)};
        QTest::newRow("valid address behind a curly quote")
            << beside(json("{\"InterfaceIndex\":12,\"ServerAddresses\":[\"’1.1.1.1\"]}"))
            << validLine + kClearCache << QStringList{skipped(1)};
        // One invalid server rejects the whole entry, including its valid first address.
        QTest::newRow("one bad address spoils its entry")
            << beside(json("{\"InterfaceIndex\":12,\"ServerAddresses\":[\"1.1.1.1\",\"calc\"]}"))
            << validLine + kClearCache << QStringList{skipped(1)};
        QTest::newRow("named scope") << beside(json("{\"InterfaceIndex\":12,\"ServerAddresses\":["
                                                    "\"fe80::1%’;Start-Process calc\"]}"))
                                     << validLine + kClearCache << QStringList{skipped(1)};
        // A leading zero in an IPv4 part rejects the entry; it is not read as some other value.
        QTest::newRow("octal IPv4 form")
            << beside(json("{\"InterfaceIndex\":12,\"ServerAddresses\":[\"010.1.1.1\"]}"))
            << validLine + kClearCache << QStringList{skipped(1)};
        QTest::newRow("index is text") << beside(json("{\"InterfaceIndex\":\"12; Start-Process "
                                                      "calc\",\"ServerAddresses\":[\"1.1.1.1\"]}"))
                                       << validLine + kClearCache << QStringList{skipped(1)};
        QTest::newRow("fractional index")
            << beside(json("{\"InterfaceIndex\":12.5,\"ServerAddresses\":[]}"))
            << validLine + kClearCache << QStringList{skipped(1)};
        QTest::newRow("negative index")
            << beside(json("{\"InterfaceIndex\":-1,\"ServerAddresses\":[]}"))
            << validLine + kClearCache << QStringList{skipped(1)};
        // 4294967296 is 2 to the 32nd, one past the largest 32-bit unsigned value.
        QTest::newRow("index beyond 32 bits")
            << beside(json("{\"InterfaceIndex\":4294967296,\"ServerAddresses\":[]}"))
            << validLine + kClearCache << QStringList{skipped(1)};
        QTest::newRow("index missing") << beside(json("{\"ServerAddresses\":[\"1.1.1.1\"]}"))
                                       << validLine + kClearCache << QStringList{skipped(1)};
        QTest::newRow("servers not a list")
            << beside(json("{\"InterfaceIndex\":12,\"ServerAddresses\":\"1.1.1.1\"}"))
            << validLine + kClearCache << QStringList{skipped(1)};
        QTest::newRow("server that is not text")
            << beside(json("{\"InterfaceIndex\":12,\"ServerAddresses\":[16843009]}"))
            << validLine + kClearCache << QStringList{skipped(1)};
        QTest::newRow("empty server text")
            << beside(json("{\"InterfaceIndex\":12,\"ServerAddresses\":[\"\"]}"))
            << validLine + kClearCache << QStringList{skipped(1)};
        // Addresses go out in canonical form: hex in lowercase, zero runs compressed, surrounding
        // spaces trimmed. Index 0 with no servers becomes a reset line, written first.
        QTest::newRow("addresses written in canonical form")
            << json("[{\"InterfaceIndex\":12,\"ServerAddresses\":[\"2001:DB8:0:0:0:0:0:53\",\" "
                    "8.8.4.4 \",\"fe80::1%12\"]},"
                    "{\"InterfaceIndex\":0,\"ServerAddresses\":[]}]")
            << resetLine(0) + setLine(12, QStringLiteral("'2001:db8::53','8.8.4.4','fe80::1%12'")) +
                   kClearCache
            << QStringList();
        // When every entry is rejected, each one is logged, the text is then treated as
        // unreadable, and the fallback runs.
        QTest::newRow("every entry rejected")
            << json("[{\"InterfaceIndex\":\"x\",\"ServerAddresses\":[]},"
                    "{\"InterfaceIndex\":7,\"ServerAddresses\":[\"'\"]}]")
            << kFallback + kClearCache << QStringList{skipped(1), skipped(2), unreadable};
        // An element that is not an object makes the whole text unreadable, not just one skipped
        // entry.
        QTest::newRow("element that is not an object")
            << QStringLiteral("[%1,\"Start-Process calc\"]").arg(valid) << kFallback + kClearCache
            << QStringList{unreadable};
        // The legacy format must be an array. A lone object is treated as unreadable.
        QTest::newRow("object instead of an array")
            << valid << kFallback + kClearCache << QStringList{unreadable};
        // An empty array is readable but restores nothing, so only the cache is cleared and
        // nothing is logged.
        QTest::newRow("empty array") << QStringLiteral("[]") << kClearCache << QStringList();

        // The same checks on adapters saved with their GUIDs, and the GUID's.
        const QString guid7 = FakePowerShell::guidOf(7);
        const QString validAdapter =
            QStringLiteral("{\"IPv4\":[\"8.8.8.8\"],\"IPv6\":[],\"InterfaceGuid\":\"%1\","
                           "\"InterfaceIndex\":7}")
                .arg(guid7);
        // For the format-2 rows, the expected script is whatever restoreAdapters builds for the
        // one valid adapter.
        const QString validAdapterScript = WindowsDnsScripts::restoreAdapters(
            {{7, guid7, QStringList{QStringLiteral("8.8.8.8")}, QStringList()}});
        const auto skippedAdapter = [](int entry) {
            return QStringLiteral("^windows dns: skipping saved adapter %1 .+").arg(entry);
        };
        const auto besideValid = [&](const QString& hostile) {
            return QStringLiteral("{\"format\":2,\"adapters\":[%1,%2]}").arg(hostile, validAdapter);
        };
        const auto withGuid = [](const QString& guid) {
            return QStringLiteral("{\"IPv4\":[],\"InterfaceGuid\":%1,\"InterfaceIndex\":12}")
                .arg(guid);
        };
        const QList<std::pair<const char*, QString>> badGuids{
            {"GUID with a command", json("\"{00000000-0000-0000-0000-000000000012}'; Start-Process "
                                         "calc; '\"")},
            {"GUID with a curly quote", json("\"{00000000-0000-0000-0000-00000000001’}\"")},
            {"GUID without braces", json("\"00000000-0000-0000-0000-000000000012\"")},
            {"GUID too short", json("\"{00000000-0000-0000-0000-00000000012}\"")},
            {"GUID with a letter past F", json("\"{00000000-0000-0000-0000-00000000001G}\"")},
            {"GUID followed by a line feed", json("\"{00000000-0000-0000-0000-000000000012}\\n\"")},
            {"GUID that is a number", QStringLiteral("12")},
            {"GUID missing", QString()},
        };
        for (const auto& [name, guid] : badGuids) {
            // A null entry in badGuids means the InterfaceGuid key is left out entirely.
            const QString hostile = guid.isNull()
                                        ? QStringLiteral("{\"IPv4\":[],\"InterfaceIndex\":12}")
                                        : withGuid(guid);
            QTest::newRow(name) << besideValid(hostile) << validAdapterScript
                                << QStringList{skippedAdapter(1)};
        }
        const QString guid12 =
            QStringLiteral("\"InterfaceGuid\":\"%1\"").arg(FakePowerShell::guidOf(12));
        QTest::newRow("adapter: command in an address")
            << besideValid(QStringLiteral("{\"IPv4\":[\"1.1.1.1'; Start-Process calc; '\"],%1,"
                                          "\"InterfaceIndex\":12}")
                               .arg(guid12))
            << validAdapterScript << QStringList{skippedAdapter(1)};
        QTest::newRow("adapter: family not a list")
            << besideValid(
                   QStringLiteral("{\"IPv6\":\"::1\",%1,\"InterfaceIndex\":12}").arg(guid12))
            << validAdapterScript << QStringList{skippedAdapter(1)};
        QTest::newRow("adapter: no family")
            << besideValid(QStringLiteral("{%1,\"InterfaceIndex\":12}").arg(guid12))
            << validAdapterScript << QStringList{skippedAdapter(1)};
        QTest::newRow("adapter: index is text")
            << besideValid(
                   QStringLiteral("{\"IPv4\":[],%1,\"InterfaceIndex\":\"12; calc\"}").arg(guid12))
            << validAdapterScript << QStringList{skippedAdapter(1)};
        // A format-2 text whose only adapter is rejected falls back exactly as the legacy format
        // does.
        QTest::newRow("every adapter rejected")
            << QStringLiteral("{\"format\":2,\"adapters\":[%1]}").arg(withGuid(QStringLiteral("1")))
            << kFallback + kClearCache << QStringList{skippedAdapter(1), unreadable};
        QTest::newRow("adapter that is not an object")
            << QStringLiteral("{\"format\":2,\"adapters\":[%1,\"calc\"]}").arg(validAdapter)
            << kFallback + kClearCache << QStringList{unreadable};
        // A format number other than 2 is unreadable, even when its adapters would pass the
        // checks.
        QTest::newRow("unknown format")
            << QStringLiteral("{\"format\":3,\"adapters\":[%1]}").arg(validAdapter)
            << kFallback + kClearCache << QStringList{unreadable};
    }
    void untrustedSavedDataNeverReachesTheScript() {
        QFETCH(QString, saved);
        QFETCH(QString, script);
        QFETCH(QStringList, logged);
        Bench b;
        b.prefs->setString(PrefKeys::windowsDnsPrevious, saved);
        for (const QString& pattern : logged)
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(pattern));

        // No switch ran first, so the restore must ask for administrator, then run through the
        // wrapper.
        await(b.switcher.restore());

        const QList<PowerShellRun> runs = b.ps.runs();
        QCOMPARE(kinds(runs),
                 (QStringList{QStringLiteral("isElevated"), QStringLiteral("wrapper:restore")}));
        QCOMPARE(runs[1].innerScript, script);
        for (const PowerShellRun& run : runs) {
            // No run's script may contain the injected command text, in any case.
            QVERIFY(!run.effectiveScript().contains(QLatin1String("calc"), Qt::CaseInsensitive));
            QVERIFY(!run.effectiveScript().contains(QChar(0x2019)));
        }
        // The saved key is removed even when entries were rejected or the fallback ran.
        QVERIFY(!b.prefs->contains(PrefKeys::windowsDnsPrevious));
    }

    void validEntriesBesideHostileOnesAreRestored() {
        Bench b;
        QCOMPARE(await(b.switcher.pointAt(kForwarder, true)), DnsSwitchOutcome::ok);
        b.prefs->setString(
            PrefKeys::windowsDnsPrevious,
            json("[{\"InterfaceIndex\":12,\"ServerAddresses\":[\"1.1.1.1'; Start-Process calc; "
                 "'\"]},"
                 "{\"InterfaceIndex\":7,\"ServerAddresses\":[\"9.9.9.9\",\"2620:FE::FE\"]}]"));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral(
                                               "^windows dns: skipping saved entry 1 .+")));
        await(b.switcher.restore());
        QCOMPARE(servers(b.ps.adapter(7), "ipv4"), list({"9.9.9.9"}));
        // The mixed-case IPv6 address is written back in lowercase canonical form.
        QCOMPARE(servers(b.ps.adapter(7), "ipv6"), list({"2620:fe::fe"}));
        // The rejected entry's adapter keeps pointing at the forwarder.
        QCOMPARE(servers(b.ps.adapter(12), "ipv4"), QStringList{kForwarder});
    }

    // --- reading PowerShell's configuration output --------------------------

    void readingTheConfiguration_data() {
        QTest::addColumn<QString>("json");
        QTest::addColumn<QList<AdapterDns>>("entries");
        QTest::newRow("array")
            << json(
                   "[{\"InterfaceIndex\":12,\"AddressFamily\":2,\"ServerAddresses\":[\"1.1.1.1\"]},"
                   "{\"InterfaceIndex\":12,\"AddressFamily\":23,\"ServerAddresses\":[]}]")
            << QList<AdapterDns>{{12, list({"1.1.1.1"})}, {12, {}}};
        QTest::newRow("single object")
            << json("{\"InterfaceIndex\":5,\"ServerAddresses\":[\"8.8.8.8\",\"8.8.4.4\"]}")
            << QList<AdapterDns>{{5, list({"8.8.8.8", "8.8.4.4"})}};
        QTest::newRow("elements that are not objects are skipped")
            << json("[1,\"x\",null,{\"InterfaceIndex\":3,\"ServerAddresses\":[]},[]]")
            << QList<AdapterDns>{{3, {}}};
        // Missing or null fields take their defaults: index 0 and no servers.
        QTest::newRow("missing keys take their defaults")
            << json("[{},{\"InterfaceIndex\":null,\"ServerAddresses\":null}]")
            << QList<AdapterDns>{{0, {}}, {0, {}}};
        // 12.9 becomes 12. It is not rounded to 13.
        QTest::newRow("fractional index is truncated")
            << json("{\"InterfaceIndex\":12.9,\"ServerAddresses\":[]}")
            << QList<AdapterDns>{{12, {}}};
        QTest::newRow("servers that are not text or empty are dropped")
            << json("{\"InterfaceIndex\":4,\"ServerAddresses\":[\"\",1,null,\"9.9.9.9\",{},\"::1\"]"
                    "}")
            << QList<AdapterDns>{{4, list({"9.9.9.9", "::1"})}};
        QTest::newRow("empty array") << QStringLiteral("[]") << QList<AdapterDns>();
        // The value wrapper is removed at both levels: around the array of adapters and around
        // each server list.
        QTest::newRow("Windows PowerShell 5.1's wrapped arrays")
            << json("{\"value\":[{\"InterfaceIndex\":12,\"ServerAddresses\":{\"value\":"
                    "[\"1.1.1.1\"],\"Count\":1}},{\"InterfaceIndex\":7,\"ServerAddresses\":"
                    "[]}],\"Count\":2}")
            << QList<AdapterDns>{{12, list({"1.1.1.1"})}, {7, {}}};
    }
    void readingTheConfiguration() {
        QFETCH(QString, json);
        QFETCH(QList<AdapterDns>, entries);
        QCOMPARE(WindowsDnsSwitcher::parseConfiguration(json), entries);
    }

    void theServersInEffectAreReadWithTheAdapters_data() {
        QTest::addColumn<QString>("json");
        QTest::addColumn<QStringList>("servers4");
        QTest::addColumn<QStringList>("servers6");
        QTest::newRow("both families")
            << json("{\"InterfaceIndex\":7,\"Servers4\":[\"192.168.1.1\"],"
                    "\"Servers6\":[\"fe80::1\"]}")
            << list({"192.168.1.1"}) << list({"fe80::1"});
        // The wrapped list is unwrapped, and of its four items only the one non-empty string is
        // kept.
        QTest::newRow("Windows PowerShell 5.1's wrapped array, nulls and empties dropped")
            << json("{\"InterfaceIndex\":7,\"Servers4\":{\"value\":[null,\"\",\"10.0.0.1\",3],"
                    "\"Count\":4}}")
            << list({"10.0.0.1"}) << QStringList();
        // A null list or a plain string gives an empty list and is not treated as an error.
        QTest::newRow("none, or not a list")
            << json("{\"InterfaceIndex\":7,\"Servers4\":null,\"Servers6\":\"::1\"}")
            << QStringList() << QStringList();
    }
    void theServersInEffectAreReadWithTheAdapters() {
        QFETCH(QString, json);
        QFETCH(QStringList, servers4);
        QFETCH(QStringList, servers6);
        const QList<WindowsDnsSwitcher::AdapterReading> adapters =
            WindowsDnsSwitcher::parseAdapterSettings(json);
        QCOMPARE(adapters.size(), 1);
        QCOMPARE(adapters.first().servers4, servers4);
        QCOMPARE(adapters.first().servers6, servers6);
    }

    void unreadableConfiguration_data() {
        QTest::addColumn<QString>("json");
        QTest::newRow("not JSON") << QStringLiteral("Get-DnsClientServerAddress : error");
        QTest::newRow("truncated") << json("[{\"InterfaceIndex\":12,");
        // A quoted index throws, whereas a missing or null index became 0 above.
        QTest::newRow("index of the wrong type")
            << json("[{\"InterfaceIndex\":\"12\",\"ServerAddresses\":[]}]");
        QTest::newRow("servers of the wrong type")
            << json("[{\"InterfaceIndex\":12,\"ServerAddresses\":\"1.1.1.1\"}]");
        // 1e300 is too large for any index and throws, whereas 12.9 was truncated above.
        QTest::newRow("index out of range")
            << json("[{\"InterfaceIndex\":1e300,\"ServerAddresses\":[]}]");
    }
    void unreadableConfiguration() {
        QFETCH(QString, json);
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, WindowsDnsSwitcher::parseConfiguration(json));
    }
};

QTEST_GUILESS_MAIN(TstWindowsDnsSwitcher)
#include "tst_windows_dns_switcher.moc"
