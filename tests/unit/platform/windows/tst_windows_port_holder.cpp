// Who holds port 53, asked of the stand-in PowerShell, and the advice the
// user reads about it.

#include "core/errors/error_presenter.h"
#include "platform/port_holder/port_holder.h"
#include "platform/port_holder/windows/windows_port_holder.h"
#include "tests/support/async_test.h"
#include "tests/support/powershell/fake_powershell.h"

#include <QElapsedTimer>
#include <QJsonDocument>
#include <QtTest>

using namespace pelmora;
using namespace std::chrono_literals;
using test::await;
using test::FakePowerShell;

namespace {

// JSON text from a UTF-8 literal.
QString json(const char* text) {
    return QString::fromUtf8(text);
}

// Reads the named file from the PELMORA_WINDOWS_FIXTURES directory and aborts the whole test run
// through qFatal if it cannot be opened. Text that is not a JSON object yields an empty object, so
// every key looked up in it reads as an empty string.
QJsonObject fixtures(const QString& file) {
    QFile f(QStringLiteral(PELMORA_WINDOWS_FIXTURES "/") + file);
    if (!f.open(QIODevice::ReadOnly))
        qFatal("a fixture is missing");
    return QJsonDocument::fromJson(f.readAll()).object();
}

// Rereads advice.json on each call, so expectations follow the fixture's wording rather than
// copying it. A missing key gives an empty string, not a failure.
QString advice(const QString& key) {
    return fixtures(QStringLiteral("advice.json")).value(key).toString();
}

/// Passes runs to the real runner and remembers the limit each was given.
class LimitRecorder : public ProcessRunner {
public:
    explicit LimitRecorder(ProcessRunner& inner)
        : m_inner(inner) {}
    // Records the limit before forwarding, so limits gains one entry per call in call order, even
    // when the inner run later fails.
    QCoro::Task<ProcessResult> run(QString program, QStringList arguments,
                                   std::optional<std::chrono::milliseconds> limit) override {
        limits.append(limit);
        return m_inner.run(std::move(program), std::move(arguments), limit);
    }
    // Left public so a test can read it after the awaited lookup finishes.
    QList<std::optional<std::chrono::milliseconds>> limits;

private:
    // Held by reference: the recorder must not outlive the runner it wraps. In the test both are
    // locals in the same scope.
    ProcessRunner& m_inner;
};

} // namespace

class TstWindowsPortHolder : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { FakePowerShell::putFirstOnPath(); }

    // Name matching is case-insensitive ("SvcHost", "PeLmOrA"). The service rule wants the whole
    // name, so "svchost2" is another program. The product word counts anywhere in the name. The
    // pid 4294967301 is 2^32 + 5, so it survives only if pids stay 64-bit.
    void holderIsIdentified_data() {
        QTest::addColumn<qint64>("pid");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("windowsService");
        QTest::addColumn<bool>("ourself");
        QTest::addColumn<QString>("expectedAdvice");

        const QString hotspot = advice(QStringLiteral("windowsService"));
        QTest::newRow("Internet Connection Sharing")
            << qint64(2212) << QStringLiteral("svchost") << true << false << hotspot;
        QTest::newRow("service host in capitals")
            << qint64(2212) << QStringLiteral("SvcHost") << true << false << hotspot;
        QTest::newRow("another copy of this program")
            << qint64(9012) << QStringLiteral("PeLmOrA") << false << true
            << advice(QStringLiteral("ourself"))
                   .replace(QLatin1String("{pid}"), QStringLiteral("9012"));
        QTest::newRow("product word inside a longer name")
            << qint64(4294967301) << QStringLiteral("PELMORADNS-old") << false << true
            << advice(QStringLiteral("ourself"))
                   .replace(QLatin1String("{pid}"), QStringLiteral("4294967301"));
        QTest::newRow("another program")
            << qint64(3104) << QStringLiteral("dnscrypt-proxy") << false << false
            << advice(QStringLiteral("otherProgram"))
                   .replace(QLatin1String("{name}"), QStringLiteral("dnscrypt-proxy"));
        QTest::newRow("a name only containing svchost is another program")
            << qint64(77) << QStringLiteral("svchost2") << false << false
            << advice(QStringLiteral("otherProgram"))
                   .replace(QLatin1String("{name}"), QStringLiteral("svchost2"));
        QTest::newRow("non-ASCII name, as Windows reported it")
            << qint64(78) << QStringLiteral("سرور-محلی") << false << false
            << advice(QStringLiteral("otherProgram"))
                   .replace(QLatin1String("{name}"), QStringLiteral("سرور-محلی"));
    }
    void holderIsIdentified() {
        QFETCH(qint64, pid);
        QFETCH(QString, name);
        QFETCH(bool, windowsService);
        QFETCH(bool, ourself);
        QFETCH(QString, expectedAdvice);

        FakePowerShell ps;
        ps.setPortHolder(std::pair{pid, name});
        LimitRecorder recorder(ps.runner());
        WindowsPortHolder lookup(recorder);

        const std::optional<PortHolder> holder = await(lookup.forPort());
        // The expected holder is built from name and pid alone, so these rows also require that no
        // service is carried.
        QCOMPARE(holder, std::optional<PortHolder>(PortHolder{name, pid}));
        QCOMPARE(holder->isWindowsService(), windowsService);
        QCOMPARE(holder->isOurself(), ourself);
        QCOMPARE(presentPortHolderAdvice(*holder), expectedAdvice);

        // The fixed script, not elevated, with the 6-second limit.
        const auto runs = ps.runs();
        QCOMPARE(runs.size(), 1);
        const QJsonObject scripts = fixtures(QStringLiteral("scripts.json"));
        // Both scripts travel as one -Command argument, the UTF-8 output script first, then a
        // newline, then the port-holder script, with profiles skipped and the execution policy
        // bypassed.
        QCOMPARE(
            runs[0].arguments,
            (QStringList{QStringLiteral("-NoProfile"), QStringLiteral("-NonInteractive"),
                         QStringLiteral("-ExecutionPolicy"), QStringLiteral("Bypass"),
                         QStringLiteral("-Command"),
                         scripts.value(QLatin1String("utf8Output")).toString() + QLatin1Char('\n') +
                             scripts.value(QLatin1String("portHolder")).toString()}));
        // No limit was given to the constructor, so the default applies; 6s is compared as 6000
        // milliseconds.
        QCOMPARE(recorder.limits,
                 (QList<std::optional<std::chrono::milliseconds>>{std::chrono::milliseconds(6s)}));
    }

    // Only listeners on the addresses the forwarder binds count; the
    // holder's service decides the advice.
    void listenerAddressAndService_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("address");
        QTest::addColumn<QStringList>("services");   // as Win32_Service lists them
        QTest::addColumn<QString>("service");        // the one carried; null: none
        QTest::addColumn<QString>("expectedAdvice"); // null: no holder at all

        const QString hotspot = advice(QStringLiteral("windowsService"));
        const QString machines = advice(QStringLiteral("virtualMachines"));
        const QString svchost = QStringLiteral("svchost");
        QTest::newRow("Internet Connection Sharing on 0.0.0.0")
            << svchost << QStringLiteral("0.0.0.0") << QStringList{QStringLiteral("SharedAccess")}
            << QStringLiteral("SharedAccess") << hotspot;
        QTest::newRow("Mobile hotspot service on 127.0.0.1")
            << svchost << QStringLiteral("127.0.0.1") << QStringList{QStringLiteral("icssvc")}
            << QStringLiteral("icssvc") << hotspot;
        QTest::newRow("a listener on a virtual machines' network only")
            << svchost << QStringLiteral("172.22.16.1") << QStringList{QStringLiteral("hns")}
            << QString() << QString();
        QTest::newRow("host network service on ::1")
            << svchost << QStringLiteral("::1") << QStringList{QStringLiteral("hns")}
            << QStringLiteral("hns") << machines;
        // Dhcp comes first in the list, yet vmcompute is the one carried, so list order does not
        // decide the service.
        QTest::newRow("a shared host: the service known to serve DNS is named")
            << svchost << QStringLiteral("::")
            << QStringList{QStringLiteral("Dhcp"), QStringLiteral("vmcompute")}
            << QStringLiteral("vmcompute") << machines;
        // No services are listed, yet the process name alone leads to the virtual-machines advice,
        // with no service carried.
        QTest::newRow("WSL's own process")
            << QStringLiteral("wslservice") << QStringLiteral("127.0.0.53") << QStringList()
            << QString() << machines;
        QTest::newRow("Docker's back end")
            << QStringLiteral("com.docker.backend") << QStringLiteral("0.0.0.0") << QStringList()
            << QString() << machines;
        // A service outside the known ones gets the generic service advice with its own name
        // filled in.
        QTest::newRow("another service")
            << svchost << QStringLiteral("0.0.0.0") << QStringList{QStringLiteral("Dnscache")}
            << QStringLiteral("Dnscache")
            << advice(QStringLiteral("service"))
                   .replace(QLatin1String("{service}"), QStringLiteral("Dnscache"));
        QTest::newRow("a plain program on 127.0.0.2")
            << QStringLiteral("acrylic") << QStringLiteral("127.0.0.2") << QStringList()
            << QString()
            << advice(QStringLiteral("otherProgram"))
                   .replace(QLatin1String("{name}"), QStringLiteral("acrylic"));
    }
    // The pid is fixed at 3300. Only name, address and services vary per row.
    void listenerAddressAndService() {
        QFETCH(QString, name);
        QFETCH(QString, address);
        QFETCH(QStringList, services);
        QFETCH(QString, service);
        QFETCH(QString, expectedAdvice);

        FakePowerShell ps;
        ps.setPortHolder(std::pair{qint64(3300), name}, address, services);
        WindowsPortHolder lookup(ps.runner());
        const std::optional<PortHolder> holder = await(lookup.forPort());
        // A null QString() marks "no holder", which differs from an empty string, so rows must use
        // QString() here.
        if (expectedAdvice.isNull()) {
            QCOMPARE(holder, std::nullopt);
            return;
        }
        // A null service column stands for std::nullopt in the expected holder.
        QCOMPARE(holder, std::optional<PortHolder>(PortHolder{
                             name, 3300,
                             service.isNull() ? std::nullopt : std::optional<QString>(service)}));
        QCOMPARE(presentPortHolderAdvice(*holder), expectedAdvice);
    }

    void adviceFollowsTheFirstMatchingRule() {
        // A service host's name never holds the product word, but the rule
        // order still holds: ourself first.
        const PortHolder both{QStringLiteral("pelmora"), 1};
        QVERIFY(both.isOurself());
        QCOMPARE(
            presentPortHolderAdvice(both),
            advice(QStringLiteral("ourself")).replace(QLatin1String("{pid}"), QStringLiteral("1")));
        // The otherProgram template quotes the name in guillemets around the placeholder, so the
        // presented name stays visibly bounded.
        QVERIFY(advice(QStringLiteral("otherProgram")).contains(QStringLiteral("«{name}»")));
    }

    void noHolder_data() {
        QTest::addColumn<QJsonObject>("fault"); // empty: the stand-in's own answer
        QTest::addColumn<QString>("logged");    // a pattern; empty: nothing logged
        const QString unidentified = QStringLiteral("^port holder: could not be identified — .+");
        // An exit code of 0 with the given stdout makes the lookup parse the text as a successful
        // PowerShell answer.
        const auto printing = [](const char* text) {
            return QJsonObject{{QStringLiteral("exitCode"), 0},
                               {QStringLiteral("stdout"), QString::fromUtf8(text)}};
        };
        QTest::newRow("nothing listens on 53") << QJsonObject() << QString();
        QTest::newRow("only white space") << printing(" \r\n ") << QString();
        // Only unparsable text is logged. Well-formed JSON of the wrong shape, a bad pid or a bad
        // name gives no holder silently.
        QTest::newRow("not JSON") << printing("Get-Process : Cannot find a process")
                                  << unidentified;
        QTest::newRow("JSON but not an object") << printing("[4,\"svchost\"]") << QString();
        QTest::newRow("pid missing") << printing("{\"name\":\"svchost\"}") << QString();
        QTest::newRow("pid not a number")
            << printing("{\"pid\":\"4\",\"name\":\"svchost\"}") << QString();
        QTest::newRow("name missing") << printing("{\"pid\":4}") << QString();
        QTest::newRow("name not text") << printing("{\"pid\":4,\"name\":4}") << QString();
        QTest::newRow("name empty") << printing("{\"pid\":4,\"name\":\"\"}") << QString();
    }
    // ignoreMessage is set before the lookup because it applies only to later messages. QtTest
    // fails the row if the expected warning never arrives.
    void noHolder() {
        QFETCH(QJsonObject, fault);
        QFETCH(QString, logged);
        FakePowerShell ps;
        ps.setPortHolder(std::nullopt);
        if (!fault.isEmpty())
            ps.setFault(QStringLiteral("portHolder"), fault);
        if (!logged.isEmpty())
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(logged));
        WindowsPortHolder lookup(ps.runner());
        QCOMPARE(await(lookup.forPort()), std::nullopt);
        // Exactly one run happens even on bad output, so the lookup never retries.
        QCOMPARE(ps.runs().size(), 1);
    }

    // The pid arrives as the JSON number 4.0 and is still accepted as the integer 4.
    void fractionalPidIsTakenAsInteger() {
        FakePowerShell ps;
        ps.setFault(QStringLiteral("portHolder"),
                    {{QStringLiteral("exitCode"), 0},
                     {QStringLiteral("stdout"), json("{\"pid\":4.0,\"name\":\"System\"}")}});
        WindowsPortHolder lookup(ps.runner());
        QCOMPARE(await(lookup.forPort()),
                 std::optional<PortHolder>(PortHolder{QStringLiteral("System"), 4}));
    }

    void hangingPowerShellGivesNoneAfterItsLimit() {
        FakePowerShell ps;
        ps.setPortHolder(std::pair{qint64(2212), QStringLiteral("svchost")});
        ps.setFault(QStringLiteral("portHolder"), {{QStringLiteral("hangSeconds"), 60}});
        WindowsPortHolder lookup(ps.runner(), QStringLiteral("powershell"), 700ms);
        QTest::ignoreMessage(
            QtWarningMsg,
            QRegularExpression(QStringLiteral("^port holder: could not be identified — .*700 ms")));
        QElapsedTimer clock;
        clock.start();
        QCOMPARE(await(lookup.forPort()), std::nullopt);
        // 650 rather than 700 leaves slack for timer coarseness. The 10-second bound shows the
        // lookup did not wait for the 60-second hang.
        QVERIFY(clock.elapsed() >= 650);
        QVERIFY(clock.elapsed() < 10000);
    }

    void powerShellThatCannotStartGivesNone() {
        FakePowerShell ps;
        // The program path points nowhere, so the process cannot start. The lookup must log a
        // warning and yield no holder rather than fail the call.
        WindowsPortHolder lookup(ps.runner(), QStringLiteral("/nonexistent/powershell"));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral(
                                               "^port holder: could not be identified — .+")));
        QCOMPARE(await(lookup.forPort()), std::nullopt);
    }
};

// Uses a QCoreApplication, so no GUI is needed to run the event loop that await drives.
QTEST_GUILESS_MAIN(TstWindowsPortHolder)
#include "tst_windows_port_holder.moc"
