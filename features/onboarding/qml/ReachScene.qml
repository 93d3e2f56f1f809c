pragma ComponentBehavior: Bound

import QtQuick
import Pelmora.Onboarding
import Pelmora.Kit
import Pelmora.Tokens
import "scene_curves.js" as Curves

// The `reach` scene, 200 × 200: three rings spread from a 78-pixel disc
// (surface, accent-ink border at 32 %, 1.4 wide) holding a 36-pixel bolt.
// Ring k has the phase p = ease-out(frac(k / 3 + t)): its radius runs from
// 42 to half the shorter side, its stroke from 1.6 to 0.9, and its accent
// ink fades from 42 % to nothing.
Item {
    id: root

    /// The scene clock, 0…1.
    property real t: 0.18

    implicitWidth: 200
    implicitHeight: 200
    width: implicitWidth
    height: implicitHeight
    Accessible.ignored: true

    Repeater {
        model: 3

        Rectangle {
            required property int index
            readonly property real phase: Curves.bezier(Motion.easeOut, Curves.frac(index / 3 + root.t))
            readonly property real ringRadius: 42 + phase * (Math.min(root.width, root.height) / 2 - 42)

            objectName: "ring" + index
            anchors.centerIn: parent
            width: 2 * ringRadius
            height: 2 * ringRadius
            radius: ringRadius
            color: "transparent"
            border.width: 1.6 - 0.7 * phase
            border.color: Theme.colors.accentInk
            opacity: 0.42 * (1 - phase)
        }
    }

    Rectangle {
        anchors.centerIn: parent
        width: 78
        height: 78
        radius: 39
        color: Theme.colors.surface
        border.width: 1.4
        border.color: Qt.rgba(Theme.colors.accentInk.r, Theme.colors.accentInk.g,
                              Theme.colors.accentInk.b, 0.32)

        VIcon {
            anchors.centerIn: parent
            name: "bolt"
            size: 36
            color: Theme.colors.accentInk
        }
    }
}
