// The gate against the service stand-in over real TLS: what each status
// reply does to the gate, and that no reply and no failure keeps a user
// out. Inside a private network namespace.
#include "core/network/api_client.h"
#include "features/gate/app_status_repository.h"
#include "features/gate/gate_controller.h"
#include "tests/support/async_test.h"
#include "tests/support/in_memory_secure_store.h"
#include "tests/support/recording_url_opener.h"
#include "tests/support/standin_process.h"

#include <QJsonDocument>
#include <QSignalSpy>
#include <QtTest>
#include <memory>

using namespace pelmora;
using test::StandinFault;

namespace {
// Turns a UTF-8 C string into a QString. The data rows use it for JSON bodies, paths and
// addresses.
QString s(const char* text) {
    return QString::fromUtf8(text);
}
} // namespace

class TstGateStandin : public QObject {
    Q_OBJECT

    std::unique_ptr<test::StandinProcess> m_standin;
    // Declared before m_tokens because members are initialised in declaration order, and m_tokens
    // is built from this store.
    test::InMemorySecureStore m_secure;
    // Nothing in this file saves tokens into it. The status call these tests make goes to a path
    // under /api/public.
    TokenStore m_tokens{m_secure};
    std::unique_ptr<ApiClient> m_client;
    std::unique_ptr<ApiAppStatusRepository> m_repository;
    // Records the addresses the gate asks to open, in its opened list. onlyWebAddressesAreOpened
    // counts them, so nothing is actually launched.
    test::RecordingUrlOpener m_urls;

    /// The gate's answer after one check.
    AppStatus checked(GateController& gate) {
        // The spy exists before recheck() is called, so even a checkFinished emitted during the
        // call is caught.
        QSignalSpy finished(&gate, &GateController::checkFinished);
        gate.recheck();
        // A helper that returns a value cannot use QVERIFY, which returns void. qFatal aborts the
        // run instead after 10 s without an answer.
        if (!finished.wait(10000))
            qFatal("the gate did not answer");
        // Relies on status() holding an answer once checkFinished has fired.
        return *gate.status();
    }

private Q_SLOTS:
    void initTestCase() {
        QVERIFY2(qEnvironmentVariableIsSet("PELMORA_NETNS"),
                 "run this test inside a private network namespace: "
                 "tests/support/netns/netns-run -- <test binary>");
        m_standin = std::make_unique<test::StandinProcess>();
        QVERIFY2(m_standin->isRunning(), qPrintable(m_standin->errorString()));
        ApiClientOptions options;
        options.baseUrl = m_standin->apiBaseUrl();
        options.appVersion = QStringLiteral("1.4.0+77");
        options.channel = QStringLiteral("direct");
        options.extraCaCertificatePath = m_standin->caPath();
        // With 1.5 s, the "no reply in time" fault ends as a failure well inside checked()'s 10 s
        // wait. The 600 ms delay in aRecheckKeepsTheAnswerUntilTheNext stays below it, so that
        // reply still arrives.
        options.receiveTimeout = std::chrono::milliseconds(1500);
        // The last argument is the callback the router test uses to report a lost session. It is
        // empty here because the gate never signs in.
        m_client = std::make_unique<ApiClient>(options, m_tokens, [] {});
        m_repository = std::make_unique<ApiAppStatusRepository>(*m_client);
    }
    void init() { QVERIFY(m_standin->reset()); }

    void replies_data() {
        QTest::addColumn<QString>("status");
        QTest::addColumn<bool>("maintenance");
        QTest::addColumn<bool>("forceUpdate");
        QTest::newRow("the default") << s("") << false << false;
        QTest::newRow("maintenance") << s("{\"maintenance\":true}") << true << false;
        // The string "true" is not a JSON boolean, so maintenance reads as false.
        QTest::newRow("maintenance as text") << s("{\"maintenance\":\"true\"}") << false << false;
        QTest::newRow("a forced update")
            << s("{\"force_update\":true,\"latest_version\":\"2.1\"}") << false << true;
        // The whole reply fails to read: the gate lets the user in.
        QTest::newRow("a version that is a number")
            << s("{\"force_update\":true,\"latest_version\":2.1}") << false << false;
    }
    void replies() {
        QFETCH(QString, status);
        if (!status.isEmpty())
            QVERIFY(m_standin->setAppStatus(QJsonDocument::fromJson(status.toUtf8()).object()));
        // A fresh gate per row, so no earlier answer can satisfy the checks.
        GateController gate(*m_repository, m_urls, ReleaseChannel::direct);
        const AppStatus answer = checked(gate);
        QTEST(answer.maintenance(), "maintenance");
        QTEST(answer.forceUpdate(), "forceUpdate");
        // Every row, including maintenance and a forced update, expects blocked() to be false.
        QVERIFY(!answer.blocked());
    }

    void failuresLetTheUserIn_data() {
        QTest::addColumn<StandinFault>("fault");
        QTest::newRow("500") << StandinFault::httpStatus(500).at(s("/api/public/app/status"));
        QTest::newRow("no reply in time") << StandinFault::hang().at(s("/api/public/app/status"));
        QTest::newRow("connection closed")
            << StandinFault::closeConnection().at(s("/api/public/app/status"));
    }
    void failuresLetTheUserIn() {
        QFETCH(StandinFault, fault);
        // A maintenance answer is established first. If the gate kept its last answer on failure,
        // maintenance would stay true and the comparison below would fail.
        QVERIFY(m_standin->setAppStatus(QJsonObject{{s("maintenance"), true}}));
        GateController gate(*m_repository, m_urls, ReleaseChannel::direct);
        QVERIFY(checked(gate).maintenance());
        // Maintenance ends while the service fails: the user is let in.
        QVERIFY(m_standin->setFault(fault));
        // Compares the whole answer to a default-constructed AppStatus, not only its maintenance
        // flag.
        QCOMPARE(checked(gate), AppStatus());
    }

    // Columns: the download_url the service sends, and whether openDownload should accept it.
    void onlyWebAddressesAreOpened_data() {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("opened");
        QTest::newRow("https") << s("https://download.pelmora.test/PelmoraDNS-2.1.exe") << true;
        QTest::newRow("a file") << s("file:///C:/Windows/System32/cmd.exe") << false;
        QTest::newRow("a program's own scheme") << s("ms-settings:network") << false;
        // Has a web scheme but no host, and is expected to be refused like the others.
        QTest::newRow("not an address") << s("https://") << false;
    }
    void onlyWebAddressesAreOpened() {
        QFETCH(QString, address);
        QFETCH(bool, opened);
        // The gate takes the address from the status reply's download_url, sent together with
        // force_update.
        QVERIFY(m_standin->setAppStatus(
            QJsonObject{{s("force_update"), true}, {s("download_url"), address}}));
        GateController gate(*m_repository, m_urls, ReleaseChannel::direct);
        // m_urls is a member shared by every row and test, so earlier openings are dropped before
        // counting.
        m_urls.opened.clear();
        checked(gate);
        // openDownload's result and the recorder must agree: exactly one recorded address when
        // opened, none otherwise.
        QCOMPARE(gate.openDownload(), opened);
        QCOMPARE(m_urls.opened.size(), opened ? 1 : 0);
    }

    // While a recheck is in flight, the gate keeps showing its previous answer until the new one
    // replaces it.
    void aRecheckKeepsTheAnswerUntilTheNext() {
        QVERIFY(m_standin->setAppStatus(QJsonObject{{s("maintenance"), true}}));
        GateController gate(*m_repository, m_urls, ReleaseChannel::direct);
        QVERIFY(checked(gate).maintenance());
        // The service now reports no maintenance, but its reply is held back 600 ms, less than the
        // 1.5 s receive timeout.
        QVERIFY(m_standin->setAppStatus(QJsonObject{}));
        QVERIFY(m_standin->setFault(StandinFault::delay(600).at(s("/api/public/app/status"))));
        QSignalSpy finished(&gate, &GateController::checkFinished);
        gate.recheck();
        // Right after recheck() the reply is still held back, so checking() is true and the old
        // maintenance answer is still shown.
        QVERIFY(gate.checking());
        QVERIFY(gate.status()->maintenance());
        QVERIFY(finished.wait(10000));
        // Only after checkFinished does the new answer replace the old, and checking() goes false.
        QVERIFY(!gate.status()->maintenance());
        QVERIFY(!gate.checking());
    }
};

QTEST_GUILESS_MAIN(TstGateStandin)
#include "tst_gate_standin.moc"
