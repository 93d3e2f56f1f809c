pragma ComponentBehavior: Bound
import QtQuick
import Pelmora.Kit
import Pelmora.Tokens
import Pelmora.Billing

// The loaded subscription tab, top to bottom: the status card, the section
// header (with the VAT note when prices leave it out), the period toggle
// and one card per plan for the period shown. Reads the controller's page
// itself, for `period` (undefined: the subscription's own), so the cards
// stay in place while the data changes.
Column {
    id: root

    /// Handed in by the asynchronous view; the page comes from the controller.
    required property var modelData
    /// The period chosen on the screen (a BillingPeriod value), or undefined.
    property var period
    /// An automatic-renewal change is in flight.
    property bool renewing: false

    /// The last page the controller gave: the content exists only while
    /// there is data, and keeps what it shows for the moment it is taken
    /// down.
    property var page: SubscriptionController.page(root.period)
    readonly property var plans: page.plans

    signal periodChosen(var period)
    signal autoRenewRequested(bool enabled)
    signal buyRequested(var planId, string periodWire)

    function follow() {
        const next = SubscriptionController.page(root.period);
        if (next !== undefined)
            root.page = next;
    }
    onPeriodChanged: follow()
    readonly property Connections updates: Connections {
        target: SubscriptionController
        function onStateChanged() {
            root.follow();
        }
    }

    spacing: Theme.spacing.gap12

    SubscriptionStatusCard {
        objectName: "subscription.status"
        width: root.width
        card: root.page.status
        renewing: root.renewing
        onAutoRenewRequested: enabled => root.autoRenewRequested(enabled)
    }

    Column {
        width: root.width
        spacing: 0

        VSection {
            objectName: "subscription.section"
            width: parent.width
            title: root.page.sectionTitle
            subtitle: root.page.vatNote
        }
        VSegmented {
            objectName: "subscription.period"
            width: parent.width
            selected: root.page.period
            segments: [
                { value: BillingPeriod.Monthly, label: BillingTexts.monthly },
                { value: BillingPeriod.Yearly, label: root.page.yearlyLabel }
            ]
            onActivated: value => root.periodChosen(value)
        }
    }

    Repeater {
        objectName: "subscription.plans"
        model: root.plans.length
        delegate: PlanOfferCard {
            id: offer
            required property int index
            readonly property var shown: root.plans[index]
            objectName: "subscription.plan." + (offer.shown !== undefined ? offer.shown.plan.id : "")
            width: root.width
            card: offer.shown !== undefined ? offer.shown : root.plans[0]
            onBuyRequested: root.buyRequested(offer.card.plan.id, root.page.periodWire)
        }
    }
}
