pragma ComponentBehavior: Bound
import QtQuick
import Pelmora.Connection
import Pelmora.Home
import Pelmora.Kit
import Pelmora.Tokens

// While connected: how long the connection has been up (redrawn every
// second, on the monotonic clock) and how many queries were answered
// (counting up to each new value).
Row {
    id: root

    /// The engine's state record.
    property var engine
    /// False stops the one-second clock (the statistics are not shown).
    property bool running: visible

    readonly property var connectedAtMs: engine.connectedAtMs
    property string uptime: ""

    spacing: Theme.spacing.gap12

    function tick() {
        uptime = ConnectionFormat.uptimeText(
            typeof connectedAtMs === "number" ? ConnectionFormat.monotonicNowMs() - connectedAtMs : 0);
    }
    onConnectedAtMsChanged: tick()
    Component.onCompleted: tick()

    Timer {
        interval: 1000
        repeat: true
        running: root.running
        triggeredOnStart: true
        onTriggered: root.tick()
    }

    component Tile: VCard {
        id: tile
        property string icon
        property string label
        default property alias value: slot.data
        width: (root.width - root.spacing) / 2
        padding: Theme.spacing.gap12
        Column {
            width: parent.width
            spacing: Theme.spacing.gap4
            Row {
                spacing: Theme.spacing.gap4
                VIcon {
                    anchors.verticalCenter: parent.verticalCenter
                    name: tile.icon
                    size: 16
                    color: Theme.colors.inkMuted
                }
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    text: tile.label
                    font: Theme.text.labelMedium.font
                    color: Theme.colors.inkSecondary
                }
            }
            Item {
                id: slot
                width: parent.width
                height: childrenRect.height
            }
        }
    }

    Tile {
        id: uptimeTile
        height: Math.max(uptimeTile.implicitHeight, answeredTile.implicitHeight)
        icon: "schedule"
        label: HomeTexts.statsUptime
        Text {
            objectName: "home.uptime"
            width: parent.width
            horizontalAlignment: Text.AlignLeft
            text: root.uptime
            font: Theme.text.headlineMedium.font
            color: Theme.colors.ink
        }
    }
    Tile {
        id: answeredTile
        height: uptimeTile.height
        icon: "search"
        label: HomeTexts.statsAnswered
        VCountUp {
            objectName: "home.answered"
            anchors.left: parent.left
            value: root.engine.queriesAnswered
            textStyle: Theme.text.headlineMedium
            color: Theme.colors.ink
        }
    }
}
