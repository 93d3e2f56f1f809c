import QtQuick
import Pelmora.Connection
import Pelmora.Kit
import Pelmora.Tokens

// A captive portal under the connection (a hotel's, café's or train's
// sign-in page): what it means and the user's choice. Offered: the
// explanation and the button that opens the page through the network's
// own DNS. Open: the time left, ticking every second, and the way back to
// encrypted DNS. Without the network's DNS servers: only the advice.
// Nothing shows and nothing takes height otherwise.
Column {
    id: root

    /// The engine's state record.
    property var engine

    readonly property int step: engine.portal
    readonly property bool open: step === PortalStep.Open
    readonly property var endsAtMs: engine.portalEndsAtMs
    property string openText: ""

    visible: step !== PortalStep.None
    spacing: Theme.spacing.gap8

    function tick() {
        openText = typeof endsAtMs === "number"
                 ? ConnectionFormat.portalOpenText(endsAtMs - ConnectionFormat.monotonicNowMs())
                 : "";
    }
    onEndsAtMsChanged: tick()
    Component.onCompleted: tick()

    Timer {
        interval: 1000
        repeat: true
        running: root.open
        triggeredOnStart: true
        onTriggered: root.tick()
    }

    InlineMessage {
        objectName: "home.portal.message"
        width: root.width
        tone: root.step === PortalStep.Open ? MessageTone.Warning : MessageTone.Info
        message: root.step === PortalStep.Offered ? ConnectionFormat.portalOffer()
               : root.step === PortalStep.Open ? root.openText
               : root.step === PortalStep.Unavailable ? ConnectionFormat.portalNoServers()
               : undefined
    }
    VButton {
        objectName: "home.portal.open"
        visible: root.step === PortalStep.Offered
        width: root.width
        label: ConnectionFormat.portalOpen()
        icon: "open_in_new"
        action: () => ConnectionController.openPortal()
    }
    VButton {
        objectName: "home.portal.close"
        visible: root.open
        width: root.width
        variant: VButtonVariant.Outlined
        label: ConnectionFormat.portalClose()
        icon: "lock"
        action: () => ConnectionController.closePortal()
    }
}
