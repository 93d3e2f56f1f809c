import QtQuick
import QtQuick.Controls
import Pelmora.Tokens
import Pelmora.Kit

// The app bar's refresh button: a refresh icon, or while `busy` a 20 by 20
// spinner, the two cross-fading over 200 ms. Busy, it cannot be pressed.
// Its tooltip names the F5 key on desktop systems.
VPressable {
    id: root

    property bool busy: false

    readonly property bool desktop: Qt.platform.os === "windows" || Qt.platform.os === "linux"
                                    || Qt.platform.os === "osx" || Qt.platform.os === "macos"
    readonly property string tooltip: desktop ? FeedbackTexts.refreshWithKey
                                              : FeedbackTexts.refresh

    implicitWidth: 44
    implicitHeight: 44
    pressedScale: 0.9
    enabled: !busy
    semanticLabel: FeedbackTexts.refresh
    // A button even while busy, announced as disabled then.
    Accessible.role: Accessible.Button
    Accessible.description: tooltip

    Rectangle {
        anchors.fill: parent
        radius: width / 2
        color: Theme.colors.ink
        opacity: hover.hovered && root.enabled ? 0.08 : 0
        border.width: root.activeFocus ? 2 : 0
        border.color: Theme.colors.accentInk
    }

    VIcon {
        id: glyph
        anchors.centerIn: parent
        name: "refresh"
        size: 22
        color: Theme.colors.ink
        opacity: root.busy ? 0 : 1
        Behavior on opacity { NumberAnimation { duration: Motion.of(Motion.small) } }
    }

    VSpinner {
        anchors.centerIn: parent
        size: 20
        strokeWidth: 2
        color: Theme.colors.ink
        opacity: root.busy ? 1 : 0
        visible: opacity > 0
        Behavior on opacity { NumberAnimation { duration: Motion.of(Motion.small) } }
    }

    HoverHandler {
        id: hover
    }

    ToolTip.visible: hover.hovered
    ToolTip.delay: 600
    ToolTip.text: tooltip
}
