import QtQuick
import Pelmora.Kit
import Pelmora.Tokens
import Pelmora.Billing

// What the account has now. The free plan's card (a globe, its title and
// its text, nothing else), or the paid subscription's: the plan name with
// its status chip, the time left, the grace period, the last failed
// renewal, the registered addresses in use and, when the service offers
// it, a divider and the automatic-renewal row. Every text and tone comes
// computed with the card.
VCard {
    id: root

    /// The StatusCard to show.
    property var card
    /// An automatic-renewal change is in flight.
    property bool renewing: false

    /// The row asked for automatic renewal `enabled`.
    signal autoRenewRequested(bool enabled)

    function colorOf(tone) {
        switch (tone) {
        case BillingTone.Good: return Theme.colors.good;
        case BillingTone.Warning: return Theme.colors.warning;
        case BillingTone.Muted: return Theme.colors.inkMuted;
        case BillingTone.Accent: return Theme.colors.accentInk;
        case BillingTone.Danger: return Theme.colors.danger;
        default: return Theme.colors.inkSecondary;
        }
    }

    highlighted: card.highlighted

    Column {
        width: parent.width
        spacing: Theme.spacing.gap12

        Item {
            objectName: "status.free"
            visible: root.card.free
            width: parent.width
            implicitHeight: Math.max(globe.height, freeTexts.implicitHeight)
            height: implicitHeight

            VIcon {
                id: globe
                anchors.left: parent.left
                anchors.top: parent.top
                name: "public"
                size: 22
                color: Theme.colors.accentInk
            }
            Column {
                id: freeTexts
                anchors.left: globe.right
                anchors.leftMargin: Theme.spacing.gap12
                anchors.right: parent.right
                spacing: Theme.spacing.gap4

                Text {
                    objectName: "status.freeTitle"
                    width: parent.width
                    text: BillingTexts.freeTitle
                    font: Theme.text.titleSmall.font
                    color: Theme.colors.ink
                    horizontalAlignment: Text.AlignLeft
                    wrapMode: Text.Wrap
                }
                Text {
                    objectName: "status.freeText"
                    width: parent.width
                    text: BillingTexts.freeText
                    font: Theme.text.bodySmall.font
                    lineHeight: Theme.text.bodySmall.lineHeight
                    color: Theme.colors.inkSecondary
                    horizontalAlignment: Text.AlignLeft
                    wrapMode: Text.Wrap
                }
            }
        }

        Item {
            visible: !root.card.free
            width: parent.width
            implicitHeight: Math.max(planName.implicitHeight, chip.implicitHeight)
            height: implicitHeight

            Text {
                id: planName
                objectName: "status.planName"
                anchors.left: parent.left
                anchors.right: chip.left
                anchors.rightMargin: Theme.spacing.gap8
                anchors.verticalCenter: parent.verticalCenter
                text: root.card.planName
                font: Theme.text.titleMedium.font
                color: Theme.text.titleMedium.color
                horizontalAlignment: Text.AlignLeft
                elide: Text.ElideRight
                maximumLineCount: 1
                textFormat: Text.PlainText
            }
            VChip {
                id: chip
                objectName: "status.chip"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                label: root.card.statusLabel
                color: root.colorOf(root.card.statusTone)
            }
        }
        StatusLine {
            objectName: "status.time"
            visible: !root.card.free
            width: parent.width
            icon: "calendar_month"
            text: root.card.timeText
            color: root.card.timeWarning ? Theme.colors.warning : Theme.colors.inkSecondary
        }
        StatusLine {
            objectName: "status.grace"
            visible: !root.card.free && root.card.graceText !== ""
            width: parent.width
            icon: "hourglass_top"
            text: root.card.graceText
            color: Theme.colors.warning
        }
        StatusLine {
            objectName: "status.renewalError"
            visible: !root.card.free && root.card.renewalError !== ""
            width: parent.width
            icon: "error"
            text: root.card.renewalError
            color: Theme.colors.danger
        }
        StatusLine {
            objectName: "status.usage"
            visible: !root.card.free
            width: parent.width
            icon: "lan"
            text: root.card.usageText
            color: root.card.usageWarning ? Theme.colors.warning : Theme.colors.inkSecondary
        }
        Rectangle {
            visible: !root.card.free && root.card.showsAutoRenew
            width: parent.width
            height: 1
            color: Theme.colors.hairline
        }
        AutoRenewRow {
            objectName: "status.autoRenew"
            visible: !root.card.free && root.card.showsAutoRenew
            width: parent.width
            subtitle: root.card.autoRenewText
            value: root.card.autoRenew
            busy: root.renewing
            onChangeRequested: newValue => root.autoRenewRequested(newValue)
        }
    }
}
