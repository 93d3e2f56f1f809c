// The invoice list over the fake billing API: the first page fetched once,
// a refresh that keeps the older list shown while it runs (and beside its
// failure), further pages appended from the number held with the new
// page's total, a failed page that changes nothing, invalidation after a
// payment, and a sign-out that forgets everything.
#include "core/auth/session_controller.h"
#include "core/auth/session_signal.h"
#include "core/auth/token_store.h"
#include "features/billing/invoices_controller.h"
#include "tests/support/async_test.h"
#include "tests/support/fakes/fake_billing_repository.h"
#include "tests/support/in_memory_secure_store.h"

#include <QSignalSpy>
#include <QtTest>

using namespace pelmora;
using test::FakeBillingRepository;

namespace {
/// A signed-in session, the fake API holding `count` invoices, and the
/// controller.
struct World {
    // Signs the session in first, so the controller starts under an accepted token pair, then
    // fills the fake API. The default of 23 invoices is one full page of 20 plus 3, as the offsets
    // 0 and 20 in the tests show.
    explicit World(int count = 23) {
        test::await(session.acceptTokens(TokenPair{QStringLiteral("at"), QStringLiteral("rt")}));
        setInvoices(count);
    }
    // Replaces the whole fake list on each call, so a later call shows the controller new data.
    // The loop counts down, so ids run newest first: a count of 3 gives ids 3, 2, 1 with totals
    // 3000, 2000, 1000.
    void setInvoices(int count) {
        api.invoiceListJson = QJsonArray();
        for (int i = count; i >= 1; --i)
            api.invoiceListJson.append(QJsonObject{{QStringLiteral("id"), i},
                                                   {QStringLiteral("number"), QString::number(i)},
                                                   {QStringLiteral("total_irr"), 1000 * i}});
    }
    // Reads through data() without a check, so it may be called only after a load has put data in
    // the state.
    QList<qint64> heldIds() const {
        QList<qint64> ids;
        for (const Invoice& invoice : controller.state().data()->items)
            ids.append(invoice.id);
        return ids;
    }

    // Members are built in declaration order: tokens needs secure, session needs signal and
    // tokens, and controller needs api and session. Reordering them would hand a constructor an
    // object that does not exist yet.
    FakeBillingRepository api;
    test::InMemorySecureStore secure;
    TokenStore tokens{secure};
    SessionSignal signal;
    SessionController session{signal, tokens};
    InvoicesController controller{api, session};
};
} // namespace

class TestInvoicesController : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // While reads are held, a second ensureLoaded and one after the data arrives must not ask
    // again. The single offset 0 proves it. The page holds 20 of 23, and id 23 comes first because
    // the fake list descends.
    void theFirstPageIsFetchedOnce() {
        World world;
        world.api.holdInvoiceReads = true;
        world.controller.ensureLoaded();
        world.controller.ensureLoaded();
        QVERIFY(world.controller.state().isLoading());
        world.api.release();
        QTRY_VERIFY(world.controller.state().data().has_value());
        world.controller.ensureLoaded();
        QCOMPARE(world.api.invoiceOffsets, (QList<qint64>{0}));
        QCOMPARE(world.controller.state().data()->items.size(), 20);
        QCOMPARE(world.controller.state().data()->total, 23);
        QCOMPARE(world.controller.state().data()->items.first().id, 23);
    }

    // During the held refresh the state is loading, yet the earlier 20 items are still readable.
    // After the release they are replaced by the two new ids. A later failing load sets a failure
    // but keeps those ids.
    void aRefreshKeepsTheOlderListShownAndBesideItsFailure() {
        World world;
        test::await(world.controller.load());
        world.setInvoices(2);
        world.api.holdInvoiceReads = true;
        world.controller.refresh();
        QVERIFY(world.controller.state().isLoading());
        QCOMPARE(world.controller.state().data()->items.size(), 20);
        world.api.release();
        QTRY_VERIFY(!world.controller.state().isLoading());
        QCOMPARE(world.heldIds(), (QList<qint64>{2, 1}));

        world.api.holdInvoiceReads = false;
        world.api.failInvoiceListReads = 1;
        test::await(world.controller.load());
        QVERIFY(world.controller.state().failure().has_value());
        QCOMPARE(world.heldIds(), (QList<qint64>{2, 1}));
    }

    // An empty laterTotal leaves the fake's count at 23, so 23 held items mean nothing more. A
    // total of 30 replaces 23, and 23 < 30 leaves hasMore true.
    void morePagesAreAppendedWithTheNewPagesTotal_data() {
        QTest::addColumn<std::optional<qint64>>("laterTotal");
        QTest::addColumn<qint64>("total");
        QTest::addColumn<bool>("hasMore");
        QTest::newRow("the same count") << std::optional<qint64>() << qint64(23) << false;
        QTest::newRow("the service counts more now")
            << std::optional<qint64>(30) << qint64(30) << true;
    }
    // The second request starts at offset 20, the count already held. Its 3 items are appended
    // after the first 20, ending at id 1.
    void morePagesAreAppendedWithTheNewPagesTotal() {
        QFETCH(std::optional<qint64>, laterTotal);
        QFETCH(qint64, total);
        QFETCH(bool, hasMore);
        World world;
        test::await(world.controller.load());
        world.api.invoiceTotal = laterTotal;
        test::await(world.controller.loadMore());
        QCOMPARE(world.api.invoiceOffsets, (QList<qint64>{0, 20}));
        QCOMPARE(world.controller.state().data()->items.size(), 23);
        QCOMPARE(world.controller.state().data()->items.last().id, 1);
        QCOMPARE(world.controller.state().data()->total, total);
        QCOMPARE(world.controller.state().data()->hasMore(), hasMore);
    }

    // With exactly 20 invoices the first page already holds the total, so loadMore sends no
    // request at all.
    void nothingMoreIsAskedOnceTheTotalIsHeld() {
        World world(20);
        test::await(world.controller.load());
        test::await(world.controller.loadMore());
        QCOMPARE(world.api.invoiceOffsets, (QList<qint64>{0}));
    }

    // The fake's failed read surfaces as an ApiException with status 503. The whole state still
    // compares equal to the snapshot taken before.
    void aFailedPagePassesToTheCallerAndChangesNothing() {
        World world;
        test::await(world.controller.load());
        const LoadState<Paged<Invoice>> before = world.controller.state();
        world.api.failInvoiceListReads = 1;
        const ApiException e = test::failureOf<ApiException>(world.controller.loadMore());
        QCOMPARE(e.statusCode, std::optional<int>(503));
        QCOMPARE(world.controller.state(), before);
    }

    // The second more() while one is in flight starts nothing, so only offsets 0 and 20 are seen.
    // The held failure is reported once through moreFailed as worded text, and loadingMore is
    // cleared afterwards.
    void moreRunsOneAtATimeAndReportsItsFailure() {
        World world;
        test::await(world.controller.load());
        QSignalSpy failed(&world.controller, &InvoicesController::moreFailed);
        world.api.holdInvoiceReads = true;
        world.api.failInvoiceListReads = 1;
        world.controller.more();
        world.controller.more();
        QVERIFY(world.controller.loadingMore());
        world.api.release();
        QTRY_COMPARE(failed.size(), 1);
        QCOMPARE(failed.first().first().toString(), QStringLiteral("سرویس پرداخت در دسترس نیست."));
        QVERIFY(!world.controller.loadingMore());
        QCOMPARE(world.api.invoiceOffsets, (QList<qint64>{0, 20}));
    }

    // Invalidating before anything is held fetches nothing. After a load it fetches from offset 0
    // again, picking up the new total of 24.
    void invalidatingFetchesAgainOnlyWhatIsHeld() {
        World world;
        world.controller.invalidate();
        QCOMPARE(world.api.invoiceOffsets, QList<qint64>());
        test::await(world.controller.load());
        world.setInvoices(24);
        world.controller.invalidate();
        QTRY_COMPARE(world.controller.state().data()->total, 24);
        QCOMPARE(world.api.invoiceOffsets, (QList<qint64>{0, 0}));
    }

    // forget resets the state to a default LoadState. The refresh released afterwards, with its
    // events processed, must not bring the list back.
    void signingOutForgetsTheListAndWhatStillRuns() {
        World world;
        test::await(world.controller.load());
        world.api.holdInvoiceReads = true;
        world.controller.refresh();
        test::await(world.session.forget());
        QCOMPARE(world.controller.state(), LoadState<Paged<Invoice>>());
        world.api.release();
        QCoreApplication::processEvents();
        QCOMPARE(world.controller.state(), LoadState<Paged<Invoice>>());
    }
};

QTEST_GUILESS_MAIN(TestInvoicesController)
#include "tst_invoices_controller.moc"
