import QtQuick
import QtTest
import Pelmora.Kit
import Pelmora.Tokens
import Pelmora.Navigation
import Pelmora.Billing
import InvoicesRig

// The invoice list over the program's controller: four skeleton rows while
// the first page comes, the rows with their title (the number when the
// invoice has no lines), date, total and chip in the colour of the status,
// the empty view, "موارد بیشتر" until the total is held, a tap that opens
// the invoice, and a failed fetch with its retry.
Item {
    id: scene
    width: 420
    height: 1400
    LayoutMirroring.enabled: Qt.application.layoutDirection === Qt.RightToLeft
    LayoutMirroring.childrenInherit: true

    Component {
        id: screenComponent
        InvoicesScreen {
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
        name: "InvoicesScreen"
        when: windowShown

        property Item screen: null

        /// An invoice as the list sends it.
        function invoice(id, changes) {
            return Object.assign({
                id: id, number: "1404-" + String(id).padStart(6, "0"), status: "paid",
                status_label: "پرداخت شده", total_irr: 13200000,
                issued_at_jalali: "1404/09/12 14:30",
                items: [{ description: "اشتراک طلایی — ماهانه", total_irr: 12000000 }]
            }, changes);
        }
        function invoices(count) {
            let all = [];
            for (let id = count; id >= 1; --id)
                all.push(invoice(id));
            return all;
        }

        function open() {
            screen = createTemporaryObject(screenComponent, scene);
            verify(screen !== null);
        }
        function openShown(list) {
            Fake.setList(list);
            open();
            tryVerify(() => named("invoices.view").showsData, 3000, "the list is not shown");
            waitForRendering(screen);
        }
        function named(name, under) {
            const found = findChild(under === undefined ? screen : under, name);
            verify(found !== null, `no ${name}`);
            return found;
        }
        /// Scrolls the list until `item` is in view, to be clicked.
        function reveal(item) {
            const list = screen.list;
            const y = item.mapToItem(list.contentItem, 0, 0).y;
            list.contentY = Math.max(0, Math.min(y - 100, list.contentHeight - list.height));
            waitForRendering(screen);
            return item;
        }
        function row(id) {
            return named("invoices.row." + id);
        }
        /// The shown items under `item` that are `type`.
        function shownOf(item, type) {
            let found = [];
            const walk = node => {
                const children = node.children !== undefined ? node.children : [];
                for (let i = 0; i < children.length; ++i) {
                    const child = children[i];
                    if (!child.visible)
                        continue;
                    if (child instanceof type)
                        found.push(child);
                    walk(child);
                }
            };
            walk(item);
            return found;
        }
        function findRetry(item) {
            const buttons = shownOf(item, VButton).filter(b => b.label === FeedbackTexts.retry);
            compare(buttons.length, 1, "not one retry button");
            return buttons[0];
        }

        function init() {
            Fake.reset();
            snacks.clear();
        }
        function cleanup() {
            Fake.reset();
        }

        function test_fourPlaceholderRowsWhileTheFirstPageComes() {
            Fake.setList(invoices(2));
            Fake.holdReads = true;
            open();
            waitForRendering(screen);
            compare(screen.title, "فاکتورها");
            compare(shownOf(named("invoices.view"), Skeleton).length, 4);
            Fake.release();
            tryVerify(() => named("invoices.view").showsData);
            compare(shownOf(named("invoices.view"), Skeleton).length, 0);
        }

        function test_aRow_data() {
            return [
                { tag: "paid", changes: { status: "paid", status_label: "پرداخت شده" },
                  title: "اشتراک طلایی — ماهانه", color: Theme.colors.good },
                { tag: "pending", changes: { status: "pending", status_label: "در انتظار پرداخت" },
                  title: "اشتراک طلایی — ماهانه", color: Theme.colors.warning },
                { tag: "refunded", changes: { status: "refunded", status_label: "بازگشت داده شده" },
                  title: "اشتراک طلایی — ماهانه", color: Theme.colors.info },
                { tag: "cancelled", changes: { status: "cancelled", status_label: "لغو شده" },
                  title: "اشتراک طلایی — ماهانه", color: Theme.colors.inkMuted },
                { tag: "void, without lines",
                  changes: { status: "void", status_label: "باطل شده", items: [] },
                  title: "فاکتور \u2066۱۴۰۴-۰۰۰۰۰۷\u2069", color: Theme.colors.inkMuted }
            ];
        }
        function test_aRow(data) {
            openShown([invoice(7, data.changes)]);
            const card = row(7);
            compare(named("invoiceRow.title", card).text, data.title);
            compare(named("invoiceRow.date", card).text, "۱۴۰۴/۰۹/۱۲ ۱۴:۳۰");
            compare(named("invoiceRow.date", card).color, Theme.colors.inkMuted);
            compare(named("invoiceRow.total", card).text, "۱٬۳۲۰٬۰۰۰ تومان");
            compare(named("invoiceRow.chip", card).label, data.changes.status_label);
            compare(named("invoiceRow.chip", card).color, data.color);
            // The title at the start (the right), total and chip at the end.
            const title = named("invoiceRow.title", card);
            const total = named("invoiceRow.total", card);
            verify(title.mapToItem(card, title.width, 0).x > total.mapToItem(card, total.width, 0).x);
            verify(!named("invoices.empty").visible);
        }

        function test_noInvoices() {
            openShown([]);
            const empty = named("invoices.empty");
            verify(empty.visible);
            compare(empty.iconName, "receipt_long");
            compare(empty.title, "فاکتوری صادر نشده");
            compare(empty.message, "پس از اولین خرید، فاکتور رسمی اینجا در دسترس است.");
            verify(!named("invoices.more").visible);
        }

        function test_moreUntilTheTotalIsHeld() {
            openShown(invoices(23));
            compare(shownOf(screen, InvoiceRowCard).length, 20);
            const more = named("invoices.more");
            verify(more.visible);
            compare(more.label, "موارد بیشتر");
            Fake.holdReads = true;
            mouseClick(reveal(more));
            tryVerify(() => more.busy);
            mouseClick(more);
            Fake.release();
            tryVerify(() => shownOf(screen, InvoiceRowCard).length === 23);
            compare(Fake.listOffsets(), [0, 20]);
            verify(!more.visible);
            verify(row(1).visible);
        }

        function test_aFailedPageSaysWhyAndKeepsTheList() {
            openShown(invoices(23));
            Fake.failNext("list", "سرویس در دسترس نیست.");
            mouseClick(reveal(named("invoices.more")));
            tryCompare(snacks, "count", 1);
            compare(snacks.signalArguments[0][1], "سرویس در دسترس نیست.");
            compare(shownOf(screen, InvoiceRowCard).length, 20);
            verify(named("invoices.more").visible);
        }

        function test_aTapOpensTheInvoice() {
            openShown(invoices(3));
            mouseClick(row(2));
            tryCompare(Router, "location", "/subscription/invoices/2");
        }

        function test_aFailedFetchOffersARetry() {
            Fake.setList(invoices(1));
            Fake.failNext("list", "سرویس در دسترس نیست.");
            open();
            tryVerify(() => named("invoices.view").showsError);
            mouseClick(findRetry(screen));
            tryVerify(() => named("invoices.view").showsData);
            verify(row(1).visible);
            compare(Fake.listOffsets(), [0, 0]);
        }

        function test_aRefreshFetchesTheFirstPageAgain() {
            openShown(invoices(1));
            Fake.setList(invoices(2));
            screen.trigger();
            tryVerify(() => findChild(screen, "invoices.row.2") !== null);
            compare(Fake.listOffsets(), [0, 0]);
        }
    }
}
