import QtQuick
import Pelmora.Kit
import Pelmora.Navigation
import Pelmora.Services

// The content-filter screen, over the services tab: a list page titled
// "فیلتر محتوا" with back, over the asynchronous view of the filters (five
// skeleton blocks 72 high while nothing is there). Pull, F5, the refresh
// action and retry reload it; a failed write shows the service's message.
VListPage {
    id: root
    objectName: "filtersScreen"

    title: ServicesTexts.filtersTitle
    back: () => Router.back()
    refresh: () => root.reload()

    readonly property var status: FiltersController.status
    readonly property LoadFollower follower: LoadFollower {
        status: root.status
    }

    /// Reloads the filters; the promise settles when the load has ended.
    function reload() {
        FiltersController.refresh();
        return root.follower.settled();
    }

    readonly property Connections failures: Connections {
        target: FiltersController
        function onWriteFailed(message: string) {
            Snacks.showProblem(message);
        }
    }

    Component.onCompleted: FiltersController.ensureLoaded()

    AsyncView {
        objectName: "filters.view"
        value: root.follower.value
        retry: () => root.reload()
        loading: SkeletonList {
            count: 5
            blockHeight: 72
        }
        builder: Component {
            FiltersContent {}
        }
    }
}
