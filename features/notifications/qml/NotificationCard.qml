import QtQuick
import Pelmora.Kit
import Pelmora.Tokens
import Pelmora.Notifications

// One notification: its type's icon, the title, the body and, when the
// time it was made is known, its age. An unread one is highlighted, with a
// bold title and the icon in accent ink, and a tap marks it read; a read
// one is plain and inert.
VCard {
    id: root

    /// The AppNotification shown.
    required property var notification
    readonly property bool unread: !notification.read
    readonly property string age: notification.createdAt !== undefined
                                  ? NotificationsFormat.age(notification.createdAt) : ""

    highlighted: unread
    raised: false
    action: unread ? () => NotificationsController.markRead(root.notification) : null
    semanticLabel: (unread ? NotificationsTexts.unread + "، " : "") + notification.title

    Row {
        width: parent.width
        spacing: Theme.spacing.gap12

        VIcon {
            id: icon
            objectName: "notificationCard.icon"
            name: NotificationsFormat.icon(root.notification.type)
            size: 22
            color: root.unread ? Theme.colors.accentInk : Theme.colors.inkMuted
        }

        Column {
            width: parent.width - icon.width - parent.spacing
            spacing: Theme.spacing.gap4

            Text {
                objectName: "notificationCard.title"
                width: parent.width
                visible: text !== ""
                text: root.notification.title
                font.family: Theme.text.titleSmall.family
                font.pixelSize: Theme.text.titleSmall.pixelSize * Theme.textScale
                font.weight: root.unread ? Font.Bold : Font.Medium
                color: Theme.colors.ink
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignLeft
            }
            Text {
                objectName: "notificationCard.body"
                width: parent.width
                visible: text !== ""
                text: root.notification.body
                font: Theme.text.bodyMedium.font
                color: Theme.colors.inkSecondary
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignLeft
            }
            Text {
                objectName: "notificationCard.age"
                width: parent.width
                visible: text !== ""
                text: root.age
                font: Theme.text.labelSmall.font
                color: Theme.colors.inkMuted
                horizontalAlignment: Text.AlignLeft
            }
        }
    }
}
