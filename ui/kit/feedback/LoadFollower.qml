import QtQuick
import Pelmora.Kit

// The AsyncValue an AsyncView reads, following a controller's LoadStatus
// (`status`: loaded, loading, failed, failureMessage). Its data is `true`
// while the controller holds data, so the view keeps its content item and
// the content reads the controller itself; the failure of a reload shows
// beside it. An AsyncValue never drops data it once had, so when the
// controller forgets its data (signing out) a fresh value takes the old
// one's place.
QtObject {
    id: root

    /// The controller's LoadStatus (undefined reads as nothing loaded).
    property var status
    /// What to hand to AsyncView.value.
    property AsyncValue value: null

    readonly property Component fresh: Component {
        AsyncValue {}
    }

    /// A promise that settles once no load runs (at once when none does):
    /// what a screen's refresh hands back to VRefresh after asking its
    /// controller for a new fetch.
    function settled(): var {
        return new Promise(resolve => {
            const check = () => {
                const status = root.status;
                if (status !== undefined && status !== null && status.loading)
                    return;
                root.statusChanged.disconnect(check);
                resolve();
            };
            root.statusChanged.connect(check);
            check();
        });
    }

    onStatusChanged: follow()
    Component.onCompleted: follow()

    function follow() {
        const status = root.status;
        const loaded = status !== undefined && status !== null && status.loaded;
        const failed = status !== undefined && status !== null && status.failed;
        const loading = status !== undefined && status !== null && status.loading;
        if (root.value === null || (root.value.hasData && !loaded))
            root.value = root.fresh.createObject(root);
        const value = root.value;
        if (loaded) {
            value.succeed(true);
            if (failed)
                value.fail(status.failureMessage);
            else if (loading)
                value.reload();
        } else if (failed) {
            value.fail(status.failureMessage);
        } else if (value.phase !== AsyncPhase.Loading) {
            value.reload();
        }
    }
}
