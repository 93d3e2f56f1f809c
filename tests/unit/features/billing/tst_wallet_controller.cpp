// The wallet controller over the fake billing API: the wallet and the first
// page of movements at once, a failure that replaces the data, more pages
// appended from the number held, and a gift code that is redeemed and then
// shown in a fresh fetch.
#include "core/auth/session_controller.h"
#include "core/auth/session_signal.h"
#include "core/auth/token_store.h"
#include "features/billing/wallet_controller.h"
#include "tests/support/async_test.h"
#include "tests/support/fakes/fake_billing_repository.h"
#include "tests/support/in_memory_secure_store.h"

#include <QtTest>

using namespace pelmora;
using test::FakeBillingRepository;

namespace {
/// A signed-in session, the fake API with a balance and `movements`
/// movements, and the controller.
struct World {
    // Builds a balance of 250000 rials and `movements` deposits with ids 1..n and amounts 1000 ×
    // id rials. The default of 35 is one full page of 30 plus 5 more.
    explicit World(int movements = 35) {
        test::await(session.acceptTokens(TokenPair{QStringLiteral("at"), QStringLiteral("rt")}));
        api.walletJson = QJsonObject{{QStringLiteral("balance_irr"), 250000}};
        for (int i = 0; i < movements; ++i) {
            api.movementsJson.append(
                QJsonObject{{QStringLiteral("id"), i + 1},
                            {QStringLiteral("type"), QStringLiteral("deposit")},
                            {QStringLiteral("amount_irr"), 1000 * (i + 1)}});
        }
    }

    FakeBillingRepository api;
    test::InMemorySecureStore secure;
    TokenStore tokens{secure};
    SessionSignal signal;
    SessionController session{signal, tokens};
    // Built last, after the session it is given.
    WalletController controller{api, session};
};
} // namespace

class TestWalletController : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // holdReads keeps the fake's replies pending, so the single read counts and offset 0 prove the
    // wallet and first page are both asked before either answers. release() lets the replies
    // through, and QTRY_VERIFY spins the event loop until the data lands.
    void fetchesTheWalletAndTheFirstPageAtOnce() {
        World world;
        world.api.holdReads = true;
        world.controller.ensureLoaded();
        QCOMPARE(world.api.walletReads, 1);
        QCOMPARE(world.api.movementOffsets, (QList<qint64>{0}));
        world.api.release();
        QTRY_VERIFY(world.controller.state().data().has_value());
        const WalletView& view = *world.controller.state().data();
        QCOMPARE(view.wallet.balance, Money(250000));
        // A first page of 30 out of 35 leaves 5 more, hence hasMore.
        QCOMPARE(view.movements.items.size(), 30);
        QVERIFY(view.movements.hasMore());
    }

    // After one good load, a failed reload must drop the old data and hold only the failure.
    void aFailureReplacesTheData() {
        World world;
        test::await(world.controller.load());
        world.api.failReads = 1;
        test::await(world.controller.load());
        QVERIFY(!world.controller.state().data());
        QVERIFY(world.controller.state().failure().has_value());
    }

    // loadMore asks from offset 30, the number of items already held. The last 5 are appended for
    // 35 in all; the last one is id 35, worth 35 × 1000 = 35000 rials.
    void morePagesAreAppendedFromTheNumberHeld() {
        World world;
        test::await(world.controller.load());
        test::await(world.controller.loadMore());
        QCOMPARE(world.api.movementOffsets, (QList<qint64>{0, 30}));
        const Paged<WalletMovement>& movements = world.controller.state().data()->movements;
        QCOMPARE(movements.items.size(), 35);
        QCOMPARE(movements.items.last().amount, Money(35000));
        QVERIFY(!movements.hasMore());
        // Nothing more to fetch: nothing asked.
        test::await(world.controller.loadMore());
        QCOMPARE(world.api.movementOffsets.size(), 2);
    }

    // After a redeem, the controller reads the wallet again, so the balance the test set
    // afterwards (750000) shows. A refused redeem rethrows ApiException and triggers no read.
    void redeemingFetchesAgain() {
        World world(3);
        test::await(world.controller.load());
        world.api.walletJson = QJsonObject{{QStringLiteral("balance_irr"), 750000}};
        const GiftRedemption redemption =
            test::await(world.controller.redeem(QStringLiteral("PELM-0000")));
        QCOMPARE(redemption.amount, Money(500000));
        QCOMPARE(world.api.redeemed, QStringList{QStringLiteral("PELM-0000")});
        QCOMPARE(world.controller.state().data()->wallet.balance, Money(750000));
        // A refused code passes to the caller and fetches nothing.
        world.api.failWrites = 1;
        const int reads = world.api.walletReads;
        (void)test::failureOf<ApiException>(world.controller.redeem(QStringLiteral("used")));
        QCOMPARE(world.api.walletReads, reads);
    }

    // ensureLoaded after a completed load reads nothing. After invalidate() it reads again,
    // asynchronously, hence QTRY_COMPARE. Forgetting the session clears the controller's data.
    void invalidatingFetchesAgainAtOnce() {
        World world(0);
        test::await(world.controller.load());
        world.controller.ensureLoaded();
        QCOMPARE(world.api.walletReads, 1);
        world.controller.invalidate();
        world.controller.ensureLoaded();
        QTRY_COMPARE(world.api.walletReads, 2);
        test::await(world.session.forget());
        QVERIFY(!world.controller.state().data());
    }
};

QTEST_GUILESS_MAIN(TestWalletController)
#include "tst_wallet_controller.moc"
