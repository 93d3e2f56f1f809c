import QtQuick
import Pelmora.Kit
import Pelmora.Navigation
import Pelmora.Services

// The services tab: a list page titled "سرویس‌ها" with the content-filter
// action, over the asynchronous view of the profile (six skeleton blocks
// while nothing is there). Pull, F5, the refresh action and the retry
// buttons reload it. A tile's tap switches its service (or opens the
// premium notice); the route chip opens the node picker, or says that the
// plan does not allow choosing. A failed write shows the service's message.
VListPage {
    id: root
    objectName: "servicesScreen"

    title: ServicesTexts.title
    refresh: () => root.reload()

    readonly property var status: ServicesController.status
    readonly property LoadFollower follower: LoadFollower {
        status: root.status
    }

    /// Reloads the profile; the promise settles when the load has ended.
    function reload() {
        ServicesController.refresh();
        return root.follower.settled();
    }

    function openRoute(tile) {
        const page = ServicesController.page;
        if (page === undefined)
            return;
        if (page.nodeLockText !== "") {
            Snacks.showNote(page.nodeLockText);
            return;
        }
        picker.serviceId = tile.service.id;
        picker.pick(tile, page.nodeGroups);
    }

    function openPremium(tile) {
        const page = ServicesController.page;
        premium.show(tile, page === undefined ? "" : page.premiumDetail);
    }

    readonly property Connections failures: Connections {
        target: ServicesController
        function onWriteFailed(message: string) {
            Snacks.showProblem(message);
        }
    }

    readonly property NodePickerSheet picker: NodePickerSheet {
        property var serviceId
        objectName: "services.nodePicker"
        onChosen: nodeId => ServicesController.setNode(serviceId, nodeId)
    }
    readonly property PremiumSheet premium: PremiumSheet {
        objectName: "services.premiumSheet"
    }

    Component.onCompleted: ServicesController.ensureLoaded()

    actions: [
        VIconButton {
            objectName: "services.filtersAction"
            anchors.verticalCenter: parent ? parent.verticalCenter : undefined
            icon: "filter_alt"
            tooltip: ServicesTexts.filtersAction
            action: () => Router.push("/services/filters")
        }
    ]

    AsyncView {
        objectName: "services.view"
        value: root.follower.value
        retry: () => root.reload()
        loading: SkeletonList {
            count: 6
            blockHeight: 64
        }
        builder: Component {
            ServicesContent {
                onPremiumRequested: tile => root.openPremium(tile)
                onRouteRequested: tile => root.openRoute(tile)
            }
        }
    }
}
