import QtQuick
import Pelmora.Account
import Pelmora.Home
import Pelmora.Kit
import Pelmora.Navigation
import Pelmora.Notifications
import Pelmora.Tokens

// The home screen's first row: the wordmark at the start, then the bell
// (with a dot while something is unread) and the account disc at the end.
Item {
    id: root

    /// Unread notifications; 0 while the count is loading.
    readonly property int unread: UnreadCount.count !== undefined ? UnreadCount.count : 0
    readonly property var account: AccountHolder.account
    /// The first character of the display name, a whole grapheme; empty
    /// shows the person icon.
    readonly property string initial: {
        const name = root.account !== undefined ? root.account.displayName.trim() : "";
        return name.length === 0 ? "" : SignInFormat.initialOf(name);
    }

    implicitHeight: 48

    Row {
        anchors.verticalCenter: parent.verticalCenter
        anchors.left: parent.left
        spacing: Theme.spacing.gap12
        BrandMark {
            anchors.verticalCenter: parent.verticalCenter
            size: 38
        }
        Column {
            anchors.verticalCenter: parent.verticalCenter
            Text {
                text: HomeTexts.brandName
                font.family: Theme.text.titleMedium.font.family
                font.pixelSize: Theme.text.titleMedium.font.pixelSize
                font.weight: Font.Bold
                color: Theme.colors.ink
            }
            Text {
                text: HomeTexts.brandLine
                font: Theme.text.bodySmall.font
                color: Theme.colors.inkMuted
            }
        }
    }

    // The end of the row: the bell, then the account disc at the far end.
    Row {
        anchors.verticalCenter: parent.verticalCenter
        anchors.right: parent.right
        spacing: 0
        VPressable {
            objectName: "home.bell"
            width: 48
            height: 48
            semanticLabel: root.unread > 0
                           ? HomeTexts.notificationsUnread.arg(root.unread)
                           : HomeTexts.notifications
            action: function () {
                Router.push("/account/notifications");
            }
            Rectangle {
                anchors.centerIn: parent
                width: 40
                height: 40
                radius: 20
                color: Theme.colors.surface
                border.color: Theme.colors.hairline
                VIcon {
                    anchors.centerIn: parent
                    name: "notifications"
                    size: 22
                    color: Theme.colors.inkSecondary
                }
                Rectangle {
                    objectName: "home.bellDot"
                    visible: root.unread > 0
                    width: 9
                    height: 9
                    radius: 4.5
                    x: parent.width - width - 6
                    y: 6
                    color: Theme.colors.danger
                    border.color: Theme.colors.surface
                    border.width: 1.5
                }
            }
        }
        VPressable {
            objectName: "home.account"
            width: 48
            height: 48
            semanticLabel: HomeTexts.myAccount
            action: function () {
                Router.push("/account/profile");
            }
            Rectangle {
                anchors.centerIn: parent
                width: 40
                height: 40
                radius: 20
                color: Theme.colors.surface
                border.color: Theme.colors.hairline
                Text {
                    anchors.centerIn: parent
                    visible: root.initial !== ""
                    text: root.initial
                    font: Theme.text.titleSmall.font
                    color: Theme.colors.ink
                }
                VIcon {
                    anchors.centerIn: parent
                    visible: root.initial === ""
                    name: "person"
                    size: 22
                    color: Theme.colors.inkSecondary
                }
            }
        }
    }
}
