// The account's DNS settings for real, against the stand-in over HTTPS: the
// services controller under a plan whose limit the stand-in counts itself,
// and the history of DNS questions filled from a lookup that went through
// the program's own forwarder and tunnel. Inside a private network
// namespace whose /etc/resolv.conf the connection rewrites.
#include "core/auth/session_controller.h"
#include "core/auth/session_signal.h"
#include "features/logs/logs_repository.h"
#include "features/logs/query_logs_controller.h"
#include "features/services/services_controller.h"
#include "features/services/services_repository.h"
#include "tests/support/async_test.h"
#include "tests/support/dns/engine_scene.h"
#include "tests/support/dns/linux_program.h"
#include "tests/support/dns/system_resolver.h"

#include <QSignalSpy>
#include <QtTest>
#include <memory>
#include <optional>

using namespace pelmora;

namespace {
QCoro::Task<void> noWait(std::chrono::milliseconds) {
    co_return;
}

/// The API client's session (signed in as the rig's account), as the
/// program's controllers join it.
struct Session {
    explicit Session(test::EnrollmentRig& rig)
        : session(signal, rig.tokens) {}
    SessionSignal signal;
    SessionController session;
};
} // namespace

class TstDnsSettingsLive : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() {
        m_standin = test::startEngineStandin();
        if (!m_standin)
            QSKIP("needs the namespace harness and the stand-in");
    }

    void thePlanLimitHoldsAtTheServiceAndAFailedWriteKeepsTheProfile() {
        std::optional<test::StandinAccount> account;
        QVERIFY(test::beginEngineCase(*m_standin, account));
        QVERIFY(m_standin->control("PUT", QStringLiteral("/dns/%1/plan").arg(account->id),
                                   {{QStringLiteral("max_controllable_services"), 2}}));
        test::EnrollmentRig rig(*m_standin, *account);
        Session session(rig);
        ApiServicesRepository repository(*rig.api);
        ServicesController services(repository, session.session, noWait);
        services.ensureLoaded();
        QTRY_VERIFY_WITH_TIMEOUT(services.state().data().has_value(), 10000);
        const QList<ServiceState> all = services.state().data()->allServices();
        QVERIFY(all.size() >= 3);
        QCOMPARE(services.state().data()->controlledCount(), 0);

        // Two services away from their default use the whole allowance.
        test::await(services.applyEnabled(all.at(0).id(), false));
        test::await(services.applyNode(all.at(1).id(), 2));
        QCOMPARE(services.state().data()->controlledCount(), 2);
        const ServiceState third = services.state().data()->allServices().at(2);
        QVERIFY(services.lockFor(third).has_value());

        // Asked anyway, the service refuses; the profile stays confirmed.
        QSignalSpy failures(&services, &ServicesController::writeFailed);
        const ProfileState before = *services.state().data();
        services.setEnabled(third.id(), !third.enabled());
        QTRY_COMPARE_WITH_TIMEOUT(failures.size(), 1, 10000);
        QVERIFY(!failures.at(0).at(0).toString().isEmpty());
        QCOMPARE(*services.state().data(), before);
        QVERIFY(!services.isBusy(third.id()));

        // Back to the default route frees a unit.
        test::await(services.applyNode(all.at(1).id(), std::nullopt));
        QCOMPARE(services.state().data()->controlledCount(), 1);
        QVERIFY(!services.state().data()->allServices().at(1).proxyNodeId());
    }

    void aLookupThroughTheForwarderReachesTheHistory() {
        std::optional<test::StandinAccount> account;
        QVERIFY(test::beginEngineCase(*m_standin, account));
        test::LinuxProgram program(*m_standin, *account);
        Session session(program);
        ApiLogsRepository repository(*program.api);
        QueryLogsController logs(repository, session.session, noWait);
        test::await(logs.load(false));
        QVERIFY(logs.state().view.data().has_value());
        test::await(logs.setEnabledNow(true));
        QVERIFY(logs.state().view.data()->settings().enabled());

        test::await(program.engine->connect());
        QTRY_COMPARE_WITH_TIMEOUT(program.engine->state().phase(), ConnectionPhase::connected,
                                  20000);
        QVERIFY(test::getentHosts(QStringLiteral("www.pelmora.test"))
                    .startsWith(QStringLiteral("127.0.0.81")));

        bool logged = false;
        for (int attempt = 0; attempt < 20 && !logged; ++attempt) {
            test::await(logs.load(false));
            for (const LogRow& row : logs.state().view.data()->rows())
                logged = logged || row.domain() == QStringLiteral("www.pelmora.test");
            if (!logged)
                QTest::qWait(100);
        }
        QVERIFY(logged);
        QVERIFY(logs.state().view.data()->settings().storedRows() >= 1);

        // Clearing empties it.
        test::await(logs.clearNow());
        QCOMPARE(logs.state().view.data()->settings().storedRows(), 0);
        test::await(program.engine->disconnect());
        QCOMPARE(test::readResolvConf(), test::kIspResolvConf);
    }

private:
    std::unique_ptr<test::StandinProcess> m_standin;
};

QTEST_GUILESS_MAIN(TstDnsSettingsLive)
#include "tst_dns_settings_live.moc"
