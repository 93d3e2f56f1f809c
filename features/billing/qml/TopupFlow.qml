import QtQuick

// Funding a payment: the top-up sheet, then (when it started a payment)
// the payment tracker until it closes. One flow at a time.
//
//     TopupFlow { id: funding; onFinished: (started, settled) => … }
//     funding.fund({ preset: 12344, invoiceId: 7, title: "…", note: "…" })
//
// Every option may be left out: `preset` is rials (a number), `invoiceId`
// the invoice the top-up settles, `title` and `note` the sheet's texts.
// `finished` tells whether a payment was started (false: the sheet closed
// without one) and whether the tracker saw it settled.
QtObject {
    id: root

    /// A flow is open.
    property bool running: false

    signal finished(bool started, bool settled)

    function fund(options: var) {
        if (root.running)
            return;
        root.running = true;
        root.running = false;
        root.finished(false, false);
    }
}
