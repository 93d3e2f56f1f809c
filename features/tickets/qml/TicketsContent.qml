pragma ComponentBehavior: Bound
import QtQuick
import Pelmora.Tokens
import Pelmora.Navigation
import Pelmora.Tickets

// The loaded inbox: the needs-plan card when tickets cannot be opened, and
// one card per ticket (the screen shows the empty view beside it when there
// is none and tickets may be opened). Reads the controller's list itself,
// so the cards stay in place while the inbox is fetched again.
Column {
    id: root

    /// Handed in by the asynchronous view; the list comes from the controller.
    required property var modelData

    /// The last list the controller gave, kept while it is taken down.
    property var page: TicketsController.page
    readonly property var cards: page.cards

    readonly property Connections updates: Connections {
        target: TicketsController
        function onStateChanged() {
            const next = TicketsController.page;
            if (next !== undefined)
                root.page = next;
        }
    }

    spacing: Theme.spacing.gap12

    NeedsPlanCard {
        objectName: "tickets.needsPlan"
        visible: !root.page.mayOpen
        width: root.width
        page: root.page
    }

    Repeater {
        objectName: "tickets.cards"
        model: root.cards.length
        delegate: TicketRowCard {
            id: row
            required property int index
            readonly property var shown: root.cards[index]
            objectName: "tickets.card." + (row.shown !== undefined ? row.shown.id : "")
            width: root.width
            card: row.shown !== undefined ? row.shown : root.cards[0]
            onOpened: Router.push("/account/tickets/" + row.card.id)
        }
    }
}
