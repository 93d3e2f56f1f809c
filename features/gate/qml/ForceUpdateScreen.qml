import QtQuick
import Pelmora.Gate
import Pelmora.Kit
import Pelmora.Tokens

// This version may no longer be used. Builds that fetch their own update
// offer the download (in the browser); a store's build points to the store.
GateLayout {
    id: root
    objectName: "forceUpdateScreen"

    readonly property var gateStatus: GateController.status
    readonly property bool hasStatus: gateStatus !== undefined

    icon: "system_update"
    tint: Theme.colors.accentInk
    title: GateTexts.updateTitle
    body: hasStatus && gateStatus.latestVersion !== undefined
          ? GateTexts.updateBodyWithVersion.arg(KitFormat.persianDigits(gateStatus.latestVersion)) : GateTexts.updateBody
    finePrint: GateController.offersDownload
               ? (hasStatus && gateStatus.changelog !== undefined ? gateStatus.changelog : "")
               : GateTexts.updateFromStore
    button: VButton {
        objectName: "update.download"
        visible: GateController.offersDownload
        icon: "download"
        label: GateTexts.download
        action: function () {
            GateController.openDownload();
        }
    }
}
