import QtQuick
import Pelmora.Kit
import Pelmora.Tokens
import Pelmora.Billing

// The loaded invoice, top to bottom: the header card, the lines card, the
// pay button when the invoice may be paid now (busy while a payment runs),
// and the refund card when the refund state has something to show. Reads
// the entry itself, so the cards stay in place while the data changes.
Column {
    id: root

    /// Handed in by the asynchronous view; the page comes from the entry.
    required property var modelData
    /// The invoice's InvoiceEntry.
    property InvoiceEntry entry
    /// A payment (or the funding of one) runs.
    property bool paying: false

    /// The last page the entry gave: the content exists only while there
    /// is data, and keeps what it shows for the moment it is taken down.
    property var page: entry.page
    readonly property var refund: entry.refund

    signal payRequested()
    signal refundRequested()
    signal withdrawRequested()

    readonly property Connections updates: Connections {
        target: root.entry
        function onStateChanged() {
            const next = root.entry.page;
            if (next !== undefined)
                root.page = next;
        }
    }

    spacing: Theme.spacing.gap12

    InvoiceHeaderCard {
        objectName: "invoice.header"
        width: root.width
        page: root.page
    }
    InvoiceLinesCard {
        objectName: "invoice.lines"
        width: root.width
        page: root.page
    }
    VButton {
        objectName: "invoice.pay"
        visible: root.page.payable
        label: root.page.payLabel
        busy: root.paying
        action: () => root.payRequested()
    }
    InvoiceRefundCard {
        objectName: "invoice.refund"
        visible: root.refund !== undefined
        width: root.width
        card: root.refund
        busy: root.entry.refundBusy
        onRequestAsked: root.refundRequested()
        onWithdrawAsked: root.withdrawRequested()
    }
}
