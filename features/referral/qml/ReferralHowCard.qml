import QtQuick
import Pelmora.Kit
import Pelmora.Tokens
import Pelmora.Referral

// How it works: the title, then three lines with their icons (the friend's
// gift, the first purchase and the reward, the refund period), and under
// them the warning about several accounts in small muted text.
VCard {
    id: root

    /// The line of the friend's gift, worded by the page.
    property string refereeLine: ""
    /// The line of the first purchase and the reward, worded by the page.
    property string purchaseLine: ""

    Column {
        width: parent.width
        spacing: Theme.spacing.gap12

        Text {
            width: parent.width
            text: ReferralTexts.howTitle
            font: Theme.text.titleMedium.font
            color: Theme.colors.ink
            horizontalAlignment: Text.AlignLeft
            Accessible.role: Accessible.Heading
            Accessible.name: text
        }
        ReferralHowLine {
            objectName: "referral.howReferee"
            width: parent.width
            icon: "person_add"
            text: root.refereeLine
        }
        ReferralHowLine {
            objectName: "referral.howPurchase"
            width: parent.width
            icon: "shopping_bag"
            text: root.purchaseLine
        }
        ReferralHowLine {
            objectName: "referral.howRefund"
            width: parent.width
            icon: "schedule"
            text: ReferralTexts.howRefund
        }
        Text {
            objectName: "referral.howWarning"
            width: parent.width
            text: ReferralTexts.howWarning
            font: Theme.text.labelSmall.font
            color: Theme.colors.inkMuted
            lineHeight: 1.4
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignLeft
        }
    }
}
