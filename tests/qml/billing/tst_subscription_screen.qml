import QtQuick
import QtTest
import Pelmora.Kit
import Pelmora.Tokens
import Pelmora.Navigation
import Pelmora.Billing
import BillingRig

// The subscription screen over the program's controller: the free card and
// the paid lines with their colours, the section header, the period toggle
// with its default and its yearly label, the plan cards for each period and
// their buy button, the automatic-renewal switch that only shows what the
// service holds, a catalogue without plans, a failed fetch with retry and
// the app-bar actions.
Item {
    id: scene
    width: 420
    height: 1400
    LayoutMirroring.enabled: Qt.application.layoutDirection === Qt.RightToLeft
    LayoutMirroring.childrenInherit: true

    Component {
        id: screenComponent
        SubscriptionScreen {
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
        name: "SubscriptionScreen"
        when: windowShown

        property Item screen: null

        // The service's replies, built from defaults and what a test changes.

        /// A paid plan (a million rials a month, ten a year).
        function plan(id, changes) {
            return Object.assign({
                id: id, slug: "plan-" + id, name: "پلن " + id,
                monthly_irr: 1000000, yearly_irr: 10000000,
                yearly_monthly_equivalent_irr: 833330, yearly_saving_irr: 2000000,
                yearly_discount_percent: 0, features: []
            }, changes);
        }
        function freePlan(id, changes) {
            return plan(id, Object.assign({ name: "رایگان", is_free: true, monthly_irr: 0,
                                            yearly_irr: 0, yearly_monthly_equivalent_irr: 0,
                                            yearly_saving_irr: 0 }, changes));
        }
        /// The paid subscription "پایه", monthly, 23 days left.
        function subscription(changes) {
            return Object.assign({
                id: 5, plan_slug: "basic", plan_name: "پایه", status: "active",
                period: "monthly", expires_at_jalali: "1405/10/24", days_remaining: 23,
                auto_renew: false
            }, changes);
        }
        function overview(sub, changes) {
            const json = Object.assign({
                limits: { max_authorized_ips: 3, authorized_ips_used: 1 },
                autorenew: { available: true, discount_percent: 0 }
            }, changes);
            if (sub !== null)
                json.subscription = sub;
            return json;
        }

        /// Opens a fresh screen over `catalogue` and `view` and waits until
        /// it is shown.
        function open(catalogue, view) {
            Fake.setCatalogue(catalogue);
            Fake.setOverview(view);
            screen = createTemporaryObject(screenComponent, scene);
            verify(screen !== null);
            tryVerify(() => findChild(screen, "subscription.view").showsData, 3000,
                      "the subscription is not shown");
            waitForRendering(screen);
        }
        function openWithSubscription(sub, changes) {
            open({ plans: [plan(2, { is_current: true })] }, overview(sub, changes));
        }

        function named(name, under) {
            const found = findChild(under === undefined ? screen : under, name);
            verify(found !== null, `no ${name}`);
            return found;
        }
        function lineText(name) {
            return findChild(named(name), "statusLine.text");
        }
        function planCard(id) {
            return named("subscription.plan." + id);
        }
        function period() {
            return named("subscription.period");
        }
        /// A click on segment `index` of the period toggle (0: monthly),
        /// the first segment at the right.
        function choosePeriod(index) {
            const toggle = period();
            const segment = toggle.width / 2;
            mouseClick(toggle, toggle.width - segment * (index + 0.5), toggle.height / 2);
        }
        /// The visible texts under `item`.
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

        function init() {
            Fake.reset();
            snacks.clear();
        }
        function cleanup() {
            Fake.reset();
        }

        function test_theFreeCard_data() {
            return [
                { tag: "no subscription", sub: null },
                { tag: "a free subscription", sub: subscription({ is_free: true, days_remaining: 3 }) }
            ];
        }
        function test_theFreeCard(data) {
            open({ plans: [freePlan(1, { is_current: true }), plan(2)] }, overview(data.sub));
            const card = named("subscription.status");
            verify(named("status.free").visible);
            compare(named("status.freeTitle").text, "پلن رایگان");
            compare(named("status.freeText").text,
                    "سرویس رایگان بدون محدودیت زمانی فعال است. همهٔ سرویس‌ها روشن‌اند و چیزی برای تنظیم‌کردن نیست.");
            verify(card.highlighted);
            for (const name of ["status.planName", "status.time", "status.usage", "status.autoRenew"])
                verify(!named(name).visible, `${name} is shown`);
            compare(named("subscription.section").title, "پلن‌ها");
        }

        function test_theSectionHeader_data() {
            return [
                { tag: "no plan, VAT left out", sub: null, vatIncluded: false, title: "پلن‌ها",
                  note: "قیمت‌ها بدون مالیات بر ارزش افزوده است؛ ۱۰٪ هنگام صدور فاکتور اضافه می‌شود." },
                { tag: "a paid plan, VAT included", sub: subscription(), vatIncluded: true,
                  title: "تغییر پلن", note: "" }
            ];
        }
        function test_theSectionHeader(data) {
            open({ plans: [plan(2)], vat_rate: 10, vat_included_in_price: data.vatIncluded },
                 overview(data.sub));
            const section = named("subscription.section");
            compare(section.title, data.title);
            compare(section.subtitle, data.note);
        }

        function test_theTimeLine_data() {
            return [
                { tag: "7 days", days: 7, text: "۷ روز باقی مانده — تا ۱۴۰۵/۱۰/۲۴",
                  warning: true },
                { tag: "8 days", days: 8, text: "۸ روز باقی مانده — تا ۱۴۰۵/۱۰/۲۴",
                  warning: false },
                { tag: "-1 days", days: -1, warning: false },
                { tag: "no expiry", days: null, text: "بدون تاریخ انقضا", warning: false }
            ];
        }
        function test_theTimeLine(data) {
            openWithSubscription(subscription({ days_remaining: data.days }));
            const time = lineText("status.time");
            if (data.text !== undefined)
                compare(time.text, data.text);
            compare(time.color, data.warning ? Theme.colors.warning : Theme.colors.inkSecondary);
            compare(named("subscription.status").highlighted, data.warning);
            compare(named("status.planName").text, "پایه");
            compare(named("status.chip").label, "فعال");
            compare(named("status.chip").color, Theme.colors.good);
            verify(!named("status.grace").visible);
            verify(!named("status.renewalError").visible);
        }

        function test_graceAndAFailedRenewalAreShown() {
            openWithSubscription(subscription({
                status: "expired", days_remaining: -2, grace_until_jalali: "1405/10/02",
                last_renewal_error: "موجودی کیف پول برای تمدید کافی نبود."
            }));
            const grace = lineText("status.grace");
            verify(named("status.grace").visible);
            compare(grace.text,
                    "اشتراک منقضی شده و در مهلت ارفاقی است. سرویس تا ۱۴۰۵/۱۰/۰۲ برقرار می‌ماند.");
            compare(grace.color, Theme.colors.warning);
            const failure = lineText("status.renewalError");
            verify(named("status.renewalError").visible);
            compare(failure.text, "موجودی کیف پول برای تمدید کافی نبود.");
            compare(failure.color, Theme.colors.danger);
            verify(named("subscription.status").highlighted);
            compare(named("status.chip").label, "منقضی");
            compare(named("status.chip").color, Theme.colors.inkMuted);
        }

        function test_theUsageLine_data() {
            return [
                { tag: "below the maximum", used: 2, text: "آدرس ثبت‌شده: ۲ از ۳", warning: false },
                { tag: "at the maximum", used: 3, text: "آدرس ثبت‌شده: ۳ از ۳", warning: true },
                { tag: "past the maximum", used: 4, text: "آدرس ثبت‌شده: ۴ از ۳", warning: true }
            ];
        }
        function test_theUsageLine(data) {
            openWithSubscription(subscription(),
                                 { limits: { max_authorized_ips: 3, authorized_ips_used: data.used } });
            const usage = lineText("status.usage");
            compare(usage.text, data.text);
            compare(usage.color, data.warning ? Theme.colors.warning : Theme.colors.inkSecondary);
        }

        function test_thePeriodToggleStartsOnTheSubscriptionsPeriod_data() {
            return [
                { tag: "monthly", sub: subscription({ period: "monthly" }),
                  selected: BillingPeriod.Monthly, per: "تومان در ماه" },
                { tag: "yearly", sub: subscription({ period: "yearly" }),
                  selected: BillingPeriod.Yearly, per: "تومان در سال" },
                { tag: "a period of another kind", sub: subscription({ period: "weekly" }),
                  selected: BillingPeriod.Yearly, per: "تومان در سال" },
                { tag: "no subscription", sub: null, selected: BillingPeriod.Yearly,
                  per: "تومان در سال" }
            ];
        }
        function test_thePeriodToggleStartsOnTheSubscriptionsPeriod(data) {
            open({ plans: [plan(3)] }, overview(data.sub));
            compare(period().selected, data.selected);
            compare(period().segments[0].label, "ماهانه");
            compare(named("plan.per", planCard(3)).text, data.per);
        }

        function test_theYearlyLabel_data() {
            return [
                { tag: "12.5, 30 and a text", label: "سالانه · ۳۰٪ تخفیف",
                  plans: [plan(2, { yearly_discount_percent: 12.5 }),
                          plan(3, { yearly_discount_percent: 30 }),
                          plan(4, { yearly_discount_percent: "ویژه" })] },
                { tag: "no discount", label: "سالانه",
                  plans: [plan(2), plan(3, { yearly_discount_percent: "0" })] },
                { tag: "only the free plan discounted", label: "سالانه",
                  plans: [freePlan(1, { yearly_discount_percent: 40 }), plan(2)] }
            ];
        }
        function test_theYearlyLabel(data) {
            open({ plans: data.plans }, overview(null));
            compare(period().segments[1].label, data.label);
        }

        function test_theMonthlyPeriodHidesTheEquivalentAndTheSaving() {
            open({ plans: [plan(3, { monthly_irr: 990000, yearly_irr: 9900000,
                                     yearly_monthly_equivalent_irr: 825000,
                                     yearly_saving_irr: 1980000 })] },
                 overview(null));
            const card = planCard(3);
            compare(named("plan.price", card).text, "۹۹۰٬۰۰۰");
            compare(named("plan.per", card).text, "تومان در سال");
            verify(named("plan.equivalent", card).visible);
            compare(named("plan.equivalent", card).text, "ماهی ۸۲٬۵۰۰");
            compare(named("plan.equivalent", card).color, Theme.colors.inkMuted);
            verify(named("plan.saving", card).visible);
            compare(named("plan.saving", card).text, "۱۹۸٬۰۰۰ تومان کمتر از پرداخت ماهانه");
            compare(named("plan.saving", card).color, Theme.colors.good);
            // The equivalent sits at the far end of the price line: the left.
            verify(named("plan.equivalent", card).mapToItem(null, 0, 0).x
                   < named("plan.price", card).mapToItem(null, 0, 0).x);

            choosePeriod(0);
            tryCompare(period(), "selected", BillingPeriod.Monthly);
            compare(named("plan.price", card).text, "۹۹٬۰۰۰");
            compare(named("plan.per", card).text, "تومان در ماه");
            verify(!named("plan.equivalent", card).visible);
            verify(!named("plan.saving", card).visible);

            // The choice outlives a fetch.
            screen.reload();
            tryCompare(Fake, "catalogueReads", 2);
            tryVerify(() => !SubscriptionController.status.loading);
            compare(period().selected, BillingPeriod.Monthly);
        }

        function test_thePlanCards_data() {
            return [
                { tag: "the free plan", id: 1, chip: "", buy: false },
                { tag: "the current plan", id: 2, chip: "پلن فعلی", chipColor: Theme.colors.good,
                  buy: false, highlighted: true },
                { tag: "another plan with a badge", id: 3, chip: "محبوب",
                  chipColor: Theme.colors.accentInk, buy: true }
            ];
        }
        function test_thePlanCards(data) {
            open({ plans: [freePlan(1, { description: "همهٔ سرویس‌ها روشن" }),
                           plan(2, { is_current: true, badge: "محبوب" }),
                           plan(3, { badge: "محبوب", features: ["۱۰ دستگاه", "فیلتر محتوا"] })] },
                 overview(subscription({ period: "yearly" })));
            const card = planCard(data.id);
            const chip = named("plan.chip", card);
            compare(chip.visible, data.chip !== "");
            if (data.chip !== "") {
                compare(chip.label, data.chip);
                compare(chip.color, data.chipColor);
            }
            compare(card.highlighted, data.highlighted === true);
            compare(named("plan.buy", card).visible, data.buy);
            if (data.id === 1) {
                compare(named("plan.price", card).text, "رایگان");
                compare(named("plan.price", card).color, Theme.colors.good);
                verify(!named("plan.per", card).visible);
                compare(named("plan.description", card).text, "همهٔ سرویس‌ها روشن");
                compare(named("plan.description", card).color, Theme.colors.inkSecondary);
            }
            if (data.id === 3) {
                verify(!named("plan.description", card).visible);
                const texts = shownTexts(card);
                verify(texts.includes("۱۰ دستگاه") && texts.includes("فیلتر محتوا"), texts);
                verify(named("plan.feature.1", card).visible);
            }
        }

        function test_buyOpensTheCheckoutForThePlanAndThePeriodShown_data() {
            return [
                { tag: "yearly", segment: 1, location: "/subscription/checkout?plan=3&period=yearly" },
                { tag: "monthly", segment: 0, location: "/subscription/checkout?plan=3&period=monthly" }
            ];
        }
        function test_buyOpensTheCheckoutForThePlanAndThePeriodShown(data) {
            open({ plans: [plan(2, { is_current: true }), plan(3)] },
                 overview(subscription({ period: data.segment === 1 ? "monthly" : "yearly" })));
            choosePeriod(data.segment);
            tryCompare(period(), "selected", data.segment === 1 ? BillingPeriod.Yearly
                                                                : BillingPeriod.Monthly);
            const buy = named("plan.buy", planCard(3));
            compare(buy.label, "خرید");
            mouseClick(buy);
            compare(Router.location, data.location);
            compare(Router.stacks[2], ["/subscription", data.location]);
        }

        function test_theAutoRenewRow_data() {
            return [
                { tag: "not offered", available: false, discount: 0, shown: false },
                { tag: "offered without a discount", available: true, discount: 0, shown: true,
                  text: "سرویس در پایان دوره خودش تمدید می‌شود." },
                { tag: "offered with a discount", available: true, discount: 10, shown: true,
                  text: "با تمدید خودکار ۱۰٪ تخفیف می‌گیرید و سرویس بدون وقفه ادامه پیدا می‌کند." }
            ];
        }
        function test_theAutoRenewRow(data) {
            openWithSubscription(subscription({ auto_renew: true }),
                                 { autorenew: { available: data.available,
                                                discount_percent: data.discount } });
            compare(named("status.autoRenew").visible, data.shown);
            if (data.shown) {
                compare(named("autoRenew.text").text, data.text);
                verify(named("autoRenew.switch").checked);
            }
        }

        function test_theSwitchShowsOnlyTheRefreshedState() {
            openWithSubscription(subscription({ auto_renew: false }));
            const row = named("status.autoRenew");
            const toggle = named("autoRenew.switch");
            const spinner = named("autoRenew.spinner");
            verify(!toggle.checked);
            verify(!spinner.visible);

            Fake.holdWrites = true;
            mouseClick(row);
            tryVerify(() => Fake.autoRenewWrites().length === 1);
            compare(Fake.autoRenewWrites(), [true]);
            verify(spinner.visible);
            verify(!toggle.visible);
            verify(!toggle.checked);
            // A tap while the change is in flight asks for nothing more.
            mouseClick(row);

            // The service took it; the fetch after it is still on its way.
            Fake.holdReads = true;
            Fake.holdWrites = false;
            Fake.release();
            tryCompare(Fake, "catalogueReads", 2);
            verify(spinner.visible);
            verify(!toggle.checked);

            Fake.holdReads = false;
            Fake.release();
            tryVerify(() => toggle.visible);
            verify(toggle.checked);
            verify(!spinner.visible);
            compare(Fake.autoRenewWrites(), [true]);
            compare(snacks.count, 0);
        }

        function test_aRefusedChangeSaysSoAndKeepsTheSwitch_data() {
            return [
                { tag: "another value confirmed", confirmed: false, tone: VSnackTone.Neutral,
                  text: "تمدید خودکار در حال حاضر در دسترس نیست." },
                { tag: "the service fails", failure: "سرویس پرداخت در دسترس نیست.",
                  tone: VSnackTone.Failure, text: "سرویس پرداخت در دسترس نیست." }
            ];
        }
        function test_aRefusedChangeSaysSoAndKeepsTheSwitch(data) {
            openWithSubscription(subscription({ auto_renew: false }));
            if (data.confirmed !== undefined)
                Fake.setConfirmed(data.confirmed);
            if (data.failure !== undefined)
                Fake.failNextWrite(data.failure);
            mouseClick(named("status.autoRenew"));
            tryCompare(snacks, "count", 1);
            compare(snacks.signalArguments[0][0], data.tone);
            compare(snacks.signalArguments[0][1], data.text);
            verify(named("autoRenew.switch").visible);
            verify(!named("autoRenew.switch").checked);
            verify(!named("autoRenew.spinner").visible);
        }

        function test_aCatalogueWithoutPlansShowsTheCardTheHeaderAndTheToggle() {
            open({ plans: [] }, overview(subscription()));
            verify(named("subscription.status").visible);
            verify(named("subscription.section").visible);
            verify(named("subscription.period").visible);
            compare(named("subscription.plans").count, 0);
        }

        function test_whileNothingIsThereThreeRowsStandIn() {
            Fake.holdReads = true;
            screen = createTemporaryObject(screenComponent, scene);
            const view = named("subscription.view");
            verify(view.showsLoading);
            let rows = [];
            const walk = node => {
                const children = node.children !== undefined ? node.children : [];
                for (let i = 0; i < children.length; ++i) {
                    if (children[i] instanceof Skeleton && children[i].visible)
                        rows.push(children[i]);
                    walk(children[i]);
                }
            };
            walk(view);
            compare(rows.length, 3);
            Fake.holdReads = false;
            Fake.release();
            tryVerify(() => view.showsData);
        }

        function test_aFailedFetchShowsTheErrorAndRetryLoads() {
            Fake.failNextRead("سرویس پرداخت در دسترس نیست.");
            Fake.setCatalogue({ plans: [plan(3)] });
            Fake.setOverview(overview(null));
            screen = createTemporaryObject(screenComponent, scene);
            const view = named("subscription.view");
            tryVerify(() => view.showsError);
            waitForRendering(screen);
            verify(shownTexts(view).includes("سرویس پرداخت در دسترس نیست."), shownTexts(view));
            mouseClick(findRetry(view));
            tryVerify(() => view.showsData);
            verify(planCard(3).visible);
            compare(Fake.catalogueReads, 2);
        }

        function test_theAppBarOpensTheWalletAndTheInvoices_data() {
            return [
                { tag: "wallet", name: "subscription.walletAction", tooltip: "کیف پول",
                  location: "/subscription/wallet" },
                { tag: "invoices", name: "subscription.invoicesAction", tooltip: "فاکتورها",
                  location: "/subscription/invoices" }
            ];
        }
        function test_theAppBarOpensTheWalletAndTheInvoices(data) {
            open({ plans: [plan(3)] }, overview(null));
            const action = named(data.name);
            compare(action.tooltip, data.tooltip);
            mouseClick(action);
            compare(Router.location, data.location);
        }
    }
}
