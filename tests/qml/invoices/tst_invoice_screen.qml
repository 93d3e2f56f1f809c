import QtQuick
import QtTest
import Pelmora.Kit
import Pelmora.Tokens
import Pelmora.Navigation
import Pelmora.Billing
import InvoicesRig

// One invoice over the program's caches: the header with its number, chip
// and dates (the payment date before the due date), the seller, the lines
// with reductions, VAT and total; the pay button only when payable, paying
// (once, however often pressed), a shortfall whose top-up closes without a
// payment and reloads nothing; the refund card in its cases, a request
// through the reason dialog (trimmed; "انصراف" and an empty reason send
// nothing), a withdrawal, and their failures; a failed load and its retry.
Item {
    id: scene
    width: 420
    height: 1400
    LayoutMirroring.enabled: Qt.application.layoutDirection === Qt.RightToLeft
    LayoutMirroring.childrenInherit: true

    Component {
        id: screenComponent
        InvoiceScreen {
            width: scene.width
            height: scene.height
        }
    }

    SignalSpy {
        id: snacks
        target: Snacks
        signalName: "requested"
    }
    SignalSpy {
        id: fundingSpy
        signalName: "fundingNeeded"
    }
    SignalSpy {
        id: topupSpy
        signalName: "finished"
    }

    TestCase {
        id: t
        name: "InvoiceScreen"
        when: windowShown

        property Item screen: null

        /// Invoice 7 as the single-invoice call sends it: paid, with one
        /// line, VAT and the seller.
        function invoice(changes) {
            return Object.assign({
                id: 7, number: "1404-000007", status: "paid", status_label: "پرداخت شده",
                total_irr: 13200000, tax_irr: 1200000, vat_rate: 10,
                issued_at_jalali: "1404/09/12 14:30", paid_at_jalali: "1404/09/12 14:31",
                is_payable: false,
                items: [{ description: "اشتراک طلایی — ماهانه", total_irr: 12000000 }],
                seller: { name: "شرکت پلمورا ارتباطات امن", tax_id: "14009876543",
                          vat_note: "مشمول مالیات بر ارزش افزوده" }
            }, changes);
        }
        function pending(changes) {
            return invoice(Object.assign({ status: "pending", status_label: "در انتظار پرداخت",
                                           paid_at_jalali: null, due_at_jalali: "1404/09/15",
                                           is_payable: true }, changes));
        }
        readonly property string message: "تا پایان مهلت می‌توانید درخواست بازگشت وجه بدهید."
        function allowed() {
            return { can_request: true, message: message,
                     evidence: { window_days: 7, query_threshold: 100, queries_counted: 12 } };
        }
        function requested(status, label, note) {
            return { can_request: false, message: message,
                     request: { id: 31, invoice_id: 7, status: status, status_label: label,
                                decision_note: note } };
        }

        function open(json, refund) {
            Fake.setInvoice(json);
            if (refund !== undefined)
                Fake.setRefund(json.id, refund);
            screen = createTemporaryObject(screenComponent, scene, { invoiceId: json.id });
            verify(screen !== null);
            tryVerify(() => named("invoice.view").showsData, 3000, "the invoice is not shown");
            tryVerify(() => !screen.entry.status.loading && Fake.refundReads() > 0);
            wait(0);
            waitForRendering(screen);
        }
        function named(name, under) {
            const found = findChild(under === undefined ? screen : under, name);
            verify(found !== null, `no ${name}`);
            return found;
        }
        function shownTexts(item) {
            let found = [];
            const walk = node => {
                const children = node.children !== undefined ? node.children : [];
                for (let i = 0; i < children.length; ++i) {
                    const child = children[i];
                    if (!child.visible)
                        continue;
                    if (child instanceof Text)
                        found.push(child.text);
                    walk(child);
                }
            };
            walk(item);
            return found;
        }
        function findRetry(item) {
            let found = [];
            const walk = node => {
                const children = node.children !== undefined ? node.children : [];
                for (let i = 0; i < children.length; ++i) {
                    const child = children[i];
                    if (!child.visible)
                        continue;
                    if (child instanceof VButton && child.label === FeedbackTexts.retry)
                        found.push(child);
                    walk(child);
                }
            };
            walk(item);
            compare(found.length, 1, "not one retry button");
            return found[0];
        }
        function refundCard() {
            return named("invoice.refund");
        }
        function dialog() {
            return screen.reasonDialog;
        }
        function dialogItem(name) {
            return findChild(dialog().contentItem, name);
        }
        function snackTexts() {
            let all = [];
            for (let i = 0; i < snacks.count; ++i)
                all.push(snacks.signalArguments[i][1]);
            return all;
        }

        function init() {
            Fake.reset();
            snacks.clear();
            fundingSpy.clear();
            topupSpy.clear();
        }
        function cleanup() {
            if (screen !== null && dialog().opened)
                dialog().close();
            Fake.reset();
        }

        function test_theHeader_data() {
            return [
                { tag: "paid and due: the payment date",
                  json: invoice({ due_at_jalali: "1404/09/15" }),
                  meta: ["تاریخ صدور:", "۱۴۰۴/۰۹/۱۲ ۱۴:۳۰", "تاریخ پرداخت:", "۱۴۰۴/۰۹/۱۲ ۱۴:۳۱"],
                  color: Theme.colors.good },
                { tag: "due", json: pending(),
                  meta: ["تاریخ صدور:", "۱۴۰۴/۰۹/۱۲ ۱۴:۳۰", "مهلت پرداخت:", "۱۴۰۴/۰۹/۱۵"],
                  color: Theme.colors.warning },
                { tag: "refunded, no further date",
                  json: invoice({ status: "refunded", status_label: "بازگشت داده شده",
                                  paid_at_jalali: null }),
                  meta: ["تاریخ صدور:", "۱۴۰۴/۰۹/۱۲ ۱۴:۳۰"], color: Theme.colors.info }
            ];
        }
        function test_theHeader(data) {
            open(data.json);
            compare(screen.title, "فاکتور");
            compare(named("invoice.number").text, "شمارهٔ فاکتور \u2066۱۴۰۴-۰۰۰۰۰۷\u2069");
            compare(named("invoice.chip").label, data.json.status_label);
            compare(named("invoice.chip").color, data.color);
            let meta = [];
            for (let i = 0; findChild(screen, "invoice.meta." + i) !== null; ++i)
                meta = meta.concat(shownTexts(named("invoice.meta." + i)));
            compare(meta, data.meta);
            compare(findChild(named("invoice.meta.0"), "meta.label").color, Theme.colors.inkMuted);
            compare(findChild(named("invoice.meta.0"), "meta.value").color,
                    Theme.colors.inkSecondary);
        }

        function test_theSeller() {
            open(invoice());
            compare(named("invoice.seller").text, "شرکت پلمورا ارتباطات امن");
            compare(shownTexts(named("invoice.sellerMeta.0")),
                    ["شناسهٔ مالیاتی:", "۱۴۰۰۹۸۷۶۵۴۳"]);
            compare(named("invoice.vatNote").text, "مشمول مالیات بر ارزش افزوده");
            compare(named("invoice.vatNote").color, Theme.colors.inkMuted);
        }

        function test_noSeller() {
            open(invoice({ seller: null }));
            verify(!named("invoice.seller").visible);
            verify(!named("invoice.vatNote").visible);
            verify(findChild(screen, "invoice.sellerMeta.0") === null);
        }

        function test_theLines() {
            open(invoice({ period_discount_irr: 2400000, coupon_discount_irr: 0,
                           autorenew_discount_irr: 600000 }));
            compare(shownTexts(named("invoice.item.0")),
                    ["اشتراک طلایی — ماهانه", "۱٬۲۰۰٬۰۰۰ تومان"]);
            compare(shownTexts(named("invoice.adjustment.0")), ["تخفیف دوره", "− ۲۴۰٬۰۰۰ تومان"]);
            compare(findChild(named("invoice.adjustment.0"), "amount.value").color,
                    Theme.colors.good);
            compare(shownTexts(named("invoice.adjustment.1")),
                    ["تخفیف تمدید خودکار", "− ۶۰٬۰۰۰ تومان"]);
            compare(shownTexts(named("invoice.adjustment.2")),
                    ["مالیات بر ارزش افزوده (۱۰٪)", "۱۲۰٬۰۰۰ تومان"]);
            compare(findChild(named("invoice.adjustment.2"), "amount.value").color,
                    Theme.colors.ink);
            verify(findChild(screen, "invoice.adjustment.3") === null);
            compare(named("invoice.total").text, "۱٬۳۲۰٬۰۰۰ تومان");
            compare(named("invoice.total").color, Theme.colors.accentInk);
        }

        function test_thePayButtonOnlyWhenPayable_data() {
            return [
                { tag: "paid", json: invoice(), shown: false },
                { tag: "payable", json: pending(), shown: true }
            ];
        }
        function test_thePayButtonOnlyWhenPayable(data) {
            open(data.json);
            const pay = named("invoice.pay");
            compare(pay.visible, data.shown);
            compare(pay.label, "پرداخت ۱٬۳۲۰٬۰۰۰ تومان");
        }

        function test_payingReloadsEverythingAndSaysSo() {
            Fake.loadElsewhere();
            open(pending());
            Fake.balance = 20000000;
            const reads = [Fake.detailReads(), Fake.refundReads(), Fake.elsewhereReads];
            mouseClick(named("invoice.pay"));
            tryCompare(snacks, "count", 1);
            compare(snackTexts(), ["فاکتور پرداخت شد."]);
            tryVerify(() => !named("invoice.pay").visible, 3000, "the invoice is not shown paid");
            compare(named("invoice.chip").color, Theme.colors.good);
            compare(Fake.detailReads(), reads[0] + 1);
            compare(Fake.refundReads(), reads[1] + 1);
            // The wallet and the subscription fetch again when next shown.
            WalletController.ensureLoaded();
            SubscriptionController.ensureLoaded();
            tryCompare(Fake, "elsewhereReads", reads[2] + 2);
        }

        function test_aSecondPressWhileOnePaysDoesNothing() {
            open(pending());
            Fake.balance = 20000000;
            Fake.holdWrites = true;
            const pay = named("invoice.pay");
            mouseClick(pay);
            tryVerify(() => pay.busy);
            mouseClick(pay);
            screen.pay();
            Fake.release();
            tryCompare(snacks, "count", 1);
            compare(Fake.payCount, 1);
        }

        function test_aShortfallWhoseTopUpClosesReloadsNothing() {
            Fake.loadElsewhere();
            open(pending());
            Fake.balance = 100000;
            fundingSpy.target = screen.entry;
            topupSpy.target = screen.topup;
            const reads = [Fake.detailReads(), Fake.refundReads(), Fake.elsewhereReads];
            mouseClick(named("invoice.pay"));
            // The top-up sheet opens with the shortfall, whole tomans
            // already (13,100,000 rials); closing it starts nothing.
            tryCompare(fundingSpy, "count", 1);
            compare(fundingSpy.signalArguments[0][0], 13100000);
            tryVerify(() => screen.topup.sheet !== null && screen.topup.sheet.opened);
            compare(screen.topup.sheet.topup.amountText, "1310000");
            keyClick(Qt.Key_Escape);
            tryCompare(topupSpy, "count", 1);
            compare(topupSpy.signalArguments[0][0], false);
            verify(!named("invoice.pay").busy);
            verify(named("invoice.pay").visible);
            compare(snacks.count, 0);
            WalletController.ensureLoaded();
            SubscriptionController.ensureLoaded();
            wait(50);
            // The sheet read the wallet's settings once, for its minimum;
            // nothing else was read again.
            compare([Fake.detailReads(), Fake.refundReads(), Fake.elsewhereReads],
                    [reads[0], reads[1], reads[2] + 1]);
            compare(Fake.listOffsets(), []);
        }

        function test_theRefundCard_data() {
            return [
                { tag: "not allowed, no request", refund: { can_request: false, message: message },
                  shown: false },
                { tag: "allowed", refund: allowed(), shown: true,
                  texts: ["بازگشت وجه", message,
                          "تا ۷ روز پس از خرید و در صورت استفاده‌نکردن از سرویس (کمتر از ۱۰۰ درخواست) قابل درخواست است. تا اینجا ۱۲ درخواست ثبت شده.",
                          "درخواست بازگشت وجه"],
                  request: true, withdraw: false },
                { tag: "pending", refund: requested("pending", "در انتظار بررسی", null), shown: true,
                  texts: ["بازگشت وجه", "در انتظار بررسی", "انصراف از درخواست"],
                  request: false, withdraw: true },
                { tag: "rejected with a note",
                  refund: requested("rejected", "رد شد", "سرویس پس از خرید استفاده شده است."),
                  shown: true,
                  texts: ["بازگشت وجه", "رد شد", "سرویس پس از خرید استفاده شده است."],
                  request: false, withdraw: false }
            ];
        }
        function test_theRefundCard(data) {
            open(invoice(), data.refund);
            const card = refundCard();
            compare(card.visible, data.shown);
            if (!data.shown)
                return;
            compare(shownTexts(card), data.texts);
            compare(named("refund.request", card).visible, data.request);
            compare(named("refund.withdraw", card).visible, data.withdraw);
            compare(named("refund.status", card).color, Theme.colors.inkSecondary);
            compare(named("refund.note", card).color, Theme.colors.inkMuted);
        }

        function test_aFailedRefundStateShowsNoCard() {
            Fake.failNext("refund", "سرویس در دسترس نیست.");
            open(invoice(), allowed());
            verify(!refundCard().visible);
            compare(snacks.count, 0);
        }

        function test_aRequestIsSentTrimmed() {
            open(invoice(), allowed());
            mouseClick(named("refund.request", refundCard()));
            tryVerify(() => dialog().opened);
            compare(dialogItem("dialog.title").text, "دلیل درخواست");
            const field = dialogItem("refundReason.field");
            compare(field.lines, 3);
            compare(field.maximumLength, 500);
            compare(field.hint, "چرا می‌خواهید مبلغ برگردد؟");
            tryVerify(() => field.editor.activeFocus);
            compare(dialogItem("dialog.reject").label, "انصراف");
            compare(dialogItem("dialog.accept").label, "ثبت");
            field.editor.text = "  دیگر به سرویس نیاز ندارم  ";
            mouseClick(dialogItem("dialog.accept"));
            tryVerify(() => !dialog().visible);
            compare(Fake.refundReasons(), ["دیگر به سرویس نیاز ندارم"]);
            tryCompare(snacks, "count", 1);
            compare(snackTexts(), ["درخواست ثبت شد و بررسی می‌شود."]);
            tryVerify(() => refundCard().visible && named("refund.withdraw", refundCard()).visible);
            compare(named("refund.status", refundCard()).text, "در انتظار بررسی");
        }

        function test_nothingIsSentWithoutAReason_data() {
            return [
                { tag: "انصراف", text: "دلیل", button: "dialog.reject" },
                { tag: "an empty reason", text: "   ", button: "dialog.accept" }
            ];
        }
        function test_nothingIsSentWithoutAReason(data) {
            open(invoice(), allowed());
            mouseClick(named("refund.request", refundCard()));
            tryVerify(() => dialog().opened);
            dialogItem("refundReason.field").editor.text = data.text;
            mouseClick(dialogItem(data.button));
            tryVerify(() => !dialog().visible);
            wait(50);
            compare(Fake.refundReasons(), []);
            compare(snacks.count, 0);
        }

        function test_aRequestIsWithdrawnAtOnce() {
            open(invoice(), requested("pending", "در انتظار بررسی", null));
            const refunds = Fake.refundReads();
            mouseClick(named("refund.withdraw", refundCard()));
            tryCompare(snacks, "count", 1);
            compare(snackTexts(), ["درخواست لغو شد."]);
            compare(Fake.withdrawn(), [31]);
            tryVerify(() => Fake.refundReads() === refunds + 1);
            tryVerify(() => refundCard().visible && named("refund.request", refundCard()).visible);
            verify(!dialog().opened);
        }

        function test_aRefusedRefundActionSaysWhy() {
            open(invoice(), requested("pending", "در انتظار بررسی", null));
            Fake.failNext("refundWrite", "این درخواست دیگر قابل لغو نیست.");
            mouseClick(named("refund.withdraw", refundCard()));
            tryCompare(snacks, "count", 1);
            compare(snacks.signalArguments[0][0], VSnackTone.Failure);
            compare(snackTexts(), ["این درخواست دیگر قابل لغو نیست."]);
            verify(named("refund.withdraw", refundCard()).visible);
        }

        function test_aFailedLoadIsRetriedAlone() {
            Fake.setInvoice(invoice());
            Fake.failNext("detail", "سرویس در دسترس نیست.");
            screen = createTemporaryObject(screenComponent, scene, { invoiceId: 7 });
            tryVerify(() => named("invoice.view").showsError);
            tryVerify(() => Fake.refundReads() === 1);
            mouseClick(findRetry(screen));
            tryVerify(() => named("invoice.view").showsData);
            compare(Fake.detailReads(), 2);
            compare(Fake.refundReads(), 1);
        }

        function test_aRefreshFetchesTheDetailAndTheRefundState() {
            open(invoice(), allowed());
            const reads = [Fake.detailReads(), Fake.refundReads()];
            screen.trigger();
            tryVerify(() => !screen.refreshing);
            compare([Fake.detailReads(), Fake.refundReads()], [reads[0] + 1, reads[1] + 1]);
        }
    }
}
