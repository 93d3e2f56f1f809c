import QtQuick
import Pelmora.Kit
import Pelmora.Logs

// The history of QueryLogsController as the kit's AsyncView reads it: an
// AsyncValue (`value`) that follows the controller's state through the
// value's own steps. With a view, its data is the LogsView, beside the
// failure of a reload or with a reload under way; without one, the failure
// or the loading placeholder. An AsyncValue never drops data it once had,
// so when the controller forgets its view (signing out) a fresh value
// takes the old one's place.
QtObject {
    id: root

    /// What to hand to AsyncView.value.
    property AsyncValue value: null

    readonly property Component fresh: Component {
        AsyncValue {}
    }

    readonly property Connections follower: Connections {
        target: QueryLogsController
        function onStateChanged() {
            root.follow();
        }
    }

    Component.onCompleted: follow()

    function follow() {
        const view = QueryLogsController.view;
        const shown = view !== undefined;
        const failed = QueryLogsController.failed;
        if (root.value === null || (root.value.hasData && !shown))
            root.value = root.fresh.createObject(root);
        const value = root.value;
        if (shown) {
            value.succeed(view);
            if (failed)
                value.fail(QueryLogsController.failureMessage);
            else if (QueryLogsController.loading)
                value.reload();
        } else if (failed) {
            value.fail(QueryLogsController.failureMessage);
        } else if (value.phase !== AsyncPhase.Loading) {
            value.reload();
        }
    }
}
