import QtQuick
import Pelmora.Kit
import Pelmora.Billing

// The wallet: a list page titled "کیف پول" over the asynchronous view of
// the wallet and its movements (four skeleton rows while nothing is
// there). Pull, F5, the refresh action and the retry fetch again.
VListPage {
    id: root
    objectName: "walletScreen"

    title: WalletTexts.title
    refresh: () => root.reload()

    readonly property LoadFollower follower: LoadFollower {
        status: WalletController.status
    }

    /// Fetches again; the promise settles when the fetch has ended.
    function reload() {
        WalletController.refresh();
        return root.follower.settled();
    }

    readonly property Connections reports: Connections {
        target: WalletController
        function onRedeemed(text: string) {
            Snacks.showDone(text);
        }
        function onFailed(message: string) {
            Snacks.showProblem(message);
        }
    }

    Component.onCompleted: WalletController.ensureLoaded()

    AsyncView {
        objectName: "wallet.view"
        value: root.follower.value
        retry: () => root.reload()
        loading: SkeletonList {
            count: 4
            blockHeight: 64
        }
        builder: Component {
            WalletContent {}
        }
    }
}
