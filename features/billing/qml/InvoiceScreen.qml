import QtQuick
import Pelmora.Kit
import Pelmora.Billing

// Placeholder until the screen is built.
VListPage {
    objectName: "invoiceScreen"
    /// The invoice shown, from the location.
    property int invoiceId: 0
}
