import QtQuick
import QtTest
import Pelmora.Kit
import Pelmora.Billing
import WalletRig

// The wallet screen over the program's controller: the balance, the
// freeze notice and what it disables, movements paged with "موارد بیشتر",
// the gift dialog, and a top-up from the sheet through the payment
// tracker (card and crypto), with the wallet read again afterwards.
Item {
    id: scene
    width: 420
    height: 1000
    LayoutMirroring.enabled: Qt.application.layoutDirection === Qt.RightToLeft
    LayoutMirroring.childrenInherit: true

    Component {
        id: screenComponent
        WalletScreen {
            width: scene.width
            height: scene.height
        }
    }

    SignalSpy {
        id: snacks
        target: Snacks
        signalName: "requested"
    }

    TestCase {
        id: t
        name: "WalletScreen"
        when: windowShown

        property Item screen: null

        readonly property var plainWallet: ({
            balance_irr: 1254000,
            min_topup_irr: 500000,
            gift_cards_enabled: true
        })

        /// Opens a fresh screen over `wallet` with `movements` movements.
        function open(wallet, movements) {
            Fake.reset(wallet, movements);
            snacks.clear();
            screen = createTemporaryObject(screenComponent, scene);
            verify(screen !== null);
            tryVerify(() => findChild(screen, "wallet.view").showsData, 3000, "the wallet is not shown");
            waitForRendering(screen);
        }
        function item(name) {
            const found = findChild(screen, name);
            verify(found !== null, `no ${name}`);
            return found;
        }
        function content() {
            return item("wallet.content");
        }
        function press(button) {
            verify(button.visible && button.enabled, `${button.objectName} cannot be pressed`);
            mouseClick(button);
        }
        /// The sheet the funding flow shows, once it is open.
        function shownSheet(name) {
            tryVerify(() => content().funding.sheet !== null && content().funding.sheet.objectName === name
                      && content().funding.sheet.opened, 3000, `${name} is not open`);
            return content().funding.sheet;
        }
        function inSheet(sheet, name) {
            const found = findChild(sheet.contentItem, name)
                ?? (sheet.footer ? findChild(sheet.footer, name) : null);
            verify(found !== null, `no ${name} in the sheet`);
            return found;
        }

        function test_balanceAndMovements() {
            open(plainWallet, 3);
            compare(item("wallet.balanceText").text, "۱۲۵٬۴۰۰");
            verify(!item("wallet.frozen").visible);
            verify(!item("wallet.empty").visible);
            compare(item("wallet.movements").count, 2);
            // The page held is shorter than the total: one more page.
            press(item("wallet.more"));
            tryCompare(item("wallet.movements"), "count", 3);
            tryVerify(() => !item("wallet.more").visible);
        }

        function test_noMovements() {
            open(plainWallet, 0);
            verify(item("wallet.empty").visible);
            verify(!item("wallet.more").visible);
        }

        function test_frozenDisablesTopUpOnly() {
            open({ balance_irr: 0, is_frozen: true, gift_cards_enabled: true }, 1);
            verify(item("wallet.frozen").visible);
            verify(!item("wallet.topUp").enabled);
            verify(item("wallet.gift").enabled);
            open({ balance_irr: 0, gift_cards_enabled: false }, 1);
            verify(!item("wallet.gift").visible);
        }

        function test_giftCode() {
            open(plainWallet, 1);
            const dialog = content().gift;
            press(item("wallet.gift"));
            tryVerify(() => dialog.opened);
            const field = findChild(dialog.contentItem, "giftDialog.code");
            tryVerify(() => field.editor.activeFocus);
            keyClick(Qt.Key_Space);
            keyClick(Qt.Key_A);
            keyClick(Qt.Key_B);
            keyClick(Qt.Key_Space);
            compare(field.text, " AB ");
            keyClick(Qt.Key_Return);
            tryVerify(() => !dialog.visible);
            compare(Fake.redeemed, ["AB"]);
            tryCompare(snacks, "count", 1);
            compare(snacks.signalArguments[0][0], VSnackTone.Success);
            compare(snacks.signalArguments[0][1], "۵۰٬۰۰۰ تومان به کیف پول اضافه شد.");

            // "انصراف" sends nothing.
            press(item("wallet.gift"));
            tryVerify(() => dialog.opened);
            mouseClick(findChild(dialog.contentItem, "dialog.reject"));
            tryVerify(() => !dialog.visible);
            compare(Fake.redeemed, ["AB"]);

            // A refused code: the failure snack, the wallet not read again.
            const reads = Fake.walletReads;
            Fake.failNextWrite("کد هدیه معتبر نیست.");
            press(item("wallet.gift"));
            tryVerify(() => dialog.opened);
            mouseClick(findChild(dialog.contentItem, "dialog.accept"));
            tryCompare(snacks, "count", 2);
            compare(snacks.signalArguments[1][0], VSnackTone.Failure);
            compare(snacks.signalArguments[1][1], "کد هدیه معتبر نیست.");
            compare(Fake.walletReads, reads);
        }

        function test_cardTopUpThroughTheTracker() {
            open(plainWallet, 1);
            Fake.setStatus({ status: "waiting", status_label: "" });
            press(item("wallet.topUp"));
            const sheet = shownSheet("topupSheet");
            compare(inSheet(sheet, "topupSheet.title").text, "افزایش موجودی");
            compare(inSheet(sheet, "topupSheet.minimum").text, "حداقل ۵۰٬۰۰۰ تومان");
            // No crypto offered: no rails.
            verify(!inSheet(sheet, "topupSheet.rails").visible);

            // Nothing typed: the error, nothing sent.
            mouseClick(inSheet(sheet, "topupSheet.primary"));
            compare(inSheet(sheet, "topupSheet.error").text, "مبلغ را وارد کنید.");
            compare(Fake.topupAmounts(), []);

            const amount = inSheet(sheet, "topupSheet.amount");
            amount.focusField();
            for (const key of [Qt.Key_1, Qt.Key_2, Qt.Key_0, Qt.Key_0, Qt.Key_0])
                keyClick(key);
            verify(!inSheet(sheet, "topupSheet.error").visible);
            mouseClick(inSheet(sheet, "topupSheet.primary"));
            compare(Fake.topupAmounts(), [120000]);
            compare(Fake.opened, ["https://gateway.test/pay"]);

            const tracker = shownSheet("paymentTracker");
            tryVerify(() => Fake.statusReads >= 1);
            compare(inSheet(tracker, "paymentTracker.header").text, "در انتظار پرداخت");
            compare(inSheet(tracker, "paymentTracker.lineText").text, "در حال بررسی…");
            verify(inSheet(tracker, "paymentTracker.spinner").visible);
            verify(!inSheet(tracker, "paymentTracker.instructions").visible);

            // Past twenty minutes the tracker stops; "بررسی دوباره" starts again.
            Fake.clockMs = 20 * 60 * 1000 + 1;
            tryVerify(() => inSheet(tracker, "paymentTracker.recheck").visible, 6000);
            verify(!inSheet(tracker, "paymentTracker.spinner").visible);
            const reads = Fake.statusReads;
            Fake.setStatus({ status: "finished", settled: true, status_label: "" });
            mouseClick(inSheet(tracker, "paymentTracker.recheck"));
            tryVerify(() => Fake.statusReads > reads);
            tryCompare(inSheet(tracker, "paymentTracker.header"), "text", "پرداخت انجام شد");
            compare(inSheet(tracker, "paymentTracker.lineText").text, "پرداخت تأیید شد.");

            // 900 ms after a final status the tracker closes; the wallet is read again.
            const walletReads = Fake.walletReads;
            tryVerify(() => !tracker.visible, 3000);
            tryVerify(() => Fake.walletReads > walletReads);
            verify(!content().funding.running);
        }

        function test_cryptoTopUpShowsTheAddressToCopy() {
            open({ balance_irr: 0, min_topup_irr: 500000, crypto_available: true }, 1);
            Fake.payByCrypto("TQ7rP3xW9bV2mK8s");
            Fake.setStatus({ status: "confirming", status_label: "در راه", confirmations: 2 });
            press(item("wallet.topUp"));
            const sheet = shownSheet("topupSheet");
            const rails = inSheet(sheet, "topupSheet.rails");
            verify(rails.visible);
            sheet.topup.crypto = true;
            sheet.topup.amountText = "5000";
            compare(inSheet(sheet, "topupSheet.primary").label, "ادامه");
            mouseClick(inSheet(sheet, "topupSheet.primary"));
            compare(inSheet(sheet, "topupSheet.error").text, "شبکهٔ پرداخت را انتخاب کنید.");
            sheet.topup.currency = "usdttrc20";
            mouseClick(inSheet(sheet, "topupSheet.primary"));

            const tracker = shownSheet("paymentTracker");
            verify(inSheet(tracker, "paymentTracker.instructions").visible);
            tryCompare(inSheet(tracker, "paymentTracker.confirmations"), "text", "۲ تأیید شبکه");
            const address = inSheet(tracker, "paymentTracker.address");
            waitForRendering(address);
            mouseClick(address);
            compare(Fake.copied, "TQ7rP3xW9bV2mK8s");
            tryVerify(() => snacks.count > 0);
            compare(snacks.signalArguments[snacks.count - 1][1], "آدرس کپی شد.");

            // The tracker is not dismissed by Escape; its close button closes it.
            keyClick(Qt.Key_Escape);
            verify(tracker.opened);
            mouseClick(inSheet(tracker, "paymentTracker.close"));
            tryVerify(() => !tracker.visible);
            tryVerify(() => !content().funding.running);
        }

        function test_dismissedSheetStartsNothing() {
            open(plainWallet, 1);
            press(item("wallet.topUp"));
            const sheet = shownSheet("topupSheet");
            keyClick(Qt.Key_Escape);
            tryVerify(() => !sheet.visible);
            tryVerify(() => !content().funding.running);
            compare(Fake.topupAmounts(), []);
            compare(Fake.statusReads, 0);
        }
    }
}
