import QtQuick
import Pelmora.Kit
import Pelmora.Notifications

// The account's notifications: a list page titled "اعلان‌ها" whose pull,
// refresh action and keys reload the list, with "همه خوانده شد" before the
// refresh action while any is unread. The list loads when the screen is
// first shown; the asynchronous view shows the placeholder, the failure
// with retry, the empty view, or one card per notification in order.
VListPage {
    id: root
    objectName: "notificationsScreen"

    title: NotificationsTexts.title
    refresh: () => root.reload()

    readonly property NotificationsListValue listValue: NotificationsListValue {}

    /// Reloads the list; the promise settles when the load has ended.
    function reload() {
        NotificationsController.refresh();
        return new Promise(resolve => {
            const settled = () => {
                if (NotificationsController.loading)
                    return;
                NotificationsController.stateChanged.disconnect(settled);
                resolve();
            };
            NotificationsController.stateChanged.connect(settled);
            settled();
        });
    }

    readonly property Connections failures: Connections {
        target: NotificationsController
        function onMarkAllReadFailed(message: string) {
            Snacks.showProblem(message);
        }
    }

    Component.onCompleted: NotificationsController.ensureLoaded()

    actions: [
        VButton {
            objectName: "notifications.markAllRead"
            visible: NotificationsController.anyUnread
            variant: VButtonVariant.Text
            expand: false
            label: NotificationsTexts.markAllRead
            busy: NotificationsController.markingAllRead
            action: () => NotificationsController.markAllRead()
        }
    ]

    AsyncView {
        objectName: "notifications.list"
        value: root.listValue.value
        retry: () => root.reload()
        builder: Component {
            NotificationsList {}
        }
    }
}
