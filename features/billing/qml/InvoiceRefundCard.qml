import QtQuick
import Pelmora.Kit
import Pelmora.Tokens
import Pelmora.Billing

// The refund card: the title "بازگشت وجه"; the refund state's message, or
// the request's status; the decision note; and, before any request, the
// conditions with the use so far and the outlined button that asks for a
// refund; while the request is pending, the text button that withdraws it.
// Both buttons are busy while a refund action runs.
VCard {
    id: root

    /// The RefundCard to show; undefined shows nothing of it (the card is
    /// hidden then).
    property var card
    readonly property bool hasCard: card !== undefined && card !== null
    /// A refund request or withdrawal is in flight.
    property bool busy: false

    signal requestAsked()
    signal withdrawAsked()

    Column {
        width: parent.width
        spacing: Theme.spacing.gap8

        Text {
            width: parent.width
            text: InvoiceTexts.refundTitle
            font: Theme.text.titleSmall.font
            color: Theme.colors.ink
            horizontalAlignment: Text.AlignLeft
            textFormat: Text.PlainText
        }
        Text {
            objectName: "refund.status"
            visible: text !== ""
            width: parent.width
            text: root.hasCard ? root.card.statusText : ""
            font: Theme.text.bodySmall.font
            lineHeight: Theme.text.bodySmall.lineHeight
            color: Theme.colors.inkSecondary
            horizontalAlignment: Text.AlignLeft
            wrapMode: Text.Wrap
            textFormat: Text.PlainText
        }
        Text {
            objectName: "refund.note"
            visible: text !== ""
            width: parent.width
            text: root.hasCard ? root.card.decisionNote : ""
            font: Theme.text.bodySmall.font
            lineHeight: Theme.text.bodySmall.lineHeight
            color: Theme.colors.inkMuted
            horizontalAlignment: Text.AlignLeft
            wrapMode: Text.Wrap
            textFormat: Text.PlainText
        }
        Text {
            objectName: "refund.rules"
            visible: text !== ""
            width: parent.width
            text: root.hasCard ? root.card.rulesText : ""
            font: Theme.text.bodySmall.font
            lineHeight: Theme.text.bodySmall.lineHeight
            color: Theme.colors.inkMuted
            horizontalAlignment: Text.AlignLeft
            wrapMode: Text.Wrap
            textFormat: Text.PlainText
        }
        VButton {
            objectName: "refund.request"
            visible: root.hasCard && root.card.showsRequest
            variant: VButtonVariant.Outlined
            label: InvoiceTexts.requestRefund
            busy: root.busy
            action: () => root.requestAsked()
        }
        VButton {
            objectName: "refund.withdraw"
            // At the start side, as the card's texts.
            anchors.left: parent.left
            visible: root.hasCard && root.card.showsWithdraw
            variant: VButtonVariant.Text
            expand: false
            label: InvoiceTexts.withdraw
            busy: root.busy
            action: () => root.withdrawAsked()
        }
    }
}
