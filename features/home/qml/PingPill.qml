import QtQuick
import Pelmora.Connection
import Pelmora.Kit
import Pelmora.Tokens

// The resolver's latency as a pill: a bolt and whole milliseconds, coloured
// accent up to 100 ms, warning to 250 ms, danger above. Without a latency it
// takes no space. Showing, hiding and a move into another 10 ms step fade
// and resize over 200 ms.
Item {
    id: root

    /// The latency in microseconds, or undefined.
    property var latencyUs

    readonly property bool shown: typeof latencyUs === "number"
    readonly property color toneColor: {
        if (!shown)
            return Theme.colors.accentInk;
        switch (ConnectionFormat.latencyTone(latencyUs)) {
        case ConnectionFormat.Warning: return Theme.colors.warning;
        case ConnectionFormat.Danger: return Theme.colors.danger;
        default: return Theme.colors.accentInk;
        }
    }
    /// The text shown; it changes only with the 10 ms step, so that the
    /// pill does not flicker with every measurement.
    readonly property string text: own.text

    implicitWidth: shown ? pill.width : 0
    implicitHeight: shown ? pill.height + Theme.spacing.gap12 : 0
    height: implicitHeight
    opacity: shown ? 1 : 0
    clip: true

    Behavior on implicitHeight {
        NumberAnimation { duration: Motion.of(Motion.small); easing.type: Easing.OutCubic }
    }
    Behavior on opacity {
        NumberAnimation { duration: Motion.of(Motion.small) }
    }

    QtObject {
        id: own
        property string text: ""
        property int step: -1
    }
    function follow() {
        // Reads the value itself: `shown` may not have followed it yet.
        if (typeof latencyUs !== "number")
            return;
        const step = ConnectionFormat.latencyStep(latencyUs);
        if (step !== own.step) {
            own.step = step;
            if (own.text !== "")
                swap.restart();
        }
        own.text = ConnectionFormat.latencyText(latencyUs);
    }
    onLatencyUsChanged: follow()
    Component.onCompleted: follow()

    SequentialAnimation {
        id: swap
        NumberAnimation { target: pill; property: "opacity"; to: 0.4; duration: Motion.of(Motion.small) / 2 }
        NumberAnimation { target: pill; property: "opacity"; to: 1; duration: Motion.of(Motion.small) / 2 }
    }

    Rectangle {
        id: pill
        objectName: "home.pingPill"
        anchors.horizontalCenter: parent.horizontalCenter
        y: Theme.spacing.gap12
        width: row.implicitWidth + 20
        height: 28
        radius: height / 2
        color: Qt.alpha(root.toneColor, 0.10)
        border.color: Qt.alpha(root.toneColor, 0.28)
        border.width: 1
        Behavior on width {
            NumberAnimation { duration: Motion.of(Motion.small); easing.type: Easing.OutCubic }
        }
        Behavior on color {
            ColorAnimation { duration: Motion.of(Motion.small) }
        }
        Row {
            id: row
            anchors.centerIn: parent
            spacing: Theme.spacing.gap4
            VIcon {
                anchors.verticalCenter: parent.verticalCenter
                name: "bolt"
                size: 16
                color: root.toneColor
            }
            Text {
                objectName: "home.pingText"
                anchors.verticalCenter: parent.verticalCenter
                text: root.text
                font: Theme.text.labelLarge.font
                color: root.toneColor
            }
        }
    }
}
