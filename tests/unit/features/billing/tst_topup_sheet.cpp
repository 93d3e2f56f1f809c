// The top-up sheet over the fake billing API: the amount rule as sent, the
// errors that keep the sheet open, the rails, one idempotency key per
// (amount, rail, invoice) with retries reusing it, payment pages opened
// only at https addresses, and the lookups every sheet shares.
#include "core/async/load_status.h"
#include "core/auth/session_controller.h"
#include "core/auth/session_signal.h"
#include "core/auth/token_store.h"
#include "features/billing/topup_lookups.h"
#include "features/billing/topup_page.h"
#include "features/billing/topup_sheet.h"
#include "tests/support/async_test.h"
#include "tests/support/fakes/fake_billing_repository.h"
#include "tests/support/in_memory_secure_store.h"
#include "tests/support/recording_url_opener.h"

#include <QSignalSpy>
#include <QtTest>

using namespace pelmora;
using test::FakeBillingRepository;

namespace {
/// A signed-in session, the fake API (wallet settings with crypto), the
/// shared lookups and a recording browser.
struct World {
    World() {
        // Awaiting acceptTokens leaves the session signed in before any sheet or lookup is made,
        // so the shared lookups can read the wallet settings from the fake.
        test::await(session.acceptTokens(TokenPair{QStringLiteral("at"), QStringLiteral("rt")}));
        // The minimum of 500000 rials is what the first test expects minimumText to show as 50,000
        // tomans (500000 / 10). crypto_available true lets the crypto rail be shown and used.
        api.walletJson = QJsonObject{{QStringLiteral("balance_irr"), 0},
                                     {QStringLiteral("min_topup_irr"), 500000},
                                     {QStringLiteral("crypto_available"), true}};
        // The single crypto quote: its amount_foreign and coin_label are what
        // cryptoQuotesAreFetchedOncePerAmount expects in the networks text, and its currency is
        // the one offers() must accept.
        api.cryptoJson = QJsonObject{
            {QStringLiteral("available"), true},
            {QStringLiteral("amount_foreign"), QStringLiteral("2.5")},
            {QStringLiteral("networks"),
             QJsonArray{QJsonObject{{QStringLiteral("currency"), QStringLiteral("usdttrc20")},
                                    {QStringLiteral("coin_label"), QStringLiteral("تتر")},
                                    {QStringLiteral("network_label"), QStringLiteral("TRC20")}}}}};
    }

    // Each sheet gets a key source that returns key-1, key-2 and so on from the World's shared
    // counter. Keys therefore differ across every sheet made in one test, which the retry test
    // relies on.
    std::unique_ptr<TopupSheet> sheet(TopupOptions options = {}) {
        auto made = std::make_unique<TopupSheet>(api, lookups, browser, std::move(options), [this] {
            return QStringLiteral("key-%1").arg(++drawn);
        });
        // Runs the queued work the new sheet started, so its settings status and networks block
        // have settled before the test reads them.
        QCoreApplication::processEvents();
        return made;
    }

    FakeBillingRepository api;
    test::InMemorySecureStore secure;
    // Members are constructed in declaration order, and each of these is handed an earlier one:
    // tokens takes secure, session takes signal and tokens, and lookups takes api and session.
    // Reordering the fields would pass them members that are not yet built.
    TokenStore tokens{secure};
    SessionSignal signal;
    SessionController session{signal, tokens};
    TopupLookups lookups{api, session};
    test::RecordingUrlOpener browser;
    // Counts keys drawn by every sheet of this World, not per sheet.
    int drawn = 0;
};

// Unwraps the QVariant status; railsFollowTheWalletSettings and
// unreadSettingsAreAskedAgainByTheNextSheet read loaded() and failed() through it.
LoadStatus settingsOf(const TopupSheet& sheet) {
    return sheet.settingsStatus().value<LoadStatus>();
}
NetworksBlock networksOf(const TopupSheet& sheet) {
    return sheet.networks().value<NetworksBlock>();
}
} // namespace

class TestTopupSheet : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // A card top-up: the invoice id from the options, the amount converted from tomans to rials,
    // the default card rail, and no pay currency all reach the request. The page is then opened
    // once.
    void aCardTopUpSendsTheAmountInRialsAndOpensThePage() {
        World world;
        TopupOptions options;
        options.invoiceId = 7;
        auto sheet = world.sheet(options);
        QSignalSpy started(sheet.get(), &TopupSheet::started);
        QCOMPARE(sheet->title(), QStringLiteral("افزایش موجودی"));
        // 500000 rials from the World's settings, shown in tomans with Persian digits and
        // separator.
        QCOMPARE(sheet->minimumText(), QStringLiteral("حداقل ۵۰٬۰۰۰ تومان"));
        sheet->setAmountText(QStringLiteral("۱۲٬۰۰۰"));
        test::await(sheet->run());

        QCOMPARE(world.api.topups.size(), 1);
        const TopupRequest& sent = world.api.topups.first();
        // "۱۲٬۰۰۰" tomans becomes 12,000 × 10 = 120000 rials in the request.
        QCOMPARE(sent.amount, Money(120000));
        QCOMPARE(sent.gateway, QStringLiteral("zibal"));
        QCOMPARE(sent.invoiceId, std::optional<qint64>(7));
        QCOMPARE(sent.payCurrency, std::nullopt);
        QCOMPARE(world.browser.opened,
                 QList<QUrl>{QUrl(QStringLiteral("https://gateway.test/pay"))});
        // A finished run emits started once, keeps the returned intent and clears busy.
        QCOMPARE(started.size(), 1);
        QVERIFY(sheet->intent().has_value());
        QVERIFY(!sheet->busy());
    }

    // Rows "empty" and "zero" both parse to no amount, so they share one error. The crypto row has
    // an amount but no network chosen.
    void errorsKeepTheSheetOpenAndSendNothing_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("crypto");
        QTest::addColumn<QString>("error");
        QTest::newRow("empty") << QString() << false << QStringLiteral("مبلغ را وارد کنید.");
        QTest::newRow("zero") << QStringLiteral("0") << false
                              << QStringLiteral("مبلغ را وارد کنید.");
        QTest::newRow("crypto without a network")
            << QStringLiteral("1000") << true << QStringLiteral("شبکهٔ پرداخت را انتخاب کنید.");
    }
    void errorsKeepTheSheetOpenAndSendNothing() {
        QFETCH(QString, typed);
        QFETCH(bool, crypto);
        QFETCH(QString, error);
        World world;
        auto sheet = world.sheet();
        sheet->setAmountText(typed);
        // false keeps the card rail, so only the amount rule can fail in the first two rows.
        sheet->setCrypto(crypto);
        test::await(sheet->run());
        QCOMPARE(sheet->error(), error);
        QVERIFY(world.api.topups.isEmpty());
        // Any edit clears the error.
        sheet->setAmountText(typed + QStringLiteral("5"));
        QCOMPARE(sheet->error(), QString());
    }

    void retriesReuseTheKeyAndChangesDrawAnother() {
        World world;
        auto sheet = world.sheet();
        // The fake fails the next top-up, so the first run sets the service error and must leave
        // the sheet not busy, or the retry could not run.
        world.api.failTopups = 1;
        sheet->setAmountText(QStringLiteral("5000"));
        test::await(sheet->run());
        QCOMPARE(sheet->error(), QStringLiteral("سرویس پرداخت در دسترس نیست."));
        QVERIFY(!sheet->busy());
        // Same amount and rail as the failed attempt, so the sheet must send the same idempotency
        // key.
        test::await(sheet->run()); // the retry

        QCOMPARE(world.api.topups.size(), 2);
        QCOMPARE(world.api.topups.at(0).idempotencyKey, world.api.topups.at(1).idempotencyKey);
        // One key, one payment at the service.
        QCOMPARE(world.api.paymentsByKey.size(), 1);

        // A second sheet, whose amount and rail change between attempts.
        auto other = world.sheet();
        // The fake now fails the next three requests, indices 2, 3 and 4. The sheet stays on its
        // error, and each change below is another attempt.
        world.api.failTopups = 3;
        other->setAmountText(QStringLiteral("5000"));
        test::await(other->run());
        other->setAmountText(QStringLiteral("6000"));
        test::await(other->run());
        other->setCrypto(true);
        other->setCurrency(QStringLiteral("usdttrc20"));
        test::await(other->run());
        const QList<TopupRequest>& sent = world.api.topups;
        QCOMPARE(sent.size(), 5);
        // Index 2 is this second sheet's first request: a new sheet draws its own key even for the
        // same amount and rail as the first sheet.
        QCOMPARE_NE(sent.at(2).idempotencyKey, sent.at(0).idempotencyKey);
        // 6000 tomans instead of 5000 is a different request, so a new key is drawn.
        QCOMPARE_NE(sent.at(3).idempotencyKey, sent.at(2).idempotencyKey);
        // Same amount, but the rail changes to crypto, so another key is drawn.
        QCOMPARE_NE(sent.at(4).idempotencyKey, sent.at(3).idempotencyKey);
        QCOMPARE(sent.at(4).gateway, QStringLiteral("nowpayments"));
        QCOMPARE(sent.at(4).payCurrency, std::optional<QString>(QStringLiteral("usdttrc20")));
        // Back to the first amount on the card: its key again.
        other->setCrypto(false);
        other->setAmountText(QStringLiteral("5000"));
        test::await(other->run());
        QCOMPARE(world.api.topups.last().idempotencyKey, sent.at(2).idempotencyKey);
    }

    // Each row is an address that must not be opened: a non-https scheme, an https address with an
    // empty host, and a file scheme.
    void onlySecurePagesOpen_data() {
        QTest::addColumn<QString>("page");
        QTest::newRow("plain http") << QStringLiteral("http://gateway.test/pay");
        QTest::newRow("no host") << QStringLiteral("https:///pay");
        QTest::newRow("another scheme") << QStringLiteral("file:///etc/passwd");
    }
    void onlySecurePagesOpen() {
        QFETCH(QString, page);
        World world;
        // Replaces the page address in the fake's top-up reply with this row's address.
        world.api.topupReply.insert(QStringLiteral("pay_url"), page);
        auto sheet = world.sheet();
        QSignalSpy started(sheet.get(), &TopupSheet::started);
        sheet->setAmountText(QStringLiteral("5000"));
        test::await(sheet->run());
        // A rejected address opens nothing, shows the page error, emits no started and clears
        // busy.
        QVERIFY(world.browser.opened.isEmpty());
        QCOMPARE(sheet->error(),
                 QStringLiteral("صفحهٔ پرداخت باز نشد. مرورگری روی دستگاه نصب نیست؟"));
        QCOMPARE(started.size(), 0);
        QVERIFY(!sheet->busy());
    }

    // With crypto_available false in the settings, the rail choice is hidden, and a crypto request
    // still goes out on the card gateway.
    void railsFollowTheWalletSettings() {
        World world;
        world.api.walletJson.insert(QStringLiteral("crypto_available"), false);
        auto sheet = world.sheet();
        QVERIFY(settingsOf(*sheet).loaded());
        QVERIFY(!sheet->railsShown());
        // Crypto asked for where it is not offered: the card is used.
        sheet->setCrypto(true);
        sheet->setAmountText(QStringLiteral("5000"));
        // The primary label stays the card label even after setCrypto(true).
        QCOMPARE(sheet->primaryLabel(), QStringLiteral("پرداخت با کارت"));
        test::await(sheet->run());
        QCOMPARE(world.api.topups.first().gateway, QStringLiteral("zibal"));
    }

    // The fake fails the first wallet read, so the first sheet's settings fail, and it shows
    // neither rails nor a minimum. The next sheet reads again, giving 2 reads. The lookups are
    // shared through World, so a third sheet reuses the loaded settings and reads nothing.
    void unreadSettingsAreAskedAgainByTheNextSheet() {
        World world;
        world.api.failReads = 1;
        auto first = world.sheet();
        QVERIFY(settingsOf(*first).failed());
        QVERIFY(!first->railsShown());
        QCOMPARE(first->minimumText(), QString());
        auto second = world.sheet();
        QVERIFY(settingsOf(*second).loaded());
        QCOMPARE(world.api.walletReads, 2);
        // Once read, they are kept for every later sheet.
        auto third = world.sheet();
        QCOMPARE(world.api.walletReads, 2);
    }

    // Typing 100, 1000, then 100 tomans asks for quotes of 1000 and 10000 rials only. The second
    // 100 matches an amount already quoted, so no third request is sent. Before crypto is chosen,
    // and with no amount, the block needs an amount.
    void cryptoQuotesAreFetchedOncePerAmount() {
        World world;
        auto sheet = world.sheet();
        QCOMPARE(networksOf(*sheet).kind(), NetworksKind::needsAmount);
        sheet->setCrypto(true);
        QCOMPARE(networksOf(*sheet).kind(), NetworksKind::needsAmount);
        for (const char* typed : {"100", "1000", "100"}) {
            sheet->setAmountText(QString::fromLatin1(typed));
            // Lets each quote request run before the next edit.
            QCoreApplication::processEvents();
        }
        QCOMPARE(world.api.cryptoAmounts, (QList<qint64>{1000, 10000}));
        const NetworksBlock block = networksOf(*sheet);
        QCOMPARE(block.kind(), NetworksKind::available);
        // The text is built from the fake's amount_foreign "2.5" and coin_label.
        QCOMPARE(block.text(), QStringLiteral("معادل 2.5 تتر"));
        QVERIFY(block.offers(QStringLiteral("usdttrc20")));

        // Switching rails forgets the network chosen.
        sheet->setCurrency(QStringLiteral("usdttrc20"));
        sheet->setCrypto(false);
        sheet->setCrypto(true);
        QCOMPARE(sheet->currency(), QString());
    }

    // 1234565 rials is 123456.5 tomans, rounded half up to 123457 in the field. The title in the
    // options replaces the default.
    void aPresetFillsTheFieldInWholeTomans() {
        World world;
        TopupOptions options;
        options.preset = Money(1234565);
        options.title = QStringLiteral("پرداخت");
        auto sheet = world.sheet(options);
        QCOMPARE(sheet->amountText(), QStringLiteral("123457"));
        QCOMPARE(sheet->title(), QStringLiteral("پرداخت"));
    }

    // The sheet's construction loaded the shared settings. forget() on the session must clear them
    // from the lookups.
    void signingOutForgetsTheLookups() {
        World world;
        auto sheet = world.sheet();
        QVERIFY(world.lookups.settings().data());
        test::await(world.session.forget());
        QVERIFY(!world.lookups.settings().data());
    }
};

QTEST_GUILESS_MAIN(TestTopupSheet)
#include "tst_topup_sheet.moc"
