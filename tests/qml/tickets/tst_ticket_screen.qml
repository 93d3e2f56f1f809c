import QtQuick
import QtTest
import Pelmora.Kit
import Pelmora.Tokens
import Pelmora.Navigation
import Pelmora.Tickets
import TicketsRig

// One ticket's thread over the program's thread controller: the title, the
// header, bubbles at their sides with their senders, attachments and
// times; the composer (Enter makes a new line, a reply taken clears the
// field, a refused one keeps it); closing after the dialog, with the closed
// notice replacing the composer; and the list following new messages.
Item {
    id: scene
    width: 420
    height: 700
    LayoutMirroring.enabled: Qt.application.layoutDirection === Qt.RightToLeft
    LayoutMirroring.childrenInherit: true

    Component {
        id: screenComponent
        TicketScreen {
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
        name: "TicketScreen"
        when: windowShown

        property Item screen: null

        function message(id, body, fromUser, changes) {
            return Object.assign({ id: id, body: body,
                                   sender_type: fromUser ? "user" : "staff" }, changes);
        }
        function thread(status, messages) {
            return { ticket: { id: 7, subject: "سایت بانک باز نمی\u200cشود", status: status,
                               department: "technical" },
                     messages: messages };
        }
        function conversation(count) {
            let all = [];
            for (let i = 1; i <= count; ++i)
                all.push(message(i, "پیام شمارهٔ " + i + "\nبا دو خط", i % 2 === 1));
            return all;
        }

        function openShown(reply) {
            Fake.setThread(7, reply);
            // Each test starts with a thread the run has not shown yet.
            screen = createTemporaryObject(screenComponent, scene, { ticketId: 7 });
            verify(screen !== null);
            screen.thread.refresh();
            tryVerify(() => named("ticket.view").showsData, 3000, "the thread is not shown");
            waitForRendering(screen);
        }
        function named(name, under) {
            const found = findChild(under === undefined ? screen : under, name);
            verify(found !== null, `no ${name}`);
            return found;
        }
        function bubble(index) {
            return named("thread.bubble." + index);
        }
        function typeReply(text) {
            const field = named("composer.field");
            field.focusField();
            for (const c of text)
                keyClick(c);
        }

        function init() {
            Fake.reset();
            snacks.clear();
        }
        function cleanup() {
            Fake.reset();
        }

        function test_headerAndBubbles() {
            openShown(thread("answered", [
                message(1, "سلام", true, { created_at: "2026-12-15T09:05:00",
                                           attachments: [{ file_name: "screen.png" }] }),
                message(2, "بفرمایید", false, { sender_name: "مریم" }),
                message(3, "؟", false)
            ]));
            compare(screen.title, "تیکت #۷");
            compare(named("thread.subject").text, "سایت بانک باز نمی\u200cشود");
            compare(named("thread.status").label, "پاسخ داده شد");
            compare(named("thread.status").color, Theme.colors.info);
            compare(named("thread.department").label, "فنی");

            const mine = bubble(0);
            compare(named("bubble.sender", mine).text, "شما");
            compare(named("bubble.body", mine).text, "سلام");
            compare(named("bubble.attachment", mine).text, "screen.png");
            compare(named("bubble.time", mine).text, "۰۹:۰۵");
            compare(named("bubble.sender", bubble(1)).text, "مریم");
            compare(named("bubble.sender", bubble(2)).text, "پشتیبانی");
            verify(!named("bubble.time", bubble(2)).visible);

            // Right to left: the user's at the end (left), support's at the
            // start (right); neither wider than 82 % of the window.
            const own = named("bubble.plate", mine);
            const theirs = named("bubble.plate", bubble(1));
            compare(own.mapToItem(screen, 0, 0).x < screen.width / 2, true);
            compare(theirs.mapToItem(screen, theirs.width, 0).x > screen.width / 2, true);
            verify(own.width <= screen.width * 0.82);
            verify(named("ticket.composer").visible);
            verify(!named("ticket.closed").visible);
            verify(named("ticket.close").visible);
        }

        function test_enterMakesANewLineAndSendClears() {
            openShown(thread("open", [message(1, "سلام", true)]));
            const send = named("composer.send");
            verify(!send.enabled);
            typeReply("  ");
            verify(!send.enabled);
            typeReply("line");
            keyClick(Qt.Key_Return);
            typeReply("two");
            compare(named("composer.field").text, "  line\ntwo");
            compare(Fake.calls.filter(c => c.startsWith("reply")).length, 0);
            mouseClick(send);
            tryCompare(named("composer.field"), "text", "");
            compare(Fake.calls.filter(c => c.startsWith("reply")), ["reply 7 line\ntwo"]);
        }

        function test_aRefusedReplyKeepsTheText() {
            openShown(thread("open", [message(1, "سلام", true)]));
            Fake.failNext("reply", "این تیکت بسته شده است.");
            typeReply("again");
            mouseClick(named("composer.send"));
            tryCompare(snacks, "count", 1);
            compare(snacks.signalArguments[0][1], "این تیکت بسته شده است.");
            compare(named("composer.field").text, "again");
            verify(named("composer.send").enabled);
        }

        function test_closingAsksFirst() {
            openShown(thread("answered", [message(1, "سلام", true)]));
            const dialog = screen.closeDialog;
            compare(named("ticket.close").label, "بستن");
            mouseClick(named("ticket.close"));
            tryVerify(() => dialog.opened);
            compare(dialog.title, "بستن تیکت");
            mouseClick(findChild(dialog.contentItem, "dialog.reject"));
            tryVerify(() => !dialog.visible);
            compare(Fake.calls.filter(c => c.startsWith("close")).length, 0);

            Fake.setThread(7, thread("closed", [message(1, "سلام", true)]));
            mouseClick(named("ticket.close"));
            tryVerify(() => dialog.opened);
            mouseClick(findChild(dialog.contentItem, "dialog.accept"));
            tryVerify(() => named("ticket.closed").visible);
            compare(Fake.calls.filter(c => c.startsWith("close")), ["close 7"]);
            verify(!named("ticket.composer").visible);
            verify(!named("ticket.close").visible);
            compare(named("thread.status").color, Theme.colors.inkMuted);
        }

        function test_newMessagesScrollToTheEnd() {
            openShown(thread("open", conversation(12)));
            const list = screen.list;
            tryVerify(() => list.contentY > 0 && list.atYEnd, 3000, "not at the end");
            list.contentY = 0;
            // A refresh without news leaves the list where it is.
            screen.thread.refresh();
            tryVerify(() => !screen.thread.status.loading);
            wait(50);
            compare(list.contentY, 0);
            // News brings the end into view.
            Fake.setThread(7, thread("answered", conversation(13)));
            screen.thread.refresh();
            tryVerify(() => list.atYEnd, 3000, "the new message is not in view");
            verify(bubble(12).visible);
        }
    }
}
