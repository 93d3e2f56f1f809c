pragma ComponentBehavior: Bound
import QtQuick
import Pelmora.Kit
import Pelmora.Tokens
import Pelmora.Referral

// The loaded overview. With the programme off: only the empty view with a
// gift. Otherwise, top to bottom: the code card, how it works, the
// earnings card (only once something was earned), the section of the
// invitees with their number, and the invitees (or the empty view). Reads
// the controller's page itself, so the content stays in place while a new
// fetch replaces the overview.
Column {
    id: root
    objectName: "referral.content"

    /// Handed in by the asynchronous view; the page comes from the controller.
    required property var modelData

    /// The last page the controller gave: the content exists only while
    /// there is data, and keeps what it shows for the moment it is taken
    /// down.
    property var page: ReferralController.page
    readonly property var rows: page.rows

    readonly property Connections updates: Connections {
        target: ReferralController
        function onStateChanged() {
            const next = ReferralController.page;
            if (next !== undefined)
                root.page = next;
        }
    }

    spacing: Theme.spacing.gap12

    EmptyView {
        objectName: "referral.off"
        visible: !root.page.enabled
        width: root.width
        iconName: "redeem"
        title: ReferralTexts.offTitle
        message: ReferralTexts.offMessage
    }

    ReferralCodeCard {
        objectName: "referral.codeCard"
        visible: root.page.enabled
        width: root.width
        code: root.page.code
    }

    ReferralHowCard {
        objectName: "referral.howCard"
        visible: root.page.enabled
        width: root.width
        refereeLine: root.page.refereeLine
        purchaseLine: root.page.purchaseLine
    }

    ReferralEarningsCard {
        objectName: "referral.earnings"
        visible: root.page.enabled && root.page.showsEarnings
        width: root.width
        amount: root.page.earned
    }

    VSection {
        objectName: "referral.invitedSection"
        visible: root.page.enabled
        width: root.width
        title: ReferralTexts.invitedTitle
        trailing: VChip {
            objectName: "referral.invitedCount"
            label: root.page.inviteeCount
            color: Theme.colors.accentInk
        }
    }

    EmptyView {
        objectName: "referral.empty"
        visible: root.page.enabled && !root.page.hasInvitees
        width: root.width
        iconName: "person_add"
        title: ReferralTexts.emptyTitle
        message: ReferralTexts.emptyMessage
    }

    Repeater {
        objectName: "referral.rows"
        model: root.page.enabled ? root.rows.length : 0
        delegate: ReferralInviteeCard {
            id: card
            required property int index
            readonly property var shown: root.rows[index]
            objectName: "referral.row." + index
            width: root.width
            row: card.shown !== undefined ? card.shown : root.rows[0]
        }
    }
}
