import QtQuick
import Pelmora.Kit
import Pelmora.Tokens

// The look of an on/off switch, 52 by 32: the track and its outline in the
// brand green when `checked`, else surfaceRaised with a hairline outline; the
// thumb (24 on, 16 off) at the end side when on. It only shows `checked`:
// whoever holds the value decides what a tap does.
Item {
    id: root

    property bool checked: false
    readonly property var style: Theme.controls.switchControl

    implicitWidth: 52
    implicitHeight: 32
    Accessible.ignored: true

    Rectangle {
        id: track
        anchors.fill: parent
        radius: height / 2
        color: root.checked ? root.style.trackOn : root.style.trackOff
        border.width: 2
        border.color: root.checked ? root.style.outlineOn : root.style.outlineOff
        Behavior on color { ColorAnimation { duration: Motion.of(Motion.small) } }
        Behavior on border.color { ColorAnimation { duration: Motion.of(Motion.small) } }
    }

    Rectangle {
        id: thumb
        objectName: "thumb"
        readonly property real diameter: root.checked ? 24 : 16
        width: diameter
        height: diameter
        radius: width / 2
        anchors.verticalCenter: parent.verticalCenter
        // Off at the start side, on at the end side (mirrored right to left).
        readonly property real startX: (root.height - diameter) / 2
        readonly property real endX: root.width - diameter - (root.height - diameter) / 2
        x: root.checked !== root.LayoutMirroring.enabled ? endX : startX
        Behavior on x {
            NumberAnimation {
                duration: Motion.of(Motion.small)
                easing.type: Easing.BezierSpline
                easing.bezierCurve: Motion.easeOutCubic
            }
        }
        color: root.checked ? root.style.thumbOn : root.style.thumbOff
        Behavior on width { NumberAnimation { duration: Motion.of(Motion.small) } }
        Behavior on height { NumberAnimation { duration: Motion.of(Motion.small) } }
        Behavior on color { ColorAnimation { duration: Motion.of(Motion.small) } }
    }
}
