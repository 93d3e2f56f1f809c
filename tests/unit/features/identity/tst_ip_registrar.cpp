// The registrar against the identity API without a service, with timers and
// the probe's clock running 20 times faster than asked: what one attempt
// does for each answer of the service (the order of its calls, its phase
// and message), when automatic attempts happen (4 s after the last trigger,
// once per address and run, never when switched off, a trigger during an
// attempt kept for after it), the probe's 12-second deadline, a registered
// phase that does not outlive a change of network, refreshing, and reset.
#include "core/async/guard.h"
#include "features/identity/identity_texts.h"
#include "features/identity/ip_registrar.h"
#include "tests/support/fakes/fake_identity_repository.h"
#include "tests/support/scaled_timers.h"

#include <QtTest>
#include <chrono>
#include <memory>

using namespace pelmora;
using namespace std::chrono_literals;
using namespace Qt::StringLiterals;
using test::FakeIdentityRepository;

namespace {

using Clock = std::chrono::steady_clock;
using Ms = std::chrono::milliseconds;

/// How much faster than asked the timers and the clock run.
constexpr int kSpeed = 20;

/// Real time `span` of the registrar's time.
int realMs(Ms span) {
    // Integer division truncates: 4000 ms of registrar time waits 200 ms of real time, and spans
    // under 20 ms wait nothing.
    return int(span.count() / kSpeed);
}

// The address the fake reports as current; kOther stands for a second network.
const QString kAddress = FakeIdentityRepository::address();
const QString kOther = u"203.0.113.7"_s;

// With 0 of 3 active and the address not registered, an attempt goes on past the status to the
// probe.
QJsonObject freeStatus(const QString& address = kAddress) {
    return FakeIdentityRepository::json(
        u"{'current_ip':'%1','active_count':0,'max_ips':3}"_s.arg(address));
}
// The status after a confirmation: registered, with 1 of 3 in use.
QJsonObject registeredStatus(const QString& address = kAddress) {
    return FakeIdentityRepository::json(
        u"{'current_ip':'%1','current_ip_registered':true,'active_count':1,'max_ips':3}"_s.arg(
            address));
}
QJsonObject poll(const QString& text) {
    return FakeIdentityRepository::json(text);
}

/// Every call of a whole attempt that ends registered, with `polls` polls.
QStringList wholeAttempt(int polls = 1) {
    // The expected call order: status, probe start for the address, lookup of the fake's host, the
    // polls, the confirm, then status again. For example, wholeAttempt(2) has seven entries.
    QStringList calls{u"status"_s, u"startProbe "_s + kAddress,
                      u"lookup "_s + FakeIdentityRepository::host()};
    for (int i = 0; i < polls; ++i)
        calls << u"pollProbe n1"_s;
    return calls << u"confirm n1"_s << u"status"_s;
}

} // namespace

class TstIpRegistrar : public QObject {
    Q_OBJECT

    std::unique_ptr<FakeIdentityRepository> m_api;
    std::unique_ptr<IpRegistrar> m_registrar;
    // Read through the lambda at each decision, so a test can switch automatic attempts off after
    // construction.
    bool m_auto = true;
    Clock::time_point m_start;
    /// The registrar's time of every call, in call order.
    QList<Ms> m_callTimes;

    // Real elapsed time times kSpeed gives the registrar's time on the same scale as the clock
    // handed to it. For example, 200 ms real reads as 4000 ms.
    Ms now() const { return std::chrono::duration_cast<Ms>(Clock::now() - m_start) * kSpeed; }
    /// Lets `span` of the registrar's time pass.
    void pass(Ms span) { QTest::qWait(realMs(span)); }
    const IpRegistrarState& state() const { return m_registrar->state(); }
    /// Waits for the attempt under way to end.
    bool settled() {
        // 5000 ms of real time is 100 s of registrar time, well past the 12-second probe deadline.
        return QTest::qWaitFor([this] { return !m_registrar->isBusy(); }, 5000);
    }
    // Counts attempts that reached the probe. An attempt that stops after the status call is not
    // counted.
    int attempts() const { return m_api->callsTo(u"startProbe"_s); }

private Q_SLOTS:
    // Runs before each test function and each data row, so every case starts with a fresh fake, a
    // fresh registrar and automatic attempts on.
    void init() {
        m_auto = true;
        m_callTimes.clear();
        m_start = Clock::now();
        m_api = std::make_unique<FakeIdentityRepository>();
        // Each call's registrar time is recorded as it is heard; the deadline test pairs these
        // times with `calls` by index.
        m_api->heard = [this](const QString&) { m_callTimes << now(); };
        // The clock starts at m_start and runs kSpeed times faster, matching the scaled timers, so
        // delays and the deadline shrink alike.
        m_registrar = std::make_unique<IpRegistrar>(
            *m_api, [this] { return m_auto; }, test::scaledTimers(kSpeed),
            [this] { return m_start + (Clock::now() - m_start) * kSpeed; });
    }
    void cleanup() {
        // Calls still held end before their owner goes.
        m_api->hold = false;
        m_api->release();
        // The registrar goes first, as it was built on a reference to the fake. processEvents runs
        // what the released calls posted while m_api still exists.
        m_registrar.reset();
        QCoreApplication::processEvents();
        m_api.reset();
    }

    void attempt_data() {
        QTest::addColumn<QList<QJsonObject>>("statuses");
        QTest::addColumn<QList<QJsonObject>>("polls");
        // A call name and which occurrence of it fails, counted from 1; for example, "status 2"
        // fails the second status call.
        QTest::addColumn<QString>("failing"); // "<call> <which>", or empty
        QTest::addColumn<RegistrarPhase>("phase");
        QTest::addColumn<QVariant>("message"); // invalid: none
        QTest::addColumn<QStringList>("calls");

        // The first status leaves the address free; the one after the confirmation says it is
        // registered.
        const QList<QJsonObject> free{freeStatus(), registeredStatus()};
        const QList<QJsonObject> matched{poll(u"{'status':'matched'}"_s)};
        const QString refusal = u"نپذیرفت"_s;
        // The first four calls: status, probe start, lookup and one poll. A refused probe stops
        // after its poll, with no confirm.
        const QStringList proving = wholeAttempt().mid(0, 4);

        // Without a current address there is nothing to prove, so only the status is asked and the
        // phase stays idle with no message.
        QTest::newRow("no current address: stops after the status")
            << QList<QJsonObject>{FakeIdentityRepository::json(u"{'max_ips':3}"_s)} << matched
            << QString() << RegistrarPhase::idle << QVariant() << QStringList{u"status"_s};
        QTest::newRow("already registered")
            << QList<QJsonObject>{registeredStatus()} << matched << QString()
            << RegistrarPhase::registered << QVariant() << QStringList{u"status"_s};
        // A blocked address stops after the status and shows the service's warning as the message.
        QTest::newRow("blocked: the service's warning")
            << QList<QJsonObject>{FakeIdentityRepository::json(
                   u"{'current_ip':'198.51.100.24','current_ip_blocked':true,"
                   "'current_ip_warning':'این نشانی از مرکز داده است.','max_ips':3}"_s)}
            << matched << QString() << RegistrarPhase::idle
            << QVariant(u"این نشانی از مرکز داده است."_s) << QStringList{u"status"_s};
        QTest::newRow("at the limit")
            << QList<QJsonObject>{FakeIdentityRepository::json(
                   u"{'current_ip':'198.51.100.24','active_count':3,'max_ips':3}"_s)}
            << matched << QString() << RegistrarPhase::idle
            << QVariant(IdentityTexts::limitReached()) << QStringList{u"status"_s};
        QTest::newRow("matched at once: status, probe, lookup, poll, confirm, status")
            << free << matched << QString() << RegistrarPhase::registered << QVariant()
            << wholeAttempt();
        QTest::newRow("pending, then matched")
            << free << QList<QJsonObject>{poll(u"{'status':'pending'}"_s), matched.first()}
            << QString() << RegistrarPhase::registered << QVariant() << wholeAttempt(2);
        // A mismatch is refused and shows the service's message, falling back to notRegistered
        // when the message is missing or null.
        QTest::newRow("mismatch with the service's message")
            << free
            << QList<QJsonObject>{poll(u"{'status':'mismatch','message':'از جای دیگری آمد.'}"_s)}
            << QString() << RegistrarPhase::refused << QVariant(u"از جای دیگری آمد."_s) << proving;
        QTest::newRow("mismatch without a message")
            << free << QList<QJsonObject>{poll(u"{'status':'mismatch'}"_s)} << QString()
            << RegistrarPhase::refused << QVariant(IdentityTexts::notRegistered()) << proving;
        QTest::newRow("expired without a message")
            << free << QList<QJsonObject>{poll(u"{'status':'expired','message':null}"_s)}
            << QString() << RegistrarPhase::refused << QVariant(IdentityTexts::notRegistered())
            << proving;
        const QStringList all = wholeAttempt();
        // A failing call ends the attempt refused with `refusal` as the message, and calls stop at
        // the failed one. For example, "confirm 1" leaves the first five calls.
        QTest::newRow("the status fails")
            << free << matched << u"status 1"_s << RegistrarPhase::refused << QVariant(refusal)
            << all.mid(0, 1);
        QTest::newRow("the probe's start fails")
            << free << matched << u"startProbe 1"_s << RegistrarPhase::refused << QVariant(refusal)
            << all.mid(0, 2);
        QTest::newRow("the poll fails")
            << free << matched << u"pollProbe 1"_s << RegistrarPhase::refused << QVariant(refusal)
            << all.mid(0, 4);
        QTest::newRow("the confirmation fails")
            << free << matched << u"confirm 1"_s << RegistrarPhase::refused << QVariant(refusal)
            << all.mid(0, 5);
        // Even with all six calls made, a failed final status leaves the attempt refused, not
        // registered.
        QTest::newRow("the second status fails")
            << free << matched << u"status 2"_s << RegistrarPhase::refused << QVariant(refusal)
            << all;
    }

    void attempt() {
        QFETCH(QList<QJsonObject>, statuses);
        QFETCH(QList<QJsonObject>, polls);
        QFETCH(QString, failing);
        QFETCH(RegistrarPhase, phase);
        QFETCH(QVariant, message);
        QFETCH(QStringList, calls);

        m_api->statuses = statuses;
        m_api->polls = polls;
        if (!failing.isEmpty()) {
            m_api->failCall = failing.section(QLatin1Char(' '), 0, 0);
            m_api->failOccurrence = failing.section(QLatin1Char(' '), 1, 1).toInt();
        }
        QList<RegistrarPhase> phases;
        // Records the phase at every state change so the row can check that `proving` was shown.
        connect(m_registrar.get(), &IpRegistrar::stateChanged, this,
                [&] { phases << state().phase(); });

        m_registrar->registerNow();
        QVERIFY(settled());

        QCOMPARE(m_api->calls, calls);
        QCOMPARE(state().phase(), phase);
        QCOMPARE(state().qmlMessage(), message);
        // A probe shows `proving` while it runs.
        QCOMPARE(phases.contains(RegistrarPhase::proving), calls.size() > 1);
        // A registered phase must be backed by a status that itself says the address is
        // registered.
        if (phase == RegistrarPhase::registered)
            QVERIFY(state().status() && state().status()->currentIpRegistered());
    }

    void triggersWithinTheDelayGiveOneAttemptAfterTheLast() {
        m_registrar->networkChanged(); // not connected: nothing
        // Connecting is itself a trigger. The triggers come at 0, 2 and 4 s, and the attempt must
        // start about 4 s after the last, not after the first.
        m_registrar->connectionChanged(true);
        pass(2s);
        m_registrar->networkChanged();
        pass(2s);
        m_registrar->networkChanged();
        const Ms last = now();
        QVERIFY(QTest::qWaitFor([this] { return !m_api->calls.isEmpty(); }, 5000));
        const Ms after = m_callTimes.first() - last;
        // The range tolerates scaled timer lateness, where 10 ms late in real time shows as 200
        // ms.
        QVERIFY2(after >= 3800ms && after < 7000ms, qPrintable(QString::number(after.count())));
        QVERIFY(settled());
        // Eight more seconds show that no second attempt follows the one started by the grouped
        // triggers.
        pass(8s);
        QCOMPARE(m_api->calls, wholeAttempt());
        QCOMPARE(state().phase(), RegistrarPhase::registered);
    }

    void aPendingProbeEndsAtTheDeadlineWithoutALaterPoll() {
        // With the poll answering pending, the registrar keeps polling until the probe deadline.
        m_api->polls = {poll(u"{'status':'pending'}"_s)};
        m_registrar->registerNow();
        QVERIFY(settled());
        const Ms ended = now();

        QCOMPARE(state().phase(), RegistrarPhase::refused);
        QCOMPARE(state().qmlMessage(), QVariant(IdentityTexts::lookupNeverArrived()));
        // The deadline is measured from the lookup call, as the gaps of the polls below are.
        const Ms waitStarted = m_callTimes.at(m_api->calls.indexOf(u"lookup "_s + m_api->host()));
        QList<Ms> polls;
        for (qsizetype i = 0; i < m_api->calls.size(); ++i) {
            if (m_api->calls.at(i).startsWith(u"pollProbe"_s))
                polls << m_callTimes.at(i) - waitStarted;
        }
        // There are more than three polls, the last before kProbeDeadline, and the end at or after
        // it. So no poll comes after the deadline, and no confirm is made.
        QVERIFY(polls.size() > 3);
        QVERIFY2(polls.last() < IpRegistrar::kProbeDeadline,
                 qPrintable(QString::number(polls.last().count())));
        QVERIFY(ended - waitStarted >= IpRegistrar::kProbeDeadline);
        QVERIFY(!m_api->calls.contains(u"confirm n1"_s));
    }

    void eachAddressIsTriedAutomaticallyOncePerRun() {
        m_api->statuses = {freeStatus()};
        m_api->polls = {poll(u"{'status':'mismatch'}"_s)};
        m_registrar->connectionChanged(true);
        QVERIFY(
            QTest::qWaitFor([this] { return attempts() == 1 && !m_registrar->isBusy(); }, 5000));
        QCOMPARE(state().phase(), RegistrarPhase::refused);

        // Reconnecting asks for the status but does not try the address again.
        m_registrar->connectionChanged(false);
        m_registrar->connectionChanged(true);
        QVERIFY(QTest::qWaitFor([this] { return m_api->callsTo(u"status"_s) == 2; }, 5000));
        QVERIFY(settled());
        // The reconnect caused a second status call but no second probe.
        QCOMPARE(attempts(), 1);
        // The earlier refusal does not stay shown after a status-only look.
        QCOMPARE(state().phase(), RegistrarPhase::idle);

        // The user's retry does.
        m_api->polls = {poll(u"{'status':'matched'}"_s)};
        m_api->statuses = {freeStatus(), registeredStatus()};
        // A user's request ignores the once-per-run record.
        m_registrar->registerNow();
        QVERIFY(settled());
        QCOMPARE(attempts(), 2);
        QCOMPARE(state().phase(), RegistrarPhase::registered);
    }

    void switchedOffThereAreNoAutomaticAttemptsButTheUserMayAsk() {
        m_auto = false;
        m_registrar->connectionChanged(true);
        m_registrar->networkChanged();
        // Six seconds is past the 4-second delay of both triggers.
        pass(6s);
        QCOMPARE(m_api->calls, QStringList());

        m_api->statuses = {freeStatus(), registeredStatus()};
        m_registrar->registerNow();
        QVERIFY(settled());
        QCOMPARE(m_api->calls, wholeAttempt());
        QCOMPARE(state().phase(), RegistrarPhase::registered);
    }

    void aRegisteredNetworkDoesNotOutliveAChangeToATriedOne() {
        // The other network was tried and refused.
        m_api->statuses = {freeStatus(kOther)};
        m_api->polls = {poll(u"{'status':'mismatch'}"_s)};
        m_registrar->connectionChanged(true);
        QVERIFY(
            QTest::qWaitFor([this] { return attempts() == 1 && !m_registrar->isBusy(); }, 5000));
        // This network registers.
        m_api->statuses = {freeStatus(), registeredStatus()};
        m_api->polls = {poll(u"{'status':'matched'}"_s)};
        // The new address was not tried in this run, so the trigger leads to a full attempt.
        m_registrar->networkChanged();
        QVERIFY(
            QTest::qWaitFor([this] { return attempts() == 2 && !m_registrar->isBusy(); }, 5000));
        QCOMPARE(state().phase(), RegistrarPhase::registered);

        // Back on the other network: not tried again, and not shown registered.
        m_api->statuses = {freeStatus(kOther)};
        const int statusCalls = m_api->callsTo(u"status"_s);
        m_registrar->networkChanged();
        QVERIFY(QTest::qWaitFor(
            [&] { return m_api->callsTo(u"status"_s) > statusCalls && !m_registrar->isBusy(); },
            5000));
        QCOMPARE(attempts(), 2);
        // The registered phase belonged to the other address; the status now names kOther,
        // unregistered, so the phase falls back to idle.
        QCOMPARE(state().phase(), RegistrarPhase::idle);
        QCOMPARE(state().status()->currentIp().value_or(QString()), kOther);
    }

    void aTriggerDuringAnAttemptRunsAfterIt() {
        m_api->polls = {poll(u"{'status':'mismatch'}"_s)};
        // Calls get no answer until release, keeping the attempt busy.
        m_api->hold = true;
        m_registrar->connectionChanged(true);
        QVERIFY(QTest::qWaitFor([this] { return !m_api->calls.isEmpty(); }, 5000));
        // This trigger comes while the attempt is busy, so it must wait for the attempt to end.
        m_registrar->networkChanged();
        // The attempt lasts well beyond the delay of the trigger that came during it.
        pass(6s);
        m_api->hold = false;
        m_api->release();
        // The second status call shows the trigger that came during the attempt ran once the
        // attempt ended.
        QVERIFY(QTest::qWaitFor([this] { return m_api->callsTo(u"status"_s) == 2; }, 5000));
        QVERIFY(settled());
        // The address was tried already, so the second attempt only looks.
        QCOMPARE(attempts(), 1);
    }

    void refreshingKeepsPhaseAndMessageAndIgnoresFailures() {
        m_api->polls = {poll(u"{'status':'mismatch','message':'نه'}"_s)};
        m_registrar->registerNow();
        QVERIFY(settled());
        const IpRegistrarState refused = state();

        m_api->statuses = {registeredStatus()};
        m_registrar->refreshStatus();
        // QTRY_VERIFY retries until the refreshed status equals the newly served one.
        QTRY_VERIFY(state().status() == IdentityStatus::fromJson(registeredStatus()));
        QCOMPARE(state().phase(), refused.phase());
        QCOMPARE(state().qmlMessage(), refused.qmlMessage());

        const IpRegistrarState refreshed = state();
        m_api->statuses = {freeStatus()};
        m_api->failCall = u"status"_s;
        // Makes the next status call the one that fails.
        m_api->failOccurrence = m_api->callsTo(u"status"_s) + 1;
        m_registrar->refreshStatus();
        QTRY_COMPARE(m_api->callsTo(u"status"_s), m_api->failOccurrence);
        // Lets the failure be handled before the state is compared, so an unchanged state is not
        // just a state not yet updated.
        QCoreApplication::processEvents();
        QVERIFY(state() == refreshed);
    }

    void resetDropsTheAttemptAndForgetsTriedAddresses() {
        m_api->polls = {poll(u"{'status':'mismatch'}"_s)};
        m_registrar->connectionChanged(true);
        QVERIFY(
            QTest::qWaitFor([this] { return attempts() == 1 && !m_registrar->isBusy(); }, 5000));

        // An attempt held in its first call is dropped by the reset.
        m_api->hold = true;
        m_registrar->registerNow();
        QVERIFY(m_registrar->isBusy());
        // Reset takes effect at once: the state is default and nothing is busy, with the held call
        // still unanswered.
        m_registrar->reset();
        QVERIFY(state() == IpRegistrarState());
        QVERIFY(!m_registrar->isBusy());
        m_api->hold = false;
        // Releasing the dropped attempt's call afterwards changes nothing in the state.
        m_api->release();
        pass(2s);
        QVERIFY(state() == IpRegistrarState());
        // The dropped attempt was held in its status call, so it never reached the probe.
        QCOMPARE(attempts(), 1);

        // The same address is tried automatically again.
        m_registrar->networkChanged();
        QVERIFY(
            QTest::qWaitFor([this] { return attempts() == 2 && !m_registrar->isBusy(); }, 5000));
        QCOMPARE(state().phase(), RegistrarPhase::refused);
    }
};

// Runs the tests under a QCoreApplication, without a GUI.
QTEST_GUILESS_MAIN(TstIpRegistrar)
#include "tst_ip_registrar.moc"
