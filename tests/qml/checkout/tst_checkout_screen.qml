import QtQuick
import QtTest
import Pelmora.Kit
import Pelmora.Tokens
import Pelmora.Navigation
import Pelmora.Billing
import CheckoutRig

// The checkout screen over the program's controllers, purchase action,
// top-up sheet and payment tracker: the quote as shown on either side of a
// covered total, the discount field with a rejected code and an empty one,
// a failed quote with retry, and the purchase: pressed twice it runs once;
// paid, it celebrates and hands the page to the subscription tab; short,
// it opens the top-up for the shortfall tied to the invoice, celebrates
// only an invoice the service then reads paid, and the next press pays the
// same invoice; refused, it says why; closed meanwhile, it says nothing.
Item {
    id: scene
    width: 420
    height: 1400
    LayoutMirroring.enabled: Qt.application.layoutDirection === Qt.RightToLeft
    LayoutMirroring.childrenInherit: true

    Component {
        id: screenComponent
        CheckoutScreen {
            width: scene.width
            height: scene.height
            planId: 3
            yearly: true
        }
    }

    SignalSpy {
        id: snacks
        target: Snacks
        signalName: "requested"
    }

    TestCase {
        id: t
        name: "CheckoutScreen"
        when: windowShown

        property Item screen: null

        /// A yearly quote of "طلایی": 3,000,000 tomans less the yearly
        /// discount, 10 % VAT, a wallet that covers it and no subscription.
        function quote(changes) {
            return Object.assign({
                plan_name: "طلایی", period: "yearly", subtotal_irr: 30000000,
                period_discount_irr: 6000000, coupon_discount_irr: 0, vat_rate: 10,
                tax_irr: 2400000, total_irr: 26400000, wallet_balance_irr: 30000000,
                shortfall_irr: 0, current_days_remaining: 0, carried_days: 0
            }, changes);
        }

        /// Opens a fresh screen over `json` and waits until the quote shows.
        function open(json) {
            Fake.setQuote(json);
            screen = createTemporaryObject(screenComponent, scene);
            verify(screen !== null);
            tryVerify(() => named("checkout.view").showsData, 3000, "the quote is not shown");
            waitForRendering(screen);
        }
        function named(name, under) {
            const found = findChild(under === undefined ? screen : under, name);
            verify(found !== null, `no ${name}`);
            return found;
        }
        function celebration() {
            return named("checkout.celebration");
        }
        function payButton() {
            return named("checkout.pay");
        }
        /// The shown items under `item` whose objectName is `name`.
        function allNamed(item, name) {
            let found = [];
            const walk = node => {
                const children = node.children !== undefined ? node.children : [];
                for (let i = 0; i < children.length; ++i) {
                    const child = children[i];
                    if (!child.visible)
                        continue;
                    if (child.objectName === name)
                        found.push(child);
                    walk(child);
                }
            };
            walk(item);
            return found;
        }
        function lineTexts(name) {
            return allNamed(named("checkout.breakdown"), name).map(text => text.text);
        }
        function typeCode(text) {
            const field = named("checkout.code");
            field.focusField();
            for (const c of text)
                keyClick(c);
            compare(field.text, text);
        }

        function init() {
            Fake.reset();
            snacks.clear();
        }
        function cleanup() {
            Fake.reset();
        }

        function test_theQuoteAsShown_data() {
            return [
                { tag: "covered", changes: {},
                  labels: ["مبلغ پلن", "تخفیف دورهٔ سالانه", "مالیات بر ارزش افزوده (۱۰٪)"],
                  amounts: ["۳٬۰۰۰٬۰۰۰ تومان", "− ۶۰۰٬۰۰۰ تومان", "۲۴۰٬۰۰۰ تومان"],
                  wallet: "موجودی کیف پول: ۳٬۰۰۰٬۰۰۰ تومان", walletColor: "inkSecondary",
                  walletIconColor: "good", pay: "پرداخت از کیف پول",
                  payIcon: "account_balance_wallet", carryOver: "" },
                { tag: "one rial short, no tax, days carried",
                  changes: { shortfall_irr: 1, tax_irr: 0, period_discount_irr: 0,
                             current_plan_name: "پایه", current_days_remaining: 30,
                             carried_days: 18 },
                  labels: ["مبلغ پلن"], amounts: ["۳٬۰۰۰٬۰۰۰ تومان"],
                  wallet: "کیف پول ۱ تومان کم دارد؛ در مرحلهٔ بعد پرداخت می‌کنید.",
                  walletColor: "warning", walletIconColor: "warning", pay: "پرداخت",
                  payIcon: "lock",
                  carryOver: "اشتراک فعلی شما (پایه) ۳۰ روز باقی‌مانده دارد و با این خرید جایگزین می‌شود. ارزش این مدت به دورهٔ جدید منتقل می‌شود و ۱۸ روز به آن اضافه می‌گردد." }
            ];
        }
        function test_theQuoteAsShown(data) {
            open(quote(data.changes));
            compare(screen.title, "تکمیل خرید");
            compare(named("breakdown.title").text, "طلایی — سالانه");
            compare(lineTexts("breakdown.label"), data.labels);
            compare(lineTexts("breakdown.amount"), data.amounts);
            for (const amount of allNamed(named("checkout.breakdown"), "breakdown.amount"))
                compare(amount.color, amount.text.startsWith("−") ? Theme.colors.good
                                                                 : Theme.colors.ink);
            compare(named("breakdown.total").text, "۲٬۶۴۰٬۰۰۰ تومان");
            compare(named("breakdown.total").color, Theme.colors.accentInk);
            const wallet = named("checkout.wallet");
            compare(wallet.text, data.wallet);
            compare(wallet.color, Theme.colors[data.walletColor]);
            compare(wallet.iconColor, Theme.colors[data.walletIconColor]);
            compare(payButton().label, data.pay);
            compare(payButton().icon, data.payIcon);
            compare(named("checkout.carryOver").visible, data.carryOver !== "");
            if (data.carryOver !== "")
                compare(named("checkout.carryOverLine").text, data.carryOver);
            compare(named("checkout.footnote").text,
                    "با تکمیل خرید، فاکتور رسمی صادر می‌شود و در بخش فاکتورها در دسترس است.");
        }

        function test_applyingACode_data() {
            return [
                { tag: "rejected", typed: "nope", code: "nope",
                  changes: { discount_ok: false, discount_message: "کد تخفیف معتبر نیست." },
                  error: "کد تخفیف معتبر نیست." },
                { tag: "blank", typed: "  ", code: "", changes: {}, error: "" }
            ];
        }
        function test_applyingACode(data) {
            open(quote({}));
            Fake.setQuote(quote(data.changes));
            Fake.holdReads = true;
            typeCode(data.typed);
            const apply = named("checkout.apply");
            mouseClick(apply);
            verify(apply.busy);
            Fake.release();
            tryVerify(() => !apply.busy);
            compare(Fake.quoteCodes(), ["", data.code]);
            const field = named("checkout.code");
            compare(field.text, data.typed);
            compare(field.errorText, data.error);
            verify(!lineTexts("breakdown.label").includes("کد تخفیف"));
        }

        /// The one shown retry button under `item`.
        function findRetry(item) {
            let found = [];
            const walk = node => {
                const children = node.children !== undefined ? node.children : [];
                for (let i = 0; i < children.length; ++i) {
                    const child = children[i];
                    if (child.label === FeedbackTexts.retry && child.visible)
                        found.push(child);
                    walk(child);
                }
            };
            walk(item);
            compare(found.length, 1, "not one retry button");
            return found[0];
        }
        function test_openedAgainTheCodeInForceStays() {
            open(quote({}));
            typeCode("PELMORA10");
            mouseClick(named("checkout.apply"));
            tryVerify(() => !named("checkout.apply").busy);
            screen.destroy();
            wait(0);
            open(quote({}));
            compare(named("checkout.code").text, "PELMORA10");
            compare(Fake.quoteCodes(), ["", "PELMORA10"]);
        }

        function test_twoRowsShowWhileTheQuoteLoads() {
            Fake.setQuote(quote({}));
            Fake.holdReads = true;
            screen = createTemporaryObject(screenComponent, scene);
            const view = named("checkout.view");
            verify(view.showsLoading);
            const rows = allNamed(view, "").filter(item => item.count === 2 && item.blockHeight === 76);
            compare(rows.length, 1, "not the two skeleton rows");
            Fake.release();
            tryVerify(() => view.showsData);
        }

        function test_aFailedQuoteOffersARetry() {
            Fake.failNextRead("سرویس در دسترس نیست.");
            Fake.setQuote(quote({}));
            screen = createTemporaryObject(screenComponent, scene);
            const view = named("checkout.view");
            tryVerify(() => view.showsError);
            mouseClick(findRetry(view));
            tryVerify(() => view.showsData, 3000, "the retry did not fetch the quote");
            compare(Fake.quoteCodes(), ["", ""]);
        }

        function test_pressingPayTwiceStartsOnePurchase() {
            Fake.setWallet(30000000, 26400000, "123");
            open(quote({}));
            Fake.holdWrites = true;
            mouseClick(payButton());
            verify(payButton().busy);
            mouseClick(payButton());
            compare(Fake.createCount, 1);
            Fake.release();
            tryVerify(() => celebration().opened);
            compare(Fake.createCount, 1);
            compare(Fake.charges, 1);
        }

        function test_aCoveredPurchaseCelebratesThenShowsTheSubscription() {
            Fake.setWallet(30000000, 26400000, "123");
            open(quote({}));
            mouseClick(payButton());
            tryVerify(() => celebration().opened);
            compare(named("dialog.title", celebration()).text, "اشتراک فعال شد");
            compare(named("celebration.text", celebration()).text, "فاکتور ۱۲۳ پرداخت شد.");
            compare(named("dialog.icon", celebration()).color, Theme.colors.good);
            compare(Router.location, "/subscription/checkout?plan=3&period=yearly");
            compare(Fake.purchased, 1);
            const close = named("dialog.accept", celebration());
            compare(close.label, "باشد");
            mouseClick(close);
            tryCompare(Router, "location", "/subscription");
            compare(Router.stacks[2], ["/subscription"]);
        }

        /// The sheet the funding flow shows, once it is open.
        function shownSheet(name) {
            tryVerify(() => screen.funding.sheet !== null && screen.funding.sheet.objectName === name
                      && screen.funding.sheet.opened, 3000, `${name} is not open`);
            return screen.funding.sheet;
        }
        function inSheet(sheet, name) {
            let found = findChild(sheet.contentItem, name);
            if (found === null && sheet.footer)
                found = findChild(sheet.footer, name);
            verify(found !== null, `no ${name} in the sheet`);
            return found;
        }
        /// A wallet 26,398,766 rials short of the invoice "124".
        function openShort() {
            Fake.setWallet(1234, 26400000, "124");
            open(quote({ wallet_balance_irr: 1234, shortfall_irr: 26398766 }));
        }

        function test_aShortWalletOpensTheTopUpForTheShortfall() {
            openShort();
            mouseClick(payButton());
            let sheet = shownSheet("topupSheet");
            compare(inSheet(sheet, "topupSheet.title").text, "پرداخت ۲٬۶۴۰٬۰۰۰ تومان");
            // Whole tomans, rounded up: a top-up rounded down would leave
            // the invoice short.
            compare(inSheet(sheet, "topupSheet.note").text,
                    "موجودی کیف پول ۲٬۶۳۹٬۸۷۷ تومان کم دارد. پس از پرداخت، فاکتور خودکار تسویه می‌شود.");
            compare(inSheet(sheet, "topupSheet.amount").text, "2639877");
            verify(payButton().busy);
            // Closed without a payment: nothing to celebrate, the invoice
            // stays open and the next press pays that one.
            keyClick(Qt.Key_Escape);
            tryVerify(() => !screen.funding.running);
            verify(!payButton().busy);
            verify(!celebration().opened);
            compare(snacks.count, 0);
            compare(Fake.createCount, 1);
            mouseClick(payButton());
            sheet = shownSheet("topupSheet");
            compare(Fake.payCount, 2);
            compare(Fake.createCount, 1);
            compare(Fake.invoiceIds().length, 1);
            keyClick(Qt.Key_Escape);
            tryVerify(() => !screen.funding.running);
            compare(Fake.topups(), []);
            compare(Router.location, "/subscription/checkout?plan=3&period=yearly");
        }

        function test_aSettledTopUpCelebratesOnlyAPaidInvoice_data() {
            return [
                { tag: "the invoice paid", paid: true },
                { tag: "the invoice not paid yet", paid: false }
            ];
        }
        function test_aSettledTopUpCelebratesOnlyAPaidInvoice(data) {
            openShort();
            Fake.setStatus({ status: "finished", settled: true, status_label: "" });
            mouseClick(payButton());
            const sheet = shownSheet("topupSheet");
            mouseClick(inSheet(sheet, "topupSheet.primary"));
            const invoiceId = Fake.invoiceIds()[0];
            compare(Fake.topups(), [{ amount: 26398770, invoiceId: invoiceId }]);
            const tracker = shownSheet("paymentTracker");
            if (data.paid)
                Fake.settleInvoices();
            tryVerify(() => !tracker.visible, 3000);
            tryVerify(() => !payButton().busy);
            if (data.paid) {
                tryVerify(() => celebration().opened);
                compare(named("celebration.text", celebration()).text, "فاکتور ۱۲۴ پرداخت شد.");
                compare(Fake.purchased, 1);
            } else {
                wait(50);
                verify(!celebration().opened);
                compare(Fake.purchased, 0);
            }
            compare(snacks.count, 0);
            compare(Fake.createCount, 1);
        }

        function test_aRefusedPurchaseSaysWhy() {
            open(quote({}));
            Fake.failNextWrite("سرویس پرداخت در دسترس نیست.");
            mouseClick(payButton());
            tryCompare(snacks, "count", 1);
            compare(snacks.signalArguments[0][0], VSnackTone.Failure);
            compare(snacks.signalArguments[0][1], "سرویس پرداخت در دسترس نیست.");
            verify(!payButton().busy);
            verify(!celebration().opened);
        }

        function test_aPageClosedDuringThePurchaseShowsNothing() {
            Fake.setWallet(30000000, 26400000, "123");
            open(quote({}));
            Fake.holdWrites = true;
            mouseClick(payButton());
            screen.destroy();
            wait(0);
            // Opened again for the same plan: the purchase still runs, and
            // its end is not this page's.
            open(quote({}));
            verify(payButton().busy);
            mouseClick(payButton());
            Fake.release();
            tryCompare(Fake, "charges", 1);
            tryVerify(() => !payButton().busy);
            wait(50);
            verify(!celebration().opened);
            compare(snacks.count, 0);
            compare(Fake.createCount, 1);
            compare(Router.location, "/subscription/checkout?plan=3&period=yearly");
        }
    }
}
