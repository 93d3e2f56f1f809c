pragma ComponentBehavior: Bound
import QtQuick
import Pelmora.Kit
import Pelmora.Navigation
import Pelmora.Billing

// The subscription tab: a list page titled "اشتراک" with the wallet and
// invoices buttons, over the asynchronous view of the plans and the
// subscription (three skeleton rows while nothing is there). Pull, F5,
// the refresh action and the retry buttons fetch again. The screen keeps
// the period chosen with the toggle for as long as it lives, and the busy
// mark of an automatic-renewal change: the switch shows only what the
// service holds after the change, and a refused change says so.
VListPage {
    id: root
    objectName: "subscriptionScreen"

    title: BillingTexts.title
    refresh: () => root.reload()

    /// The period chosen with the toggle (a BillingPeriod value);
    /// undefined until one is chosen: the subscription's own.
    property var period: undefined
    /// An automatic-renewal change is in flight.
    property bool renewing: false

    readonly property LoadFollower follower: LoadFollower {
        status: SubscriptionController.status
    }

    /// Fetches again; the promise settles when the fetch has ended.
    function reload() {
        SubscriptionController.refresh();
        return root.follower.settled();
    }

    /// Asks the service for automatic renewal `enabled`; one change at a time.
    function setAutoRenew(enabled) {
        if (root.renewing)
            return;
        root.renewing = true;
        SubscriptionController.setAutoRenew(enabled);
    }

    function checkout(planId, periodWire) {
        Router.push("/subscription/checkout?plan=" + planId + "&period=" + periodWire);
    }

    readonly property Connections renewals: Connections {
        target: SubscriptionController
        function onAutoRenewSettled(requested: bool, confirmed: bool, failure: string) {
            root.renewing = false;
            if (failure !== "")
                Snacks.showProblem(failure);
            else if (confirmed !== requested)
                Snacks.showNote(BillingTexts.autoRenewUnavailable);
        }
        // Without data (signed out) no change is awaited any more.
        function onStateChanged() {
            if (!SubscriptionController.status.loaded)
                root.renewing = false;
        }
    }

    Component.onCompleted: SubscriptionController.ensureLoaded()

    actions: [
        VIconButton {
            objectName: "subscription.walletAction"
            anchors.verticalCenter: parent ? parent.verticalCenter : undefined
            icon: "account_balance_wallet"
            tooltip: BillingTexts.wallet
            action: () => Router.push("/subscription/wallet")
        },
        VIconButton {
            objectName: "subscription.invoicesAction"
            anchors.verticalCenter: parent ? parent.verticalCenter : undefined
            icon: "receipt_long"
            tooltip: BillingTexts.invoices
            action: () => Router.push("/subscription/invoices")
        }
    ]

    AsyncView {
        objectName: "subscription.view"
        value: root.follower.value
        retry: () => root.reload()
        builder: Component {
            SubscriptionContent {
                period: root.period
                renewing: root.renewing
                onPeriodChosen: chosen => root.period = chosen
                onAutoRenewRequested: enabled => root.setAutoRenew(enabled)
                onBuyRequested: (planId, periodWire) => root.checkout(planId, periodWire)
            }
        }
    }
}
