import QtQuick
import Pelmora.Tokens
import Pelmora.Kit

// A message panel inside a form or card, 12 below the element above it.
// Without a message it takes no height; appearing and disappearing animate
// the height over 200 ms (ease-in-out, emphasized), anchored at the top.
// Screen readers announce the text when it changes.
Item {
    id: root

    /// The text; undefined or empty shows nothing.
    property var message
    property int tone: MessageTone.Info

    readonly property bool shown: typeof message === "string" && message.length > 0
    readonly property color toneColor: tone === MessageTone.Error ? Theme.colors.danger
                                     : tone === MessageTone.Warning ? Theme.colors.warning
                                     : Theme.colors.info
    readonly property string toneIcon: tone === MessageTone.Error ? "error"
                                     : tone === MessageTone.Warning ? "warning" : "info"

    implicitHeight: shown ? panel.height + Theme.spacing.gap12 : 0
    height: implicitHeight
    clip: true

    Behavior on height {
        enabled: !Motion.still
        NumberAnimation {
            duration: Motion.of(Motion.small)
            easing.type: Easing.BezierSpline
            easing.bezierCurve: Motion.emphasized
        }
    }

    // The last message stays drawn while the panel closes.
    QtObject {
        id: own
        property string lastText: ""
    }
    function keep() {
        if (typeof message === "string" && message.length > 0)
            own.lastText = message;
    }
    onMessageChanged: keep()
    Component.onCompleted: keep()

    Rectangle {
        id: panel
        y: Theme.spacing.gap12
        width: root.width
        height: row.implicitHeight + 2 * Theme.spacing.gap12
        radius: Theme.radii.tile
        color: Qt.rgba(root.toneColor.r, root.toneColor.g, root.toneColor.b, 0.10)
        border.width: 1
        border.color: Qt.rgba(root.toneColor.r, root.toneColor.g, root.toneColor.b, 0.30)
        Accessible.role: Accessible.AlertMessage
        Accessible.name: root.shown ? own.lastText : ""

        Row {
            id: row
            x: Theme.spacing.gap12
            y: Theme.spacing.gap12
            width: panel.width - 2 * Theme.spacing.gap12
            spacing: Theme.spacing.gap8

            VIcon {
                id: icon
                name: root.toneIcon
                size: 18
                color: root.toneColor
            }
            Text {
                width: row.width - icon.width - row.spacing
                text: own.lastText
                font: Theme.text.bodySmall.font
                color: Theme.colors.ink
                wrapMode: Text.Wrap
            }
        }
    }
}
