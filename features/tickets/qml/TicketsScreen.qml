import QtQuick
import Pelmora.Kit
import Pelmora.Navigation
import Pelmora.Tickets

// Support (/account/tickets): a list page titled "پشتیبانی" over the
// asynchronous view of the inbox. Pull, F5, the refresh action and retry
// fetch it again. Once the inbox is loaded and tickets may be opened, the
// floating "تیکت تازه" starts composing (so does Ctrl+N); a sent ticket
// opens its thread, and a refused one says why in a failure snack and
// keeps what was typed for the next sheet.
VListPage {
    id: root
    objectName: "ticketsScreen"

    title: TicketsTexts.listTitle
    back: function () {
        Router.back();
    }
    refresh: () => root.reload()
    // The floating button rides above the shell's tab bar (62 high, 12
    // from the edge); the last card clears both.
    bottomInset: 84
    bottomPadding: 160

    readonly property LoadFollower follower: LoadFollower {
        status: TicketsController.status
    }
    readonly property var page: TicketsController.page
    readonly property bool mayOpen: page !== undefined && page.mayOpen

    function compose() {
        if (!root.mayOpen || TicketsController.creating)
            return;
        sheet.compose(TicketsController.keptDraft);
    }

    /// Fetches the inbox again; the promise settles when the fetch has ended.
    function reload() {
        TicketsController.refresh();
        return root.follower.settled();
    }

    readonly property ComposeSheet sheet: ComposeSheet {
        objectName: "tickets.compose"
        onDrafted: (subject, department, body) =>
                   TicketsController.create(subject, department, body)
    }

    readonly property Connections outcomes: Connections {
        target: TicketsController
        function onCreated(id: real) {
            if (root.visible && id > 0)
                Router.push("/account/tickets/" + id);
        }
        function onCreateFailed(message: string) {
            Snacks.showProblem(message);
        }
    }

    readonly property Shortcut newTicket: Shortcut {
        sequence: "Ctrl+N"
        enabled: root.visible && root.mayOpen
        onActivated: root.compose()
    }

    floatingAction: VButton {
        objectName: "tickets.new"
        visible: root.mayOpen
        expand: false
        icon: "add"
        label: TicketsTexts.newTicket
        busy: TicketsController.creating
        action: () => root.compose()
    }

    Component.onCompleted: TicketsController.ensureLoaded()

    AsyncView {
        objectName: "tickets.view"
        value: root.follower.value
        retry: () => root.reload()
        loading: SkeletonList {
            count: 4
            blockHeight: 76
        }
        builder: Component {
            TicketsContent {}
        }
    }

    // No ticket yet, and tickets may be opened.
    EmptyView {
        objectName: "tickets.empty"
        visible: root.page !== undefined && root.page.showsEmpty
        iconName: "support_agent"
        title: TicketsTexts.emptyTitle
        message: TicketsTexts.emptyMessage
        action: Component {
            VButton {
                objectName: "tickets.write"
                label: TicketsTexts.write
                expand: false
                action: () => root.compose()
            }
        }
    }
}
