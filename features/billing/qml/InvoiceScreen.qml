pragma ComponentBehavior: Bound
import QtQuick
import Pelmora.Kit
import Pelmora.Navigation
import Pelmora.Billing

// One invoice (/subscription/invoices/{id}): a list page titled "فاکتور"
// over the asynchronous view of its detail (three skeleton rows while
// nothing is there). Pull, F5 and the refresh action fetch the detail and
// the refund state again; the retry buttons the detail only.
//
// Paying: the pay button pays from the wallet; paid, the invoice, its
// refund state, the list, the wallet and the subscription are fetched
// again and a done snack says so. A wallet short of the total opens the
// top-up flow for the shortfall (rounded up to whole tomans), tied to
// this invoice; once it started a payment and has closed, everything is
// fetched again as after a payment, and nothing when it closed without
// one. The button stays busy, ignoring presses, until all that has ended.
//
// Refunds: the request button asks for a reason and sends it (an empty
// reason sends nothing); the withdraw button withdraws at once. Each says
// so in a snack; a failure shows the service's message.
VListPage {
    id: root
    objectName: "invoiceScreen"

    /// The invoice shown, from the location.
    property int invoiceId: 0
    /// The top-up flow for a shortfall is open.
    property bool funding: false

    readonly property InvoiceEntry entry: InvoiceDetails.of(root.invoiceId)
    readonly property bool paying: root.entry.paying || root.funding

    title: InvoiceTexts.title
    back: function () {
        Router.back();
    }
    refresh: () => root.reload()
    // Clear of the floating tab bar of the shell.
    bottomPadding: 96

    readonly property LoadFollower follower: LoadFollower {
        status: root.entry.status
    }

    /// Fetches the detail and the refund state again; the promise settles
    /// when the detail has come.
    function reload() {
        InvoiceDetails.invalidateDetail(root.invoiceId);
        InvoiceDetails.invalidateRefund(root.invoiceId);
        return root.follower.settled();
    }

    function pay() {
        if (!root.paying)
            InvoiceDetails.pay(root.invoiceId);
    }

    /// What a payment changes, beyond what InvoiceDetails fetches again.
    function reloadElsewhere() {
        WalletController.invalidate();
        SubscriptionController.invalidate();
    }

    function fund(presetIrr: double) {
        const page = root.entry.page;
        root.funding = true;
        topup.fund({
            preset: presetIrr,
            invoiceId: root.invoiceId,
            title: page !== undefined ? page.payLabel : "",
            note: InvoiceTexts.fundingNote
        });
    }

    readonly property Connections outcomes: Connections {
        target: root.entry
        function onPaid() {
            root.reloadElsewhere();
            Snacks.showDone(InvoiceTexts.paid);
        }
        function onFundingNeeded(presetIrr: double) {
            root.fund(presetIrr);
        }
        function onRefundRequested() {
            Snacks.showDone(InvoiceTexts.requested);
        }
        function onRefundWithdrawn() {
            Snacks.showNote(InvoiceTexts.withdrawn);
        }
        function onActionFailed(message: string) {
            Snacks.showProblem(message);
        }
    }

    readonly property TopupFlow topup: TopupFlow {
        host: root
        onFinished: (started, settled) => {
            root.funding = false;
            if (!started)
                return;
            InvoiceDetails.reloadAfterPayment(root.invoiceId);
            root.reloadElsewhere();
        }
    }

    readonly property RefundReasonDialog reasonDialog: RefundReasonDialog {
        onReasonGiven: reason => {
            if (reason !== "")
                InvoiceDetails.requestRefund(root.invoiceId, reason);
        }
    }

    Component.onCompleted: InvoiceDetails.ensure(root.invoiceId)

    AsyncView {
        objectName: "invoice.view"
        value: root.follower.value
        retry: () => InvoiceDetails.invalidateDetail(root.invoiceId)
        builder: Component {
            InvoiceContent {
                entry: root.entry
                paying: root.paying
                onPayRequested: root.pay()
                onRefundRequested: root.reasonDialog.ask()
                onWithdrawRequested: InvoiceDetails.withdrawRefund(root.invoiceId)
            }
        }
    }
}
