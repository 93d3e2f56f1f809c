import QtQuick
import Pelmora.Billing

// Funding a payment: the top-up sheet, then (when it started a payment)
// the payment tracker until it closes. One flow at a time. The sheets open
// over the window of `host` (the screen).
//
//     readonly property TopupFlow funding: TopupFlow {
//         host: root
//         onFinished: (started, settled) => …
//     }
//     funding.fund({ preset: 12344, invoiceId: 7, title: "…", note: "…" })
//
// Every option may be left out: `preset` is rials (a number), `invoiceId`
// the invoice the top-up settles, `title` and `note` the sheet's texts.
// `finished` tells whether a payment was started (false: the sheet closed
// without one) and whether the tracker saw it settled. A flow whose owner
// is destroyed meanwhile reports nothing.
QtObject {
    id: root

    /// The item the sheets open over (the screen).
    property Item host: null

    /// A flow is open.
    property bool running: false
    /// The sheet on screen (for tests): the top-up sheet, then the tracker.
    property var sheet: null

    signal finished(bool started, bool settled)

    property Component topupSheet: Component {
        TopupSheetView {}
    }
    property Component trackerSheet: Component {
        PaymentTrackerView {}
    }

    function fund(options: var) {
        if (root.running)
            return;
        root.running = true;
        const topup = Payments.topup(options);
        const view = root.topupSheet.createObject(root.host, { topup: topup });
        root.sheet = view;
        view.done.connect(started => {
            view.destroy(1000);
            if (!started) {
                root.end(false, false);
                return;
            }
            const tracker = Payments.track(topup);
            const following = root.trackerSheet.createObject(root.host, { tracker: tracker });
            root.sheet = following;
            following.done.connect(settled => {
                following.destroy(1000);
                root.end(true, settled);
            });
            following.open();
        });
        view.open();
    }

    function end(started: bool, settled: bool) {
        root.sheet = null;
        root.running = false;
        root.finished(started, settled);
    }
}
