import QtQuick
import Pelmora.Kit
import Pelmora.Notifications

// The list of NotificationsController as the kit's AsyncView reads it: an
// AsyncValue (`value`) that follows the controller's state through the
// value's own steps. With a list, its data is `rows` (the same model all
// along, which changes in place, so the view keeps its cards), beside the
// failure of a reload or with a reload under way; without one, the failure
// or the loading placeholder. An AsyncValue never drops data it once had,
// so when the controller forgets its list (signing out) a fresh value
// takes the old one's place.
QtObject {
    id: root

    /// What to hand to AsyncView.value.
    property AsyncValue value: null
    /// The notifications shown, as a model.
    readonly property NotificationsListModel rows: NotificationsListModel {
        source: NotificationsController
    }

    readonly property Component fresh: Component {
        AsyncValue {}
    }

    readonly property Connections follower: Connections {
        target: NotificationsController
        function onStateChanged() {
            root.follow();
        }
    }

    Component.onCompleted: follow()

    function follow() {
        const listed = NotificationsController.items !== undefined;
        const failed = NotificationsController.failed;
        if (root.value === null || (root.value.hasData && !listed))
            root.value = root.fresh.createObject(root);
        const value = root.value;
        if (listed) {
            value.succeed(root.rows);
            if (failed)
                value.fail(NotificationsController.failureMessage);
            else if (NotificationsController.loading)
                value.reload();
        } else if (failed) {
            value.fail(NotificationsController.failureMessage);
        } else if (value.phase !== AsyncPhase.Loading) {
            value.reload();
        }
    }
}
