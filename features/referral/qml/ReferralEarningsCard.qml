import QtQuick
import Pelmora.Kit
import Pelmora.Tokens
import Pelmora.Referral

// What the account has earned so far: a savings icon at the start, then
// "تا امروز گرفته‌اید" in secondary ink over the amount in accent ink.
VCard {
    id: root

    /// "{total} تومان", worded by the page.
    property string amount: ""

    Item {
        width: parent.width
        implicitHeight: Math.max(glyph.height, texts.implicitHeight)
        height: implicitHeight

        VIcon {
            id: glyph
            anchors.left: parent.left
            anchors.verticalCenter: parent.verticalCenter
            name: "savings"
            size: 32
            color: Theme.colors.accentInk
        }
        Column {
            id: texts
            anchors.left: glyph.right
            anchors.leftMargin: Theme.spacing.gap16
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            spacing: Theme.spacing.gap4

            Text {
                width: parent.width
                text: ReferralTexts.earnedLabel
                font: Theme.text.bodyMedium.font
                color: Theme.colors.inkSecondary
                horizontalAlignment: Text.AlignLeft
            }
            Text {
                objectName: "referral.earned"
                width: parent.width
                text: root.amount
                font: Theme.text.displaySmall.font
                color: Theme.colors.accentInk
                horizontalAlignment: Text.AlignLeft
                textFormat: Text.PlainText
            }
        }
    }
}
