pragma ComponentBehavior: Bound
import QtQuick
import Pelmora.Kit
import Pelmora.Tokens
import Pelmora.Navigation
import Pelmora.Tickets

// One ticket (/account/tickets/{id}): a list page titled "تیکت #{id}" over
// the asynchronous view of its thread; pull, F5, the refresh action and
// retry fetch it again. While the thread is loaded and open, "بستن" in the
// app bar asks, then closes it. Under the list, once loaded, the composer,
// or the closed notice for a closed ticket. When a fetch brings more
// messages than were ever shown here, the list scrolls to its end after
// the frame (over 520 ms, ease-out cubic; a jump with reduced motion).
VListPage {
    id: root
    objectName: "ticketScreen"

    /// The ticket's number, from the location.
    property int ticketId: 0
    readonly property TicketThreadController thread: TicketThreads.of(ticketId)
    readonly property LoadFollower follower: LoadFollower {
        status: root.thread.status
    }
    readonly property var page: thread.page
    readonly property bool loaded: page !== undefined
    /// The most messages shown so far.
    property int shownCount: 0
    /// More messages came: the next frame, once they are laid out, scrolls
    /// to the end.
    property bool tailPending: false

    title: TicketsFormat.threadTitle(ticketId)
    back: function () {
        Router.back();
    }
    refresh: () => root.reload()
    animate: false
    bottomPadding: Theme.spacing.gap16
    // The composer stays above the shell's tab bar (62 high, 12 from the
    // edge).
    bottomInset: 84

    /// Fetches the thread again; the promise settles when the fetch has ended.
    function reload() {
        root.thread.refresh();
        return root.follower.settled();
    }

    function followTail() {
        const count = root.page !== undefined ? root.page.bubbles.length : 0;
        if (count <= root.shownCount)
            return;
        root.shownCount = count;
        root.tailPending = true;
        if (root.Window.window)
            root.Window.window.requestUpdate();
    }

    function scrollToEnd() {
        const end = Math.max(0, root.list.contentHeight - root.list.height);
        tail.stop();
        if (Motion.still) {
            root.list.contentY = end;
            return;
        }
        tail.to = end;
        tail.start();
    }

    readonly property NumberAnimation tail: NumberAnimation {
        target: root.list
        property: "contentY"
        duration: 520
        easing.type: Easing.OutCubic
    }

    readonly property Connections frames: Connections {
        target: root.Window.window
        enabled: root.tailPending
        function onFrameSwapped() {
            root.tailPending = false;
            root.scrollToEnd();
        }
    }

    readonly property Connections updates: Connections {
        target: root.thread
        function onStateChanged() {
            root.followTail();
        }
        function onCloseFailed(message: string) {
            Snacks.showProblem(message);
        }
    }

    readonly property ThreadPlaceholder placeholder: ThreadPlaceholder {}

    readonly property CloseTicketDialog closeDialog: CloseTicketDialog {
        objectName: "ticket.closeDialog"
        onConfirmed: root.thread.closeTicket()
    }

    actions: [
        VButton {
            objectName: "ticket.close"
            visible: root.loaded && !root.page.closed
            variant: VButtonVariant.Text
            expand: false
            label: TicketsTexts.close
            busy: root.thread.closing
            action: () => root.closeDialog.open()
        }
    ]

    footer: Item {
        visible: root.loaded
        height: root.loaded && root.page.closed ? closedNotice.height : composer.height

        ThreadComposer {
            id: composer
            objectName: "ticket.composer"
            visible: root.loaded && !root.page.closed
            width: parent.width
            controller: root.thread
        }
        Rectangle {
            id: closedNotice
            objectName: "ticket.closed"
            visible: root.loaded && root.page.closed
            width: parent.width
            height: notice.implicitHeight + 2 * Theme.spacing.gap16
            color: Theme.colors.background
            Rectangle {
                anchors.top: parent.top
                width: parent.width
                height: 1
                color: Theme.colors.hairline
            }
            Text {
                id: notice
                anchors.centerIn: parent
                width: parent.width - 2 * Theme.spacing.gap16
                text: TicketsTexts.closedNotice
                font: Theme.text.bodyMedium.font
                color: Theme.colors.inkSecondary
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
            }
        }
    }

    Component.onCompleted: {
        root.thread.ensureLoaded();
        root.followTail();
    }

    AsyncView {
        objectName: "ticket.view"
        value: root.follower.value
        retry: () => root.reload()
        loading: root.placeholder.rows
        builder: Component {
            ThreadContent {
                controller: root.thread
                windowWidth: root.width
            }
        }
    }
}
