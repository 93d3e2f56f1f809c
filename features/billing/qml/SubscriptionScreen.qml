import QtQuick
import Pelmora.Kit
import Pelmora.Navigation
import Pelmora.Billing

// The subscription tab: a list page titled "اشتراک" with the wallet and
// invoices buttons, over the asynchronous view of the plans and the
// subscription.
VListPage {
    id: root
    objectName: "subscriptionScreen"

    title: BillingTexts.title
    refresh: () => root.reload()

    readonly property LoadFollower follower: LoadFollower {
        status: SubscriptionController.status
    }

    /// Fetches again; the promise settles when the fetch has ended.
    function reload() {
        SubscriptionController.refresh();
        return new Promise(resolve => {
            const settled = () => {
                if (SubscriptionController.status.loading)
                    return;
                SubscriptionController.stateChanged.disconnect(settled);
                resolve();
            };
            SubscriptionController.stateChanged.connect(settled);
            settled();
        });
    }

    Component.onCompleted: SubscriptionController.ensureLoaded()

    AsyncView {
        objectName: "subscription.view"
        value: root.follower.value
        retry: () => root.reload()
        builder: Component {
            Item {
                required property var modelData
                implicitHeight: 1
            }
        }
    }
}
