import QtQuick
import Pelmora.Kit
import Pelmora.Navigation
import Pelmora.Billing

// The account's invoices (/subscription/invoices): a list page titled
// "فاکتورها" over the asynchronous view of the list (four skeleton rows
// while nothing is there). Pull, F5, the refresh action and the retry
// buttons fetch the first page again; a further page that fails to come
// says why in a failure snack.
VListPage {
    id: root
    objectName: "invoicesScreen"

    title: InvoiceTexts.listTitle
    back: function () {
        Router.back();
    }
    refresh: () => root.reload()
    // Clear of the floating tab bar of the shell.
    bottomPadding: 96

    readonly property LoadFollower follower: LoadFollower {
        status: InvoicesController.status
    }

    /// Fetches the first page again; the promise settles when the fetch
    /// has ended.
    function reload() {
        InvoicesController.refresh();
        return root.follower.settled();
    }

    readonly property Connections failures: Connections {
        target: InvoicesController
        function onMoreFailed(message: string) {
            Snacks.showProblem(message);
        }
    }

    Component.onCompleted: InvoicesController.ensureLoaded()

    AsyncView {
        objectName: "invoices.view"
        value: root.follower.value
        retry: () => root.reload()
        loading: SkeletonList {
            count: 4
            blockHeight: 76
        }
        builder: Component {
            InvoicesContent {}
        }
    }
}
