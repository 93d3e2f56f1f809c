// What the payment tracker and the wallet screen show, computed from the
// records: the tracker's header, instructions and status line for every
// stage of a payment, and the wallet's rows and freeze notice.
#include "features/billing/tracker_page.h"
#include "features/billing/wallet_page.h"
#include "tests/support/json_text.h"

#include <QtTest>

using namespace pelmora;

namespace {
// A crypto intent with an address, an exact amount, a currency and a network label; every tracker
// row uses it.
const TopupIntent kCrypto =
    TopupIntent::fromJson(QJsonObject{{QStringLiteral("payment_id"), 9},
                                      {QStringLiteral("pay_address"), QStringLiteral("TQ7rP3xW")},
                                      {QStringLiteral("pay_amount"), QStringLiteral("10.48")},
                                      {QStringLiteral("pay_currency"), QStringLiteral("usdttrc20")},
                                      {QStringLiteral("network_label"), QStringLiteral("TRC20")}});

// An empty string stands for "no status read yet" and gives nullopt. Anything else is parsed as a
// status object.
std::optional<PaymentStatus> status(const char* json) {
    if (!*json)
        return std::nullopt;
    return PaymentStatus::fromJson(test::jsonObject(json));
}
} // namespace

class TestWalletPages : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void trackerStages_data() {
        QTest::addColumn<QString>("read"); // empty: nothing read yet
        QTest::addColumn<bool>("stopped");
        QTest::addColumn<QString>("header");
        QTest::addColumn<int>("line");
        QTest::addColumn<QString>("lineText");
        QTest::addColumn<QString>("confirmations");
        QTest::addColumn<bool>("instructions");
        const QString waiting = QStringLiteral("در انتظار پرداخت");
        // Nothing read yet: the waiting header and line with the default checking text, no
        // confirmations, and instructions still shown.
        QTest::newRow("nothing read yet")
            << QString() << false << waiting << int(TrackerLine::waiting)
            << QStringLiteral("در حال بررسی…") << QString() << true;
        // The service's status_label becomes the line text, and 3 confirmations are written with a
        // Persian digit.
        QTest::newRow("waiting with confirmations")
            << QStringLiteral(
                   "{\"payment_id\":9,\"status\":\"confirming\",\"status_label\":\"در راه\",\"confirmations\":3}")
            << false << waiting << int(TrackerLine::waiting) << QStringLiteral("در راه")
            << QStringLiteral("۳ تأیید شبکه") << true;
        // Null confirmations give no confirmations text, and without a label the default line text
        // is used.
        QTest::newRow("confirmations null")
            << QStringLiteral("{\"payment_id\":9,\"status\":\"waiting\",\"confirmations\":null}")
            << false << waiting << int(TrackerLine::waiting) << QStringLiteral("در حال بررسی…")
            << QString() << true;
        // settled true moves to the settled header and line with the fixed text, hides the
        // instructions, and drops the 12 confirmations.
        QTest::newRow("settled without a label")
            << QStringLiteral(
                   "{\"payment_id\":9,\"status\":\"finished\",\"settled\":true,\"confirmations\":12}")
            << false << QStringLiteral("پرداخت انجام شد") << int(TrackerLine::settled)
            << QStringLiteral("پرداخت تأیید شد.") << QString() << false;
        // Expired with no settled flag counts as failed, with the fixed failure text.
        QTest::newRow("expired without settled")
            << QStringLiteral("{\"payment_id\":9,\"status\":\"expired\"}") << false
            << QStringLiteral("پرداخت ناتمام ماند") << int(TrackerLine::failed)
            << QStringLiteral("پرداخت انجام نشد.") << QString() << false;
        // A failed status keeps the service's label as the line text.
        QTest::newRow("failed with the service's label")
            << QStringLiteral(
                   "{\"payment_id\":9,\"status\":\"failed\",\"status_label\":\"کارت رد شد\"}")
            << false << QStringLiteral("پرداخت ناتمام ماند") << int(TrackerLine::failed)
            << QStringLiteral("کارت رد شد") << QString() << false;
        // stopped replaces only the line: the header stays waiting, and the instructions stay
        // shown so the user can still pay.
        QTest::newRow("stopped after twenty minutes")
            << QStringLiteral("{\"payment_id\":9,\"status\":\"waiting\"}") << true << waiting
            << int(TrackerLine::stopped)
            << QStringLiteral(
                   "هنوز تأیید نشده. اگر مبلغ را فرستاده‌اید، کمی بعد دوباره بررسی "
                   "کنید؛ پس از تأیید شبکه، موجودی خودکار اضافه می‌شود.")
            << QString() << true;
    }
    void trackerStages() {
        QFETCH(QString, read);
        QFETCH(bool, stopped);
        QFETCH(QString, header);
        QFETCH(int, line);
        QFETCH(QString, lineText);
        QFETCH(QString, confirmations);
        QFETCH(bool, instructions);
        const TrackerPage page =
            TrackerPage::of(kCrypto, status(read.toUtf8().constData()), stopped, std::nullopt);
        QCOMPARE(page.header(), header);
        QCOMPARE(int(page.line()), line);
        QCOMPARE(page.lineText(), lineText);
        QCOMPARE(page.confirmationsText(), confirmations);
        QCOMPARE(page.showsInstructions(), instructions);
    }

    // The note passed as the fourth argument is shown as given. The instruction quotes "10.48"
    // verbatim and the currency in upper case.
    void cryptoInstructions() {
        const TrackerPage page =
            TrackerPage::of(kCrypto, std::nullopt, false, QStringLiteral("وضعیت خوانده نشد"));
        QCOMPARE(page.networkLabel(), QStringLiteral("TRC20"));
        QCOMPARE(page.instruction(),
                 QStringLiteral("دقیقاً 10.48 USDTTRC20 به آدرس زیر بفرستید. مبلغ کمتر، "
                                "پرداخت را ناقص می‌کند."));
        QCOMPARE(page.address(), QStringLiteral("TQ7rP3xW"));
        QCOMPARE(page.note(), QStringLiteral("وضعیت خوانده نشد"));
        // A card payment has no address: no instructions.
        const TopupIntent card = TopupIntent::fromJson(
            QJsonObject{{QStringLiteral("payment_id"), 9},
                        {QStringLiteral("pay_url"), QStringLiteral("https://gateway.test/pay")}});
        // An intent with a page address and no pay address shows no instructions.
        QVERIFY(!TrackerPage::of(card, std::nullopt, false, std::nullopt).showsInstructions());
    }

    void movementRows_data() {
        QTest::addColumn<QString>("movement");
        QTest::addColumn<bool>("incoming");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("amount");
        // A positive deposit is incoming and, without a description, is titled from its type.
        // 120000 rials shows as +12,000 tomans.
        QTest::newRow("deposit without a description")
            << QStringLiteral(
                   "{\"id\":1,\"type\":\"deposit\",\"amount_irr\":120000,\"created_at_jalali\":\"1405/09/24\"}")
            << true << QStringLiteral("شارژ") << QStringLiteral("+۱۲٬۰۰۰");
        // A negative amount is not incoming; the description becomes the title, and -50000 rials
        // shows as 5,000 tomans after a minus sign.
        QTest::newRow("purchase with a description")
            << QStringLiteral(
                   "{\"id\":2,\"type\":\"purchase\",\"amount_irr\":-50000,\"description\":\"خرید پلن\"}")
            << false << QStringLiteral("خرید پلن") << QStringLiteral("−۵٬۰۰۰");
        // Zero is not incoming and has no sign. A blank description counts as none, so the type
        // gives the title.
        QTest::newRow("nothing moved, blank description")
            << QStringLiteral(
                   "{\"id\":3,\"type\":\"adjustment\",\"amount_irr\":0,\"description\":\"  \"}")
            << false << QStringLiteral("اصلاح") << QStringLiteral("۰");
    }
    void movementRows() {
        QFETCH(QString, movement);
        QFETCH(bool, incoming);
        QFETCH(QString, title);
        QFETCH(QString, amount);
        const MovementRow row(WalletMovement::fromJson(test::jsonObject(movement.toUtf8())));
        QCOMPARE(row.incoming(), incoming);
        QCOMPARE(row.title(), title);
        QCOMPARE(row.amountText(), amount);
    }

    // 1254000 rials shows as 125,400 tomans. The frozen flag brings the freeze notice, and the row
    // date is rewritten in Persian digits. A total of 3 with 1 item held means more can be loaded.
    void walletPage() {
        WalletView view;
        view.wallet = Wallet::fromJson(test::jsonObject(
            "{\"balance_irr\":1254000,\"is_frozen\":true,\"gift_cards_enabled\":true}"));
        view.movements.total = 3;
        view.movements.items.append(WalletMovement::fromJson(test::jsonObject(
            "{\"id\":1,\"type\":\"deposit\",\"amount_irr\":10,\"created_at_jalali\":\"1405/09/24\"}")));
        const WalletPage page = WalletPage::of(view);
        QCOMPARE(page.balanceText(), QStringLiteral("۱۲۵٬۴۰۰"));
        QVERIFY(page.frozen());
        QCOMPARE(page.freezeText(),
                 QStringLiteral("کیف پول موقتاً مسدود است. برای پیگیری تیکت بزنید."));
        QVERIFY(page.giftCards());
        QCOMPARE(page.rows().first().date(), QStringLiteral("۱۴۰۵/۰۹/۲۴"));
        QVERIFY(page.hasMore());
    }
};

QTEST_GUILESS_MAIN(TestWalletPages)
#include "tst_wallet_pages.moc"
