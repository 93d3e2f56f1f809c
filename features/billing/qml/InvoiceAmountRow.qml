import QtQuick
import Pelmora.Tokens
import Pelmora.Billing

// A line of label and amount: the label at the start in secondary ink
// (wrapping), the amount at the end in ink, or in good for a reduction.
Item {
    id: root

    /// The AmountLine to show.
    property var line

    implicitHeight: Math.max(label.implicitHeight, amount.implicitHeight)
    height: implicitHeight

    Text {
        id: label
        objectName: "amount.label"
        anchors.left: parent.left
        anchors.right: amount.left
        anchors.rightMargin: Theme.spacing.gap12
        anchors.verticalCenter: parent.verticalCenter
        text: root.line.label
        font: Theme.text.bodyMedium.font
        color: Theme.colors.inkSecondary
        horizontalAlignment: Text.AlignLeft
        wrapMode: Text.Wrap
        textFormat: Text.PlainText
    }
    Text {
        id: amount
        objectName: "amount.value"
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        text: root.line.amount
        font: Theme.text.bodyMedium.font
        color: root.line.reduction ? Theme.colors.good : Theme.colors.ink
        textFormat: Text.PlainText
    }
}
