import QtQuick
import Pelmora.Kit
import Pelmora.Billing

// Placeholder until the screen is built.
VListPage {
    objectName: "walletScreen"
}
