import QtQuick
import Pelmora.Tokens
import Pelmora.Kit

// A loading placeholder block: full width, radius 20, its colour pulsing
// from `surface` to `surfaceRaised` over 1100 ms and back, repeating. With
// reduced motion it stops and shows plain `surface`; it starts again when
// motion comes back.
Rectangle {
    id: root

    /// How far the pulse is from `surface` (0) toward `surfaceRaised` (1).
    property real pulse: 0
    readonly property bool pulsing: cycle.running

    readonly property color from: Theme.colors.surface
    readonly property color to: Theme.colors.surfaceRaised

    implicitHeight: 76
    width: parent ? parent.width : implicitWidth
    radius: Theme.radii.card
    color: Qt.rgba(from.r + (to.r - from.r) * pulse, from.g + (to.g - from.g) * pulse,
                   from.b + (to.b - from.b) * pulse, from.a + (to.a - from.a) * pulse)
    Accessible.ignored: true

    SequentialAnimation {
        id: cycle
        running: root.visible && !Motion.still
        loops: Animation.Infinite
        NumberAnimation { target: root; property: "pulse"; from: 0; to: 1; duration: Motion.of(Motion.pulse) }
        NumberAnimation { target: root; property: "pulse"; from: 1; to: 0; duration: Motion.of(Motion.pulse) }
        onRunningChanged: if (!running) root.pulse = 0
    }
}
