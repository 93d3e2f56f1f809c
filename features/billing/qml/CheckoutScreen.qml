pragma ComponentBehavior: Bound
import QtQuick
import Pelmora.Kit
import Pelmora.Navigation
import Pelmora.Billing

// The checkout of one plan for one period: a list page titled "تکمیل خرید",
// without entrance animation, over the asynchronous view of the target's
// quote (two skeleton rows while nothing is there). Pull, F5, the refresh
// action and the retry fetch the quote again.
//
// The pay button buys with the code in force (the last applied, not what
// the field holds now). A paid purchase shows the celebration, then the
// subscription tab takes this page's place; a short wallet opens the
// top-up for exactly the missing amount, tied to the new invoice, and when
// that payment settled and the invoice reads paid, the celebration; a
// failure shows the service's message. The screen acts only on the
// purchase it started, and not at all once it is closed.
VListPage {
    id: root
    objectName: "checkoutScreen"

    /// The plan bought, from the location's `plan`.
    property int planId: 0
    /// The period bought: yearly when the location's `period` is "yearly".
    property bool yearly: false

    /// The target's controller, kept for the run; null once signed out.
    readonly property CheckoutController controller: CheckoutControllers.controller(root.planId,
                                                                                    root.yearly)
    /// The discount field's text, kept while the quote reloads.
    property string codeText: ""
    /// The ticket of the purchase (or the check after funding) this screen
    /// waits for; 0 for none.
    property int ticket: 0
    /// The invoice the open top-up funds.
    property real fundedInvoice: 0
    /// A purchase runs (this screen's or another's), or its funding is open.
    readonly property bool paying: root.ticket !== 0 || funding.running
                                   || (root.controller !== null && root.controller.purchasing)

    title: CheckoutTexts.title
    animate: false
    refresh: () => root.reload()

    readonly property LoadFollower follower: LoadFollower {
        status: root.controller !== null ? root.controller.status : undefined
    }

    /// Fetches again; the promise settles when the fetch has ended.
    function reload() {
        const controller = root.controller;
        if (controller === null)
            return Promise.resolve();
        controller.refresh();
        return root.follower.settled();
    }

    function applyCode() {
        if (root.controller !== null)
            root.controller.apply(root.codeText);
    }

    function pay() {
        if (root.paying || root.controller === null)
            return;
        root.ticket = root.controller.pay();
    }

    function ended(ticket: int, ending: var) {
        if (ticket === 0 || ticket !== root.ticket)
            return;
        root.ticket = 0;
        switch (ending.kind) {
        case CheckoutEndingKind.Paid:
            celebration.celebrate(ending.celebrationText);
            break;
        case CheckoutEndingKind.NeedsPayment:
            root.fundedInvoice = ending.invoiceId;
            funding.fund({
                preset: ending.fundingPresetIrr,
                invoiceId: ending.invoiceId,
                title: ending.fundingTitle,
                note: ending.fundingNote
            });
            break;
        case CheckoutEndingKind.Failed:
            Snacks.showProblem(ending.failure);
            break;
        }
    }

    function funded(started: bool, settled: bool) {
        WalletController.invalidate();
        // Only an invoice the service confirms paid is celebrated.
        if (started && settled && root.controller !== null)
            root.ticket = root.controller.confirmFunded(root.fundedInvoice);
    }

    readonly property Connections endings: Connections {
        target: root.controller
        function onPurchaseEnded(ticket: int, ending: var) {
            root.ended(ticket, ending);
        }
    }

    // Made in a file without bound components: the view's Loader makes it.
    readonly property CheckoutPlaceholder placeholder: CheckoutPlaceholder {}

    readonly property TopupFlow funding: TopupFlow {
        host: root
        onFinished: (started, settled) => root.funded(started, settled)
    }

    Component.onCompleted: {
        if (root.controller !== null) {
            root.codeText = root.controller.codeInForce;
            root.controller.ensureLoaded();
        }
    }

    AsyncView {
        objectName: "checkout.view"
        value: root.follower.value
        retry: () => root.reload()
        loading: root.placeholder.rows
        builder: Component {
            CheckoutContent {
                controller: root.controller
                codeText: root.codeText
                paying: root.paying
                onCodeEdited: text => root.codeText = text
                onApplyRequested: root.applyCode()
                onPayRequested: root.pay()
            }
        }
    }

    CheckoutCelebration {
        id: celebration
        onFinished: Router.go("/subscription")
    }
}
