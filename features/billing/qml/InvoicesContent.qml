pragma ComponentBehavior: Bound
import QtQuick
import Pelmora.Kit
import Pelmora.Tokens
import Pelmora.Navigation
import Pelmora.Billing

// The loaded invoice list: the empty view when there is no invoice;
// otherwise one card per invoice held, opening it, and while the service
// counts more, the text button "موارد بیشتر" (busy while a page comes).
// Reads the controller's list itself, so the cards stay in place while
// pages are appended.
Column {
    id: root

    /// Handed in by the asynchronous view; the list comes from the controller.
    required property var modelData

    /// The last list the controller gave: the content exists only while
    /// there is data, and keeps what it shows for the moment it is taken
    /// down.
    property var page: InvoicesController.page
    readonly property var rows: page.rows

    readonly property Connections updates: Connections {
        target: InvoicesController
        function onStateChanged() {
            const next = InvoicesController.page;
            if (next !== undefined)
                root.page = next;
        }
    }

    spacing: Theme.spacing.gap12

    EmptyView {
        objectName: "invoices.empty"
        visible: root.page.isEmpty
        width: root.width
        iconName: "receipt_long"
        title: InvoiceTexts.emptyTitle
        message: InvoiceTexts.emptyMessage
    }

    Repeater {
        objectName: "invoices.rows"
        model: root.rows.length
        delegate: InvoiceRowCard {
            id: card
            required property int index
            readonly property var shown: root.rows[index]
            objectName: "invoices.row." + (card.shown !== undefined ? card.shown.id : "")
            width: root.width
            row: card.shown !== undefined ? card.shown : root.rows[0]
            onOpened: Router.push("/subscription/invoices/" + card.row.id)
        }
    }

    VButton {
        objectName: "invoices.more"
        visible: root.page.hasMore
        variant: VButtonVariant.Text
        label: InvoiceTexts.more
        busy: InvoicesController.loadingMore
        action: () => InvoicesController.more()
    }
}
