import QtQuick
import QtTest
import Pelmora.Kit
import Pelmora.Tokens
import Pelmora.Navigation
import Pelmora.Tickets
import TicketsRig

// The ticket list over the program's inbox controller: the needs-plan card
// (no support block, or "true" as text) with the tickets still listed and
// no new-ticket button; the empty view; the cards with their chips, colours
// and ages; composing (the send rule, a form of the trimmed draft, the new
// thread opened) and a refused ticket keeping what was typed.
Item {
    id: scene
    width: 420
    height: 1000
    LayoutMirroring.enabled: Qt.application.layoutDirection === Qt.RightToLeft
    LayoutMirroring.childrenInherit: true

    Component {
        id: screenComponent
        TicketsScreen {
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
        name: "TicketsScreen"
        when: windowShown

        property Item screen: null

        function ticket(id, changes) {
            return Object.assign({ id: id, subject: "تیکت " + id, status: "open",
                                   department: "general" }, changes);
        }
        /// An ISO date-time `minutes` before now.
        function minutesAgo(minutes) {
            return new Date(Date.now() - minutes * 60000).toISOString();
        }

        function openShown() {
            screen = createTemporaryObject(screenComponent, scene);
            verify(screen !== null);
            tryVerify(() => named("tickets.view").showsData, 3000, "the inbox is not shown");
            waitForRendering(screen);
        }
        function named(name, under) {
            const found = findChild(under === undefined ? screen : under, name);
            verify(found !== null, `no ${name}`);
            return found;
        }
        function card(id) {
            return named("tickets.card." + id);
        }
        function sheetShown() {
            return screen.sheet.opened;
        }
        function field(name) {
            return findChild(screen.sheet.contentItem, name);
        }
        function typeInto(name, text) {
            const f = field(name);
            f.focusField();
            f.editor.selectAll();
            keyClick(Qt.Key_Delete);
            for (const c of text)
                keyClick(c);
        }

        function init() {
            Fake.reset();
            snacks.clear();
        }
        function cleanup() {
            if (screen !== null && screen.sheet.opened)
                screen.sheet.close();
            Fake.reset();
        }

        function test_needsPlan_data() {
            return [
                { tag: "no support block", support: undefined,
                  message: "ثبت تیکت پشتیبانی بخشی از اشتراک\u200cهای پلمورا است.", note: false },
                { tag: "true as text", support: { may_open_ticket: "true", open_threads: 2 },
                  message: "ثبت تیکت پشتیبانی بخشی از اشتراک\u200cهای پلمورا است.", note: true },
                { tag: "the service's reason",
                  support: { may_open_ticket: false, message: "فقط با اشتراک طلایی" },
                  message: "فقط با اشتراک طلایی", note: false }
            ];
        }
        function test_needsPlan(data) {
            Fake.setItems([ticket(1), ticket(2)]);
            if (data.support === undefined)
                Fake.leaveSupportOut();
            else
                Fake.setSupport(data.support);
            openShown();
            const needsPlan = named("tickets.needsPlan");
            verify(needsPlan.visible);
            compare(named("needsPlan.message").text, data.message);
            compare(named("needsPlan.openThreads").visible, data.note);
            verify(!named("tickets.new").visible);
            verify(card(1).visible && card(2).visible);
            verify(!named("tickets.empty").visible);
            // Ctrl+N composes nothing either.
            keySequence("Ctrl+N");
            verify(!sheetShown());
            mouseClick(named("needsPlan.plans"));
            tryCompare(Router, "location", "/subscription");
        }

        function test_emptyInboxOffersToWrite() {
            openShown();
            const empty = named("tickets.empty");
            verify(empty.visible);
            compare(named("tickets.write").label, "نوشتن تیکت");
            verify(named("tickets.new").visible);
            compare(named("tickets.new").label, "تیکت تازه");
            verify(!named("tickets.needsPlan").visible);
            mouseClick(named("tickets.write"));
            tryVerify(sheetShown);
        }

        function test_cards_data() {
            return [
                { tag: "open", status: "open", label: "باز", color: Theme.colors.info },
                { tag: "answered", status: "answered", label: "پاسخ داده شد",
                  color: Theme.colors.good },
                { tag: "pending", status: "pending", label: "در انتظار شما",
                  color: Theme.colors.warning },
                { tag: "closed", status: "closed", label: "بسته", color: Theme.colors.inkMuted },
                { tag: "unknown", status: "escalated", label: "escalated", color: Theme.colors.info }
            ];
        }
        function test_cards(data) {
            Fake.setItems([ticket(12, { status: data.status, department: "billing" })]);
            openShown();
            const c = card(12);
            compare(named("ticketRow.chip", c).label, data.label);
            compare(named("ticketRow.chip", c).color, data.color);
            compare(named("ticketRow.meta", c).text, "#۱۲ · مالی و اشتراک");
            compare(named("ticketRow.age", c).text, "");
        }

        function test_ages_data() {
            return [
                { tag: "59 minutes", minutes: 59, text: "۵۹ دقیقه پیش" },
                { tag: "5 hours", minutes: 5 * 60 + 3, text: "۵ ساعت پیش" },
                { tag: "25 hours", minutes: 25 * 60, text: "۱ روز پیش" }
            ];
        }
        function test_ages(data) {
            Fake.setItems([ticket(3, { last_message_at: minutesAgo(data.minutes) })]);
            openShown();
            compare(named("ticketRow.age", card(3)).text, data.text);
        }

        function test_unreadIsHighlightedAndBold() {
            Fake.setItems([ticket(1, { unread: true }), ticket(2, { unread: "true" })]);
            openShown();
            verify(card(1).highlighted);
            compare(named("ticketRow.subject", card(1)).font.weight, 700);
            verify(!card(2).highlighted);
            compare(named("ticketRow.subject", card(2)).font.weight, 500);
            mouseClick(card(2));
            tryCompare(Router, "location", "/account/tickets/2");
        }

        function test_sendRule() {
            openShown();
            mouseClick(named("tickets.new"));
            tryVerify(sheetShown);
            const send = field("compose.send");
            compare(send.label, "ارسال");
            typeInto("compose.subject", "ab ");
            typeInto("compose.body", "a long description");
            verify(!send.hasAction);
            typeInto("compose.subject", "abc");
            typeInto("compose.body", "abcd");
            verify(!send.hasAction);
            keyClick("e");
            verify(send.hasAction);
        }

        function test_aNewTicketOpensItsThread() {
            Fake.newId = 31;
            openShown();
            mouseClick(named("tickets.new"));
            tryVerify(sheetShown);
            typeInto("compose.subject", "  slow ");
            // The department: technical, chosen from the list.
            const select = field("compose.department");
            mouseClick(select.box);
            tryVerify(() => select.open);
            // The options are laid out by the next frame.
            waitForRendering(select.popup.contentItem);
            mouseClick(findChild(select.popup.contentItem, "select.option.1"));
            compare(select.selected, "technical");
            typeInto("compose.body", "the bank site ");
            mouseClick(field("compose.send"));
            tryVerify(() => !sheetShown());
            tryCompare(Router, "location", "/account/tickets/31");
            compare(Fake.calls[1], "create slow|technical|the bank site");
            compare(Fake.calls[2], "inbox");
        }

        function test_aRefusedTicketKeepsWhatWasTyped() {
            Fake.failNext("create", "اشتراک شما فعال نیست.");
            openShown();
            mouseClick(named("tickets.new"));
            tryVerify(sheetShown);
            typeInto("compose.subject", "slow");
            typeInto("compose.body", "the bank site");
            mouseClick(field("compose.send"));
            tryCompare(snacks, "count", 1);
            compare(snacks.signalArguments[0][1], "اشتراک شما فعال نیست.");
            compare(Router.location, "/account/tickets");
            mouseClick(named("tickets.new"));
            tryVerify(sheetShown);
            compare(field("compose.subject").text, "slow");
            compare(field("compose.body").text, "the bank site");
        }

        function test_aFailedInboxOffersRetry() {
            Fake.failNext("inbox", "سرویس در دسترس نیست.");
            screen = createTemporaryObject(screenComponent, scene);
            tryVerify(() => named("tickets.view").showsError);
            verify(!named("tickets.new").visible);
        }
    }
}
