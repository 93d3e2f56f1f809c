import QtQuick
import Pelmora.Kit
import Pelmora.Tokens

// A service's on/off dot: 10 by 10 with a 1.6-px ring; on, filled and
// ringed in the brand green; off, empty and ringed in inkMuted at 70 %.
// Changes animate over 200 ms.
Rectangle {
    id: root

    property bool on: false

    readonly property color green: "#53FC18"

    width: 10
    height: 10
    radius: 5
    color: on ? green : "transparent"
    border.width: 1.6
    border.color: on ? green : Qt.rgba(Theme.colors.inkMuted.r, Theme.colors.inkMuted.g,
                                       Theme.colors.inkMuted.b, 0.7)
    Behavior on color { ColorAnimation { duration: Motion.of(200) } }
    Behavior on border.color { ColorAnimation { duration: Motion.of(200) } }
    Accessible.ignored: true
}
