import QtQuick
import Pelmora.Kit
import Pelmora.Billing

// Placeholder until the screen is built.
VListPage {
    objectName: "checkoutScreen"
    /// The plan bought, from the location's `plan`.
    property int planId: 0
    /// The period bought: yearly when the location's `period` is "yearly".
    property bool yearly: false
}
