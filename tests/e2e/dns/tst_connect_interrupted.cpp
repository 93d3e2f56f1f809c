// A disconnect or a quit that arrives in the middle of a connect, in each of
// its steps: enrolling with the service, warming up the resolver, switching
// the system's DNS and the self-test. Whatever the step, the engine ends
// `off`, the resolver file is back byte for byte, nothing is left saved, the
// switcher never runs two operations at once, and the next connect works.
// Real engine, tunnel, forwarder and Linux switcher, against the stand-in,
// inside a private network namespace.

#include "core/async/detach.h"
#include "core/dns/windows_tunnel.h"
#include "core/storage/pref_keys.h"
#include "core/storage/saved_dns_in_preferences.h"
#include "features/connection/dns_engine.h"
#include "features/connection/latency_probe.h"
#include "platform/dns_switch/linux/linux_dns_switcher.h"
#include "platform/name_lookup/system_name_lookup.h"
#include "platform/port_holder/linux/linux_port_holder.h"
#include "tests/support/async_test.h"
#include "tests/support/dns/engine_scene.h"
#include "tests/support/dns/enrollment_rig.h"
#include "tests/support/dns/system_resolver.h"
#include "tests/support/standin_process.h"

#include <QCoro/QCoroSignal>
#include <QtTest>
#include <functional>

using namespace pelmora;
using namespace pelmora::test;

namespace {

/// The real switcher, watched: it counts operations in flight, and can be
/// held after a switch (the switch has happened, its script has not ended).
class WatchedSwitcher final : public QObject, public DnsSwitcher {
    Q_OBJECT
public:
    explicit WatchedSwitcher(DnsSwitcher& inner)
        : m_inner(inner) {}

    QCoro::Task<DnsSwitchOutcome> pointAt(QString address, bool addIPv6) override {
        const Operation op(*this, QStringLiteral("pointAt"));
        const DnsSwitchOutcome outcome = co_await m_inner.pointAt(address, addIPv6);
        if (afterSwitch)
            afterSwitch();
        if (holdAfterSwitch) {
            holding = true;
            co_await qCoro(this, &WatchedSwitcher::released);
            holding = false;
        }
        co_return outcome;
    }
    QCoro::Task<DnsRestoreOutcome> restore() override {
        const Operation op(*this, QStringLiteral("restore"));
        co_return co_await m_inner.restore();
    }
    QCoro::Task<void> restoreIfDirty() override {
        const Operation op(*this, QStringLiteral("restoreIfDirty"));
        co_await m_inner.restoreIfDirty();
    }
    std::optional<QString> lastError() const override { return m_inner.lastError(); }

    void release() { Q_EMIT released(); }

    std::function<void()> afterSwitch;
    bool holdAfterSwitch = false;
    bool holding = false;
    int inFlight = 0;
    int maxInFlight = 0;
    QStringList calls;

Q_SIGNALS:
    void released();

private:
    struct Operation {
        Operation(WatchedSwitcher& s, const QString& name)
            : switcher(s) {
            switcher.calls << name;
            switcher.maxInFlight = std::max(switcher.maxInFlight, ++switcher.inFlight);
        }
        ~Operation() { --switcher.inFlight; }
        WatchedSwitcher& switcher;
    };

    DnsSwitcher& m_inner;
};

struct Program : EnrollmentRig {
    SavedDnsInPreferences saved{*preferences, PrefKeys::linuxResolvPrevious};
    LinuxDnsSwitcher linuxSwitcher{saved, kResolvConf};
    WatchedSwitcher switcher{linuxSwitcher};
    LinuxPortHolder holder;
    SystemNameLookup lookup;
    LatencyProbe probe;
    std::unique_ptr<DnsEngine> engine;

    Program(StandinProcess& standin, const StandinAccount& account)
        : EnrollmentRig(standin, account) {
        WindowsTunnel::Config config;
        config.extraCaPath = standin.caPath();
        engine = std::make_unique<DnsEngine>(DnsEngine::Collaborators{
            .makeTunnel =
                [this, config] {
                    return std::make_unique<WindowsTunnel>(switcher, holder, lookup, config);
                },
            .enrollment = *enrollment,
            .devices = *devices,
            .identity = [this] { return identity(); },
            .nameLookup = lookup,
            .latencyProbe = probe,
            .connectOnLaunch = [] { return false; },
        });
    }
    ConnectionPhase phase() const { return engine->state().phase(); }
};

/// The step of a connect in which it is interrupted.
enum class Step { enrolling, warmingUp, switching, selfTest };
/// How it is interrupted.
enum class Interruption { disconnect, quit };

constexpr std::chrono::milliseconds kQuitLimit{8000};

} // namespace

Q_DECLARE_METATYPE(Step)
Q_DECLARE_METATYPE(Interruption)

class TstConnectInterrupted : public QObject {
    Q_OBJECT

    std::unique_ptr<StandinProcess> m_standin;
    std::optional<StandinAccount> m_account;

private Q_SLOTS:
    void initTestCase() {
        m_standin = startEngineStandin();
        QVERIFY(m_standin);
    }

    void init() { QVERIFY(beginEngineCase(*m_standin, m_account)); }

    void interruptedConnectEndsOffWithEverythingBack_data() {
        QTest::addColumn<Step>("step");
        QTest::addColumn<Interruption>("interruption");
        const std::pair<const char*, Step> steps[] = {{"enrolling", Step::enrolling},
                                                      {"warming up", Step::warmingUp},
                                                      {"switching", Step::switching},
                                                      {"self-test", Step::selfTest}};
        for (const auto& [name, step] : steps) {
            QTest::addRow("disconnect while %s", name) << step << Interruption::disconnect;
            QTest::addRow("quit while %s", name) << step << Interruption::quit;
        }
    }
    void interruptedConnectEndsOffWithEverythingBack() {
        QFETCH(Step, step);
        QFETCH(Interruption, interruption);
        Program program(*m_standin, *m_account);
        DnsEngine& engine = *program.engine;
        await(engine.startUp());

        // Hold the connect in the step under test.
        switch (step) {
        case Step::enrolling:
            QVERIFY(m_standin->setFault(
                StandinFault::delay(2500, 1).at(QStringLiteral("/api/user/devices"))));
            break;
        case Step::warmingUp:
            QVERIFY(m_standin->setFault(StandinFault::hang(1)));
            break;
        case Step::switching:
            program.switcher.holdAfterSwitch = true;
            break;
        case Step::selfTest:
            // The resolver stops answering once the system points at us.
            program.switcher.afterSwitch = [this] {
                QVERIFY(m_standin->setFault(StandinFault::hang(2)));
            };
            break;
        }
        bool connectEnded = false;
        auto connecting = [&]() -> QCoro::Task<void> {
            co_await engine.connect();
            connectEnded = true;
        };
        detach(connecting());

        switch (step) {
        case Step::enrolling:
            QTRY_COMPARE(program.phase(), ConnectionPhase::enrolling);
            QTest::qWait(300);
            QCOMPARE(program.phase(), ConnectionPhase::enrolling);
            break;
        case Step::warmingUp:
            QTRY_COMPARE(program.phase(), ConnectionPhase::starting);
            QTest::qWait(300);
            QVERIFY(!program.switcher.calls.contains(QStringLiteral("pointAt")));
            break;
        case Step::switching:
            QTRY_VERIFY(program.switcher.holding);
            QVERIFY(readResolvConf() != kIspResolvConf);
            break;
        case Step::selfTest:
            QTRY_VERIFY(program.switcher.calls.contains(QStringLiteral("pointAt")));
            QTest::qWait(300);
            QCOMPARE(program.phase(), ConnectionPhase::starting);
            break;
        }

        if (step == Step::switching) {
            // The switch's script ends a moment after the interruption came.
            QTimer::singleShot(300, &program.switcher, [&] { program.switcher.release(); });
        }
        if (interruption == Interruption::disconnect) {
            await(engine.disconnect());
        } else {
            QCOMPARE(await(engine.shutdownForQuit(kQuitLimit)), DnsEngine::QuitOutcome::done);
        }
        QCOMPARE(engine.state(), EngineState());
        QCOMPARE(readResolvConf(), kIspResolvConf);
        QVERIFY(!program.preferences->contains(PrefKeys::linuxResolvPrevious));
        QCOMPARE(program.switcher.maxInFlight, 1);
        if (step == Step::switching || step == Step::selfTest) {
            const qsizetype switched = program.switcher.calls.indexOf(QStringLiteral("pointAt"));
            QVERIFY(program.switcher.calls.indexOf(QStringLiteral("restore"), switched) > switched);
        }

        if (interruption == Interruption::quit) {
            // The program ends here: the engine goes while the superseded
            // connect may still be waiting on the service.
            program.engine.reset();
            QTest::qWait(step == Step::enrolling ? 2600 : 300);
            QCOMPARE(readResolvConf(), kIspResolvConf);
            return;
        }

        // The superseded connect ends without publishing anything more.
        QTRY_VERIFY_WITH_TIMEOUT(connectEnded, 5000);
        QCOMPARE(engine.state(), EngineState());

        // And the engine is not stuck: the next connect connects.
        program.switcher.afterSwitch = nullptr;
        program.switcher.holdAfterSwitch = false;
        QVERIFY(m_standin->clearFaults()); // none left for the next connect
        await(engine.connect());
        QTRY_COMPARE(program.phase(), ConnectionPhase::connected);
        await(engine.disconnect());
        QCOMPARE(readResolvConf(), kIspResolvConf);
        QCOMPARE(program.switcher.maxInFlight, 1);
    }

    void toggleWhileStartingDisconnects() {
        Program program(*m_standin, *m_account);
        DnsEngine& engine = *program.engine;
        await(engine.startUp());
        QVERIFY(m_standin->setFault(StandinFault::hang(1)));
        engine.requestToggle();
        QTRY_COMPARE(program.phase(), ConnectionPhase::starting);
        engine.requestToggle();
        QTRY_COMPARE(engine.state(), EngineState());
        QCOMPARE(readResolvConf(), kIspResolvConf);
        QCOMPARE(program.switcher.maxInFlight, 1);
    }
};

QTEST_GUILESS_MAIN(TstConnectInterrupted)
#include "tst_connect_interrupted.moc"
