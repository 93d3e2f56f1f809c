pragma ComponentBehavior: Bound
import QtQuick
import Pelmora.Kit
import Pelmora.Tokens
import Pelmora.Notifications

// The loaded list: the empty view when there is no notification, else one
// card per notification in the service's order.
Column {
    id: root

    /// The notifications (a NotificationsListModel), as AsyncView hands them.
    required property var modelData

    spacing: Theme.spacing.gap12

    EmptyView {
        objectName: "notifications.empty"
        width: root.width
        visible: root.modelData.count === 0
        iconName: "notifications_none"
        title: NotificationsTexts.emptyTitle
        message: NotificationsTexts.emptyMessage
    }
    Repeater {
        model: root.modelData
        delegate: NotificationCard {
            objectName: "notificationCard"
            width: root.width
        }
    }
}
