// The referral overview over the fake API: fetched once on first use and
// held, a failure with the service's words (or without), a refresh that
// fetches again at once keeping the older overview shown (and beside its
// failure), a newer fetch that supersedes one still running, the two copies
// through the clipboard, and a sign-out that forgets everything.
#include "core/auth/session_controller.h"
#include "core/auth/session_signal.h"
#include "core/auth/token_store.h"
#include "features/referral/referral_controller.h"
#include "features/referral/referral_page.h"
#include "tests/support/async_test.h"
#include "tests/support/fakes/fake_referral_repository.h"
#include "tests/support/in_memory_secure_store.h"
#include "tests/support/json_text.h"
#include "tests/support/recording_clipboard.h"

#include <QJsonArray>
#include <QSignalSpy>
#include <QtTest>

using namespace pelmora;
using test::FakeReferralRepository;
using test::jsonObject;

namespace {

// Every World hands this address to its controller, and theCopiesGoThroughTheClipboard also spells
// it out literally at the end of the copied invitation, so the two must change together.
const QUrl kWeb(QStringLiteral("https://pelmora.test/join"));

/// A running programme with the code `code` and `invitees` pending invitees.
QJsonObject overview(const QString& code, int invitees = 0) {
    // The reward amounts are the same for every overview built here; only the code and the number
    // of invitees vary between calls.
    QJsonObject reply = jsonObject("{'enabled':true,'referrer_reward_toman':50000,"
                                   "'referee_reward_toman':20000,'min_purchase_toman':100000}");
    // The code is inserted after parsing, so a code such as A%2b-7 in the clipboard test needs no
    // escaping inside JSON text.
    reply.insert(QStringLiteral("code"), code);
    QJsonArray invited;
    // Every invitee is the same masked number with status pending; with invitees 0 the loop adds
    // nothing, but an empty invited array is still inserted below.
    for (int i = 0; i < invitees; ++i)
        invited.append(QJsonObject{{QStringLiteral("phone_masked"), QStringLiteral("0912***4567")},
                                   {QStringLiteral("status"), QStringLiteral("pending")}});
    reply.insert(QStringLiteral("invited"), invited);
    return reply;
}

/// A signed-in session, the fake API holding an overview, the clipboard and
/// the controller.
struct World {
    // Tokens are accepted and awaited before any test step runs, so the controller starts on a
    // signed-in session; the default overview, code PLM00007 with two invitees, is what
    // theOverviewIsFetchedOnceAndHeld checks.
    World() {
        test::await(session.acceptTokens(TokenPair{QStringLiteral("at"), QStringLiteral("rt")}));
        api.overviewJson = overview(QStringLiteral("PLM00007"), 2);
    }
    // Dereferences the held overview without a check, so call it only once state().data() has a
    // value.
    QString heldCode() const { return controller.state().data()->code(); }

    FakeReferralRepository api;
    test::RecordingClipboard clipboard;
    test::InMemorySecureStore secure;
    TokenStore tokens{secure};
    SessionSignal signal;
    SessionController session{signal, tokens};
    // Declared last because it takes the fake API, the session and the clipboard; members are
    // built in declaration order, just as tokens needs secure and session needs signal and tokens.
    ReferralController controller{api, session, clipboard, kWeb};
};

} // namespace

class TstReferralController : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void theOverviewIsFetchedOnceAndHeld() {
        World world;
        // Before any fetch both QML properties are invalid QVariants, not empty overviews, so QML
        // can tell "nothing yet" apart.
        QVERIFY(!world.controller.qmlOverview().isValid());
        QVERIFY(!world.controller.qmlPage().isValid());
        // With hold set the fake keeps the read pending, so the second ensureLoaded arrives while
        // the first is still loading and must not start another read.
        world.api.hold = true;
        world.controller.ensureLoaded();
        world.controller.ensureLoaded();
        QVERIFY(world.controller.state().isLoading());
        // Releasing lets the pending read finish; QTRY_VERIFY spins the event loop until the
        // result lands in the state.
        world.api.release();
        QTRY_VERIFY(world.controller.state().data().has_value());
        QVERIFY(!world.controller.state().isLoading());
        // A further call after success fetches nothing: reads stays at 1 across all three calls.
        world.controller.ensureLoaded();
        QCOMPARE(world.api.reads, 1);
        QCOMPARE(world.heldCode(), QStringLiteral("PLM00007"));
        QCOMPARE(world.controller.qmlOverview().value<ReferralOverview>().invited().size(), 2);
        const ReferralPage page = world.controller.qmlPage().value<ReferralPage>();
        QCOMPARE(page.code(), QStringLiteral("PLM00007"));
        // The count is the Persian digit two, matching the two invitees from World's overview.
        QCOMPARE(page.inviteeCount(), QStringLiteral("۲"));
    }

    void aFailedFetchSaysWhy_data() {
        QTest::addColumn<bool>("serviceError");
        QTest::addColumn<std::optional<QString>>("message");
        QTest::newRow("the service's words")
            << true << std::optional<QString>(QStringLiteral("سرویس در دسترس نیست."));
        QTest::newRow("anything else: no words") << false << std::optional<QString>();
    }
    // The rows pair each kind of failure with the message its LoadFailure should carry; only the
    // service-error row carries one.
    void aFailedFetchSaysWhy() {
        QFETCH(bool, serviceError);
        QFETCH(std::optional<QString>, message);
        World world;
        // The serviceError row never resets failReads, yet the retry succeeds, so one failing read
        // uses it up.
        world.api.failReads = serviceError ? 1 : 0;
        world.api.breaks = !serviceError;
        // load() is the awaitable form; awaiting it means the failure has settled before the state
        // is checked.
        test::await(world.controller.load());
        QVERIFY(!world.controller.state().data());
        QVERIFY(!world.controller.state().isLoading());
        QCOMPARE(world.controller.state().failure(),
                 std::optional<LoadFailure>(LoadFailure{message}));

        // The retry fetches again.
        world.api.breaks = false;
        // After a failure ensureLoaded fetches again rather than counting the overview as loaded;
        // reads reaching 2 shows the retry went to the API.
        world.controller.ensureLoaded();
        QTRY_VERIFY(world.controller.state().data().has_value());
        QVERIFY(!world.controller.state().failure());
        QCOMPARE(world.api.reads, 2);
    }

    void aRefreshFetchesAgainKeepingTheOlderOverviewShown() {
        World world;
        test::await(world.controller.load());
        world.api.overviewJson = overview(QStringLiteral("NEW01"));
        world.api.hold = true;
        // refresh() is not awaited; the hold keeps its read pending so the loading flag and the
        // old code can be seen together.
        world.controller.refresh();
        // It returns at once; the older overview stays while the new one comes.
        QVERIFY(world.controller.state().isLoading());
        QCOMPARE(world.heldCode(), QStringLiteral("PLM00007"));
        world.api.release();
        // Once the held read is released, loading ends and the new code replaces the old; reads is
        // 2, the first load plus this refresh.
        QTRY_VERIFY(!world.controller.state().isLoading());
        QCOMPARE(world.heldCode(), QStringLiteral("NEW01"));
        QCOMPARE(world.api.reads, 2);

        // A failed refresh keeps it beside the failure.
        world.api.hold = false;
        world.api.failReads = 1;
        // Here load() acts as another refresh: it reads again although an overview is held, and
        // failReads makes that read fail.
        test::await(world.controller.load());
        QVERIFY(world.controller.state().failure().has_value());
        QCOMPARE(world.heldCode(), QStringLiteral("NEW01"));
    }

    void aNewerFetchSupersedesOneStillRunning() {
        World world;
        test::await(world.controller.load());
        // Both refreshes below are held; the first one uses up failReads, the second reads LATEST
        // once overviewJson is swapped between them.
        world.api.hold = true;
        world.api.failReads = 1;
        world.controller.refresh(); // call 2: will fail
        world.api.overviewJson = overview(QStringLiteral("LATEST"));
        world.controller.refresh(); // call 3
        // The third read is let go before the second, so the newer answer lands first and the
        // older one arrives afterwards.
        world.api.release(3);
        QTRY_VERIFY(!world.controller.state().isLoading());
        QCOMPARE(world.heldCode(), QStringLiteral("LATEST"));
        // The superseded call ends later and changes nothing.
        world.api.release(2);
        // Two event-loop passes give the released older call time to finish; if it were not
        // ignored, its failure would show up in the checks below.
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        QVERIFY(!world.controller.state().failure());
        QVERIFY(!world.controller.state().isLoading());
        QCOMPARE(world.heldCode(), QStringLiteral("LATEST"));
    }

    void theCopiesGoThroughTheClipboard() {
        World world;
        // Nothing held: nothing copied.
        world.controller.copyCode();
        world.controller.copyInvitation();
        QCOMPARE(world.clipboard.copied, QString());

        // A % sequence in the code shows it is copied exactly as held, not treated as a format
        // placeholder.
        world.api.overviewJson = overview(QStringLiteral("A%2b-7"));
        test::await(world.controller.load());
        world.controller.copyCode();
        QCOMPARE(world.clipboard.copied, QStringLiteral("A%2b-7"));
        world.controller.copyInvitation();
        // The invitation must equal invitationText for the same code and kWeb, and its tail is
        // then pinned literally, so a change to the closing wording or the address is caught.
        QCOMPARE(world.clipboard.copied, invitationText(QStringLiteral("A%2b-7"), kWeb));
        QVERIFY(world.clipboard.copied.endsWith(QStringLiteral("«A%2b-7» ثبت‌نام کن: "
                                                               "https://pelmora.test/join")));
    }

    void signingOutForgetsTheOverviewAndWhatStillRuns() {
        World world;
        test::await(world.controller.load());
        // The spy is made before the refresh so it counts the change to loading as well as the
        // reset caused by signing out.
        QSignalSpy changes(&world.controller, &ReferralController::stateChanged);
        world.api.hold = true;
        world.controller.refresh();
        // Signing out while the refresh is still held returns the state to a default LoadState,
        // with no data, no failure and no loading.
        test::await(world.session.forget());
        QCOMPARE(world.controller.state(), LoadState<ReferralOverview>());
        QVERIFY(!world.controller.qmlOverview().isValid());
        // At least two changes: the refresh starting and the sign-out reset; the exact count is
        // left open.
        QVERIFY(changes.size() >= 2);
        // The held read is released only after sign-out; two event-loop passes let it finish, and
        // the reset state must stay as it is.
        world.api.release();
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        QCOMPARE(world.controller.state(), LoadState<ReferralOverview>());

        // The next account's screen fetches its own; nothing of this one is copied.
        world.controller.copyCode();
        QCOMPARE(world.clipboard.copied, QString());
        // The hold is turned off so the next account's fetch completes on its own, and OTHER shows
        // it reads anew rather than reusing anything.
        world.api.hold = false;
        world.api.overviewJson = overview(QStringLiteral("OTHER"));
        world.controller.ensureLoaded();
        QTRY_VERIFY(world.controller.state().data().has_value());
        QCOMPARE(world.heldCode(), QStringLiteral("OTHER"));
    }
};

QTEST_GUILESS_MAIN(TstReferralController)
#include "tst_referral_controller.moc"
