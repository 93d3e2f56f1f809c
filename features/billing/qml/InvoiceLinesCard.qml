pragma ComponentBehavior: Bound
import QtQuick
import Pelmora.Kit
import Pelmora.Tokens
import Pelmora.Billing

// The invoice's lines: one per line with its amount; after a divider the
// reductions (in good, after "− ") and the VAT when there is tax; last
// "جمع کل" and the total in accent ink.
VCard {
    id: root

    /// The InvoicePage to show.
    property var page

    Column {
        width: parent.width
        spacing: Theme.spacing.gap8

        Repeater {
            model: root.page.items.length
            delegate: InvoiceAmountRow {
                required property int index
                objectName: "invoice.item." + index
                width: parent.width
                line: root.page.items[index]
            }
        }
        Rectangle {
            visible: root.page.items.length > 0
            width: parent.width
            height: 1
            color: Theme.colors.hairline
        }
        Repeater {
            model: root.page.adjustments.length
            delegate: InvoiceAmountRow {
                required property int index
                objectName: "invoice.adjustment." + index
                width: parent.width
                line: root.page.adjustments[index]
            }
        }
        Item {
            width: parent.width
            implicitHeight: Math.max(totalLabel.implicitHeight, total.implicitHeight)
            height: implicitHeight

            Text {
                id: totalLabel
                anchors.left: parent.left
                anchors.verticalCenter: parent.verticalCenter
                text: InvoiceTexts.total
                font: Theme.text.titleSmall.font
                color: Theme.colors.ink
                textFormat: Text.PlainText
            }
            Text {
                id: total
                objectName: "invoice.total"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                text: root.page.total
                font.family: Theme.text.titleMedium.family
                font.pixelSize: Theme.text.titleMedium.pixelSize
                font.weight: Font.Bold
                color: Theme.colors.accentInk
                textFormat: Text.PlainText
            }
        }
    }
}
