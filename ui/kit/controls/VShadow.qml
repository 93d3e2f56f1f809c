pragma ComponentBehavior: Bound

import QtQuick
import Pelmora.Tokens

// A soft drop shadow behind a rounded rectangle of the parent's size: the
// shadow's colour, offset and blur (`shadow`, one of Theme's shadows) drawn
// as rings that fade out over the blur distance. Meant to sit under an
// opaque surface, which hides the part inside it.
Item {
    id: root

    property var shadow: Theme.restingShadow
    property real radius: Theme.radii.card
    /// Rings per shadow; more is smoother and costs more.
    readonly property int rings: 8

    x: shadow.offsetX
    y: shadow.offsetY
    Accessible.ignored: true

    Repeater {
        model: root.rings
        Rectangle {
            required property int index
            // Outermost first; each ring is a step of the blur further out.
            readonly property real spread: root.shadow.blur / 2 * (root.rings - index) / root.rings
            x: -spread
            y: -spread
            width: root.width + 2 * spread
            height: root.height + 2 * spread
            radius: root.radius + spread
            color: Qt.rgba(root.shadow.color.r, root.shadow.color.g, root.shadow.color.b,
                           root.shadow.color.a * 2 / root.rings)
        }
    }
}
