pragma ComponentBehavior: Bound
import QtQuick
import Pelmora.Kit
import Pelmora.Tokens
import Pelmora.Billing

// The invoice's header: "شمارهٔ فاکتور {number}" with the status chip at the
// end of the line; the dates; and, when the invoice names its seller, a
// divider, the seller's name, its tax id and its VAT note.
VCard {
    id: root

    /// The InvoicePage to show.
    property var page

    Column {
        width: parent.width
        spacing: Theme.spacing.gap8

        Item {
            width: parent.width
            implicitHeight: Math.max(number.implicitHeight, chip.implicitHeight)
            height: implicitHeight

            Text {
                id: number
                objectName: "invoice.number"
                anchors.left: parent.left
                anchors.right: chip.left
                anchors.rightMargin: Theme.spacing.gap8
                anchors.verticalCenter: parent.verticalCenter
                text: root.page.numberTitle
                font: Theme.text.titleMedium.font
                color: Theme.text.titleMedium.color
                horizontalAlignment: Text.AlignLeft
                wrapMode: Text.Wrap
                textFormat: Text.PlainText
            }
            InvoiceChip {
                id: chip
                objectName: "invoice.chip"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                label: root.page.statusLabel
                tone: root.page.statusTone
            }
        }

        Repeater {
            model: root.page.meta.length
            delegate: InvoiceMetaLine {
                required property int index
                objectName: "invoice.meta." + index
                width: parent.width
                meta: root.page.meta[index]
            }
        }

        Rectangle {
            visible: root.page.hasSeller
            width: parent.width
            height: 1
            color: Theme.colors.hairline
        }
        Text {
            objectName: "invoice.seller"
            visible: root.page.hasSeller
            width: parent.width
            text: root.page.sellerName
            font: Theme.text.titleSmall.font
            color: Theme.colors.ink
            horizontalAlignment: Text.AlignLeft
            wrapMode: Text.Wrap
            textFormat: Text.PlainText
        }
        Repeater {
            model: root.page.sellerMeta.length
            delegate: InvoiceMetaLine {
                required property int index
                objectName: "invoice.sellerMeta." + index
                width: parent.width
                meta: root.page.sellerMeta[index]
            }
        }
        Text {
            objectName: "invoice.vatNote"
            visible: text !== ""
            width: parent.width
            text: root.page.vatNote
            font: Theme.text.bodySmall.font
            lineHeight: Theme.text.bodySmall.lineHeight
            color: Theme.colors.inkMuted
            horizontalAlignment: Text.AlignLeft
            wrapMode: Text.Wrap
            textFormat: Text.PlainText
        }
    }
}
