// The caches of invoice details and refund states over the fake billing
// API, and the actions on an invoice: each entry fetched once and again
// only when invalidated; a wallet payment that reloads the invoice, its
// refund state and the list, one that falls short and asks for a top-up of
// the shortfall rounded up to whole tomans, one at a time; refund requests
// sent trimmed and capped, or not at all when empty; withdrawals of the
// pending request; failures reported without reloading; and a sign-out
// that empties every entry.
#include "core/auth/session_controller.h"
#include "core/auth/session_signal.h"
#include "core/auth/token_store.h"
#include "features/billing/invoice_details.h"
#include "features/billing/invoices_controller.h"
#include "tests/support/async_test.h"
#include "tests/support/fakes/fake_billing_repository.h"
#include "tests/support/in_memory_secure_store.h"

#include <QSignalSpy>
#include <QtTest>

using namespace pelmora;
using test::FakeBillingRepository;

namespace {
// Invoice 7 is the only one the fake API knows; the tests use kId + 1 as an id never asked for.
constexpr qint64 kId = 7;

/// A signed-in session; the fake API with invoice 7 (pending, payable,
/// 1,000,000 rials), a refund state that allows a request, and the list;
/// the list controller and the caches.
struct World {
    World() {
        // The tokens are accepted and awaited before any fetch, so the controllers built below
        // start out signed in.
        test::await(session.acceptTokens(TokenPair{QStringLiteral("at"), QStringLiteral("rt")}));
        const QJsonObject invoice{{QStringLiteral("id"), kId},
                                  {QStringLiteral("number"), QStringLiteral("1404-000007")},
                                  {QStringLiteral("status"), QStringLiteral("pending")},
                                  {QStringLiteral("is_payable"), true},
                                  {QStringLiteral("total_irr"), 1000000}};
        // The same object serves as the invoice's detail and as the list's single item, which is
        // why the list holds 1 item after a reload.
        api.invoicesById.insert(kId, invoice);
        api.invoiceListJson = QJsonArray{invoice};
        api.refundStatesById.insert(
            kId, QJsonObject{{QStringLiteral("can_request"), true},
                             {QStringLiteral("message"), QStringLiteral("قابل درخواست")}});
    }
    // The cache returns the same entry pointer for an id on every call, and the tests compare
    // these pointers.
    InvoiceEntry* entry() { return details.of(kId); }
    // Both fetches are awaited, so each test starts from reads of {1, 1, 0}; the list is not
    // fetched here.
    void loadEntry() {
        test::await(details.loadDetail(kId));
        test::await(details.loadRefund(kId));
    }
    /// How many times each of the three was fetched.
    QList<int> reads() const {
        // The counts come in the order detail reads, refund state reads, list page fetches.
        return {int(api.detailReads.size()), int(api.refundStateReads.size()),
                int(api.invoiceOffsets.size())};
    }

    // Members are built in declaration order, and each one after secure takes earlier ones as
    // arguments, so reordering these lines would hand over members not yet constructed.
    FakeBillingRepository api;
    test::InMemorySecureStore secure;
    TokenStore tokens{secure};
    SessionSignal signal;
    SessionController session{signal, tokens};
    InvoicesController invoices{api, session};
    InvoiceDetails details{api, invoices, session};
};
} // namespace

class TestInvoiceDetails : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void anEntryIsFetchedOnceAndKept() {
        World world;
        // Holding reads keeps the first fetch in flight, so the second ensure runs while it is
        // pending and must not start another. The third ensure, after the data has arrived, must
        // not fetch again either.
        world.api.holdInvoiceReads = true;
        world.details.ensure(kId);
        world.details.ensure(kId);
        world.api.release();
        // The refund state may arrive after the detail, so this check waits for it.
        QTRY_VERIFY(world.entry()->state().refund.data().has_value());
        QVERIFY(world.entry()->state().detail.data().has_value());
        world.details.ensure(kId);
        QCOMPARE(world.reads(), (QList<int>{1, 1, 0}));
        QCOMPARE(world.details.of(kId), world.entry());
    }

    void invalidatingFetchesAgainWhatIsNamed_data() {
        QTest::addColumn<bool>("detail");
        QTest::addColumn<QList<int>>("reads");
        QTest::newRow("the detail") << true << QList<int>{2, 1, 0};
        QTest::newRow("the refund state") << false << QList<int>{1, 2, 0};
    }
    void invalidatingFetchesAgainWhatIsNamed() {
        QFETCH(bool, detail);
        QFETCH(QList<int>, reads);
        World world;
        world.loadEntry();
        // Holding reads keeps the new fetch pending, so the next lines can see the old data next
        // to the loading flag.
        world.api.holdInvoiceReads = true;
        if (detail)
            world.details.invalidateDetail(kId);
        else
            world.details.invalidateRefund(kId);
        // The older data stays shown while the fetch runs.
        const InvoiceEntryState& held = world.entry()->state();
        QVERIFY(held.detail.data() && held.refund.data());
        QCOMPARE(detail ? held.detail.isLoading() : held.refund.isLoading(), true);
        world.api.release();
        QTRY_VERIFY(!held.detail.isLoading() && !held.refund.isLoading());
        QCOMPARE(world.reads(), reads);
        // An invoice never asked for has nothing to invalidate.
        world.details.invalidateDetail(kId + 1);
        world.details.invalidateRefund(kId + 1);
        QCOMPARE(world.reads(), reads);
    }

    void aFailedRefundStateShowsNoCard() {
        World world;
        world.loadEntry();
        QVERIFY(world.entry()->qmlRefund().isValid());
        // One refund read fails. Unlike an invalidation, a failed reload drops the earlier refund
        // data, so no refund card is offered. The page, built from the untouched detail, stays
        // valid.
        world.api.failRefundReads = 1;
        test::await(world.details.loadRefund(kId));
        QVERIFY(!world.entry()->qmlRefund().isValid());
        QVERIFY(world.entry()->qmlPage().isValid());
    }

    void aPaidInvoiceReloadsItselfItsRefundAndTheList() {
        World world;
        world.loadEntry();
        // The list is loaded once first, so a single reload after payment brings its count to 2.
        test::await(world.invoices.load());
        // A balance of 1,500,000 rials covers the 1,000,000-rial invoice.
        world.api.balanceIrr = 1500000;
        QSignalSpy paid(world.entry(), &InvoiceEntry::paid);
        world.details.pay(kId);
        QTRY_COMPARE(paid.size(), 1);
        QVERIFY(!world.entry()->paying());
        QTRY_VERIFY(!world.entry()->state().detail.isLoading() &&
                    !world.entry()->state().refund.isLoading() &&
                    !world.invoices.state().isLoading());
        // After the payment all three are fetched again, once each, and the reloaded detail is
        // expected to report the invoice as paid.
        QCOMPARE(world.reads(), (QList<int>{2, 2, 2}));
        QCOMPARE(world.entry()->state().detail.data()->invoice.status, InvoiceStatus::paid);
        QCOMPARE(world.invoices.state().data()->items.size(), 1);
    }

    void aShortWalletAsksForTheShortfallInWholeTomans_data() {
        QTest::addColumn<qint64>("balance");
        QTest::addColumn<double>("preset");
        // The shortfall is 1,000,000 - 990,000 = 10,000 rials, already whole tomans. In the next
        // row, 1,000,000 - 987,656 = 12,344 rials rounds up to a preset of 12,350.
        QTest::newRow("whole tomans short") << qint64(990000) << 10000.0;
        QTest::newRow("rounded up") << qint64(987656) << 12350.0;
    }
    void aShortWalletAsksForTheShortfallInWholeTomans() {
        QFETCH(qint64, balance);
        QFETCH(double, preset);
        World world;
        world.loadEntry();
        world.api.balanceIrr = balance;
        QSignalSpy funding(world.entry(), &InvoiceEntry::fundingNeeded);
        QSignalSpy paid(world.entry(), &InvoiceEntry::paid);
        world.details.pay(kId);
        QTRY_COMPARE(funding.size(), 1);
        QCOMPARE(funding.first().first().toDouble(), preset);
        QCOMPARE(paid.size(), 0);
        QVERIFY(!world.entry()->paying());
        // A short wallet reloads nothing and the fake records no charge.
        QCOMPARE(world.reads(), (QList<int>{1, 1, 0}));
        QCOMPARE(world.api.charges, 0);
    }

    void aSecondPaymentWhileOneRunsDoesNothing() {
        World world;
        world.loadEntry();
        world.api.balanceIrr = 5000000;
        // Holding writes keeps the first payment in flight. The second pay and payNow therefore
        // find a payment running: payNow yields no outcome, and the API sees a single pay call.
        world.api.holdWrites = true;
        world.details.pay(kId);
        QVERIFY(world.entry()->paying());
        world.details.pay(kId);
        const std::optional<InvoicePaymentOutcome> second = test::await(world.details.payNow(kId));
        QVERIFY(!second);
        world.api.release();
        QTRY_VERIFY(!world.entry()->paying());
        QCOMPARE(world.api.payCount, 1);
        QCOMPARE(world.api.charges, 1);
    }

    void aRefusedPaymentSaysWhyAndReloadsNothing() {
        World world;
        world.loadEntry();
        world.api.balanceIrr = 5000000;
        // The fake loses the reply to the next pay call. The entry must report a non-empty reason,
        // clear its paying flag and fetch nothing again.
        world.api.loseNextPayReply = true;
        QSignalSpy failed(world.entry(), &InvoiceEntry::actionFailed);
        world.details.pay(kId);
        QTRY_COMPARE(failed.size(), 1);
        QVERIFY(!failed.first().first().toString().isEmpty());
        QVERIFY(!world.entry()->paying());
        QCOMPARE(world.reads(), (QList<int>{1, 1, 0}));
    }

    void aReasonIsSentTrimmedAndCapped_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("sent");
        // Spaces and the newline are trimmed from both ends before sending.
        QTest::newRow("trimmed") << QStringLiteral("  دیگر لازم ندارم \n")
                                 << QStringList{QStringLiteral("دیگر لازم ندارم")};
        QTest::newRow("empty") << QString() << QStringList();
        // Text made only of whitespace counts as empty, so no request is sent.
        QTest::newRow("only spaces") << QStringLiteral(" \n\t ") << QStringList();
        // The leading space is trimmed first, then the 600 letters are cut to 500.
        QTest::newRow("capped at 500")
            << QStringLiteral(" ") + QString(600, QChar(u'ب')) << QStringList{QString(500, u'ب')};
    }
    void aReasonIsSentTrimmedAndCapped() {
        QFETCH(QString, typed);
        QFETCH(QStringList, sent);
        World world;
        world.loadEntry();
        // requestRefundNow resolves to whether a request actually went out.
        const bool wasSent = test::await(world.details.requestRefundNow(kId, typed));
        QCOMPARE(wasSent, !sent.isEmpty());
        QStringList reasons;
        for (const auto& [id, reason] : world.api.refundReasons) {
            QCOMPARE(id, kId);
            reasons << reason;
        }
        QCOMPARE(reasons, sent);
        // Sent, the refund state is fetched again; the detail is not.
        QTRY_VERIFY(!world.entry()->state().refund.isLoading());
        // Only a request that was sent triggers a second refund read.
        QCOMPARE(world.reads(), (QList<int>{1, sent.isEmpty() ? 1 : 2, 0}));
        QCOMPARE(world.entry()->state().refund.data()->request.has_value(), !sent.isEmpty());
    }

    void aRequestAndItsWithdrawalReportAndReload() {
        World world;
        world.loadEntry();
        QSignalSpy requested(world.entry(), &InvoiceEntry::refundRequested);
        QSignalSpy withdrawn(world.entry(), &InvoiceEntry::refundWithdrawn);
        world.details.requestRefund(kId, QStringLiteral("لازم ندارم"));
        QTRY_COMPARE(requested.size(), 1);
        QTRY_VERIFY(world.entry()->state().refund.data()->request.has_value());
        // The request id is taken from the reloaded refund state, and the withdrawal must send
        // exactly that id.
        const qint64 requestId = world.entry()->state().refund.data()->request->id;

        // Holding writes keeps the first withdrawal pending, so the second call finds the entry
        // busy and is ignored.
        world.api.holdWrites = true;
        world.details.withdrawRefund(kId);
        QVERIFY(world.entry()->refundBusy());
        world.details.withdrawRefund(kId);
        world.api.release();
        QTRY_COMPARE(withdrawn.size(), 1);
        QCOMPARE(world.api.withdrawnRequests, (QList<qint64>{requestId}));
        QTRY_VERIFY(!world.entry()->state().refund.data()->request.has_value());
        QVERIFY(!world.entry()->refundBusy());
        // The refund state is read three times: the first load, the reload after the request and
        // the reload after the withdrawal.
        QCOMPARE(world.reads(), (QList<int>{1, 3, 0}));
        // Nothing left to withdraw: nothing sent.
        QVERIFY(!test::await(world.details.withdrawRefundNow(kId)));
        QCOMPARE(world.api.withdrawnRequests.size(), 1);
    }

    void aRefusedRefundActionSaysWhyAndReloadsNothing() {
        World world;
        world.loadEntry();
        QSignalSpy failed(world.entry(), &InvoiceEntry::actionFailed);
        // One refund write fails. The entry reports the service's fixed message, clears its busy
        // flag and fetches nothing again.
        world.api.failRefundWrites = 1;
        world.details.requestRefund(kId, QStringLiteral("لازم ندارم"));
        QTRY_COMPARE(failed.size(), 1);
        QCOMPARE(failed.first().first().toString(), QStringLiteral("سرویس پرداخت در دسترس نیست."));
        QVERIFY(!world.entry()->refundBusy());
        QCOMPARE(world.reads(), (QList<int>{1, 1, 0}));
    }

    void signingOutEmptiesEveryEntryAndDropsWhatRuns() {
        World world;
        world.loadEntry();
        InvoiceEntry* entry = world.entry();
        // A detail reload and a payment are both held in flight when the session is forgotten, and
        // signing out empties the state at once.
        world.api.holdInvoiceReads = true;
        world.api.holdWrites = true;
        world.api.balanceIrr = 5000000;
        world.details.invalidateDetail(kId);
        world.details.pay(kId);
        QSignalSpy paid(entry, &InvoiceEntry::paid);
        test::await(world.session.forget());
        QCOMPARE(entry->state(), InvoiceEntryState());
        world.api.release();
        // Two rounds of events let the released replies and anything they queue be delivered. They
        // must leave the emptied state untouched and emit no paid signal.
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        QCOMPARE(entry->state(), InvoiceEntryState());
        QCOMPARE(paid.size(), 0);
        // Signing out empties the entry but keeps it, so the cache still returns the same pointer.
        QCOMPARE(world.details.of(kId), entry);
    }
};

QTEST_GUILESS_MAIN(TestInvoiceDetails)
#include "tst_invoice_details.moc"
