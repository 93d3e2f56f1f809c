import QtQuick
import Pelmora.Account
import Pelmora.Kit
import Pelmora.Navigation
import Pelmora.Notifications
import Pelmora.Tokens

// The account tab: who is signed in, the notifications, and the way out.
VListPage {
    id: root

    readonly property var account: AccountHolder.account

    title: AccountTexts.accountTitle
    refresh: function () {
        AccountHolder.reload();
        UnreadCount.refresh();
    }
    bottomPadding: 96
    Component.onCompleted: AccountHolder.ensureLoaded()

    VCard {
        objectName: "account.identity"
        Column {
            width: parent.width
            spacing: Theme.spacing.gap4
            Text {
                width: parent.width
                text: root.account !== undefined ? root.account.displayName : ""
                font: Theme.text.titleMedium.font
                color: Theme.colors.ink
                horizontalAlignment: Text.AlignLeft
            }
            Text {
                width: parent.width
                text: root.account !== undefined ? SignInFormat.displayMobile(root.account.phone) : ""
                font: Theme.text.bodySmall.font
                color: Theme.colors.inkSecondary
                horizontalAlignment: Text.AlignLeft
            }
        }
    }

    VCard {
        objectName: "account.notifications"
        semanticLabel: NotificationsTexts.title
        action: function () {
            Router.push("/account/notifications");
        }
        Row {
            width: parent.width
            spacing: Theme.spacing.gap12
            VIcon {
                anchors.verticalCenter: parent.verticalCenter
                name: "notifications"
                size: 20
                color: Theme.colors.inkSecondary
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width - 20 - chip.width - chevron.width - 3 * parent.spacing
                text: NotificationsTexts.title
                font: Theme.text.titleSmall.font
                color: Theme.colors.ink
                horizontalAlignment: Text.AlignLeft
            }
            VChip {
                id: chip
                anchors.verticalCenter: parent.verticalCenter
                visible: UnreadCount.badgeText !== ""
                width: visible ? implicitWidth : 0
                label: UnreadCount.badgeText
                color: Theme.colors.danger
            }
            VChevron {
                id: chevron
                anchors.verticalCenter: parent.verticalCenter
            }
        }
    }

    VCard {
        objectName: "account.signOut"
        action: SignOutController.busy ? null : function () {
            SignOutController.signOut();
        }
        Row {
            width: parent.width
            spacing: Theme.spacing.gap12
            Item {
                width: 20
                height: 20
                VIcon {
                    anchors.centerIn: parent
                    visible: !SignOutController.busy
                    name: "logout"
                    size: 20
                    color: Theme.colors.danger
                }
                VSpinner {
                    anchors.centerIn: parent
                    visible: SignOutController.busy
                    size: 18
                    color: Theme.colors.danger
                }
            }
            Text {
                text: AccountTexts.signOut
                font: Theme.text.titleSmall.font
                color: Theme.colors.danger
            }
        }
    }
}
