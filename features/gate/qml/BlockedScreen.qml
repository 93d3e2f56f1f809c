import QtQuick
import Pelmora.Gate
import Pelmora.Tokens

// This client is blocked. No way out from here: the next return to the
// foreground asks again.
GateLayout {
    objectName: "blockedScreen"

    readonly property var gateStatus: GateController.status

    icon: "block"
    tint: Theme.colors.danger
    title: GateTexts.blockedTitle
    body: gateStatus !== undefined && gateStatus.blockReason !== undefined
          ? gateStatus.blockReason : GateTexts.blockedBody
    finePrint: GateTexts.blockedFinePrint
}
