import QtQuick
import Pelmora.Connection
import Pelmora.ConnectionVisuals
import Pelmora.Tokens

// The large connect button: a tap toggles the connection, in `off`,
// `failed` and `connected` only (between phases a tap does nothing). A
// press sinks the disc for 120 ms until the finger lifts. Screen readers
// see a toggle button, on exactly while connected.
Item {
    id: root

    /// The engine's phase (ConnectionPhase).
    property int phase: ConnectionPhase.Off
    /// Called on an accepted tap.
    property var toggle: null

    readonly property bool acts: ConnectionFormat.buttonActs(phase)
    implicitWidth: 208
    implicitHeight: 208

    Accessible.role: Accessible.Button
    Accessible.name: ConnectionFormat.buttonLabel(phase)
    Accessible.checkable: true
    Accessible.checked: phase === ConnectionPhase.Connected
    Accessible.onPressAction: root.activate()
    activeFocusOnTab: true
    Keys.onSpacePressed: root.activate()
    Keys.onReturnPressed: root.activate()

    function activate() {
        if (!acts || typeof toggle !== "function")
            return;
        toggle.call(null);
    }

    TapHandler {
        id: tap
        objectName: "connectButton.tap"
        onTapped: root.activate()
    }

    // The drawing sinks while pressed (120 ms) and rises on lift or cancel.
    ConnectDial {
        id: dial
        anchors.fill: parent
        phase: root.phase
        pressed: tap.pressed && root.acts
    }

    Rectangle {
        anchors.fill: parent
        anchors.margins: -4
        radius: width / 2
        color: "transparent"
        border.color: Theme.colors.accentInk
        border.width: 2
        visible: root.activeFocus
    }
}
