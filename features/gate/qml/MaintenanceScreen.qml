import QtQuick
import Pelmora.Gate
import Pelmora.Kit
import Pelmora.Tokens

// The service is under maintenance. The user may ask again; when the
// maintenance is over the router has already moved on, otherwise a short
// note says so.
GateLayout {
    id: root
    objectName: "maintenanceScreen"

    readonly property var gateStatus: GateController.status
    property bool asked: false

    icon: "build_circle"
    tint: Theme.colors.warning
    title: GateTexts.maintenanceTitle
    body: gateStatus !== undefined && gateStatus.maintenanceMessage !== undefined
          ? gateStatus.maintenanceMessage : GateTexts.maintenanceBody
    message: asked && !GateController.checking ? GateTexts.notOverYet : undefined
    button: VButton {
        objectName: "maintenance.checkAgain"
        icon: "refresh"
        label: GateTexts.checkAgain
        busy: GateController.checking
        action: function () {
            root.asked = true;
            GateController.recheck();
        }
    }
}
