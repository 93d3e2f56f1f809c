import QtQuick
import Pelmora.Tokens
import Pelmora.Kit

// The strip above content whose reload failed: the older content stays
// below it, and "تلاش دوباره" calls `retry`.
Rectangle {
    id: root

    property var retry: null

    readonly property color tint: Theme.colors.warning

    implicitHeight: Math.max(message.implicitHeight, action.implicitHeight) + 2 * Theme.spacing.gap8
    radius: Theme.radii.tile
    color: Qt.rgba(tint.r, tint.g, tint.b, 0.10)

    // Laid out from the start side (mirrored right to left): the icon, the
    // text, the button; 8 inside at the start and 12 at the end, the left
    // in a right-to-left layout.
    VIcon {
        id: icon
        anchors.left: parent.left
        anchors.leftMargin: Theme.spacing.gap8
        anchors.verticalCenter: parent.verticalCenter
        name: "cloud_off"
        size: 16
        color: root.tint
    }
    Text {
        id: message
        anchors.left: icon.right
        anchors.leftMargin: Theme.spacing.gap8
        anchors.right: action.left
        anchors.rightMargin: Theme.spacing.gap8
        anchors.verticalCenter: parent.verticalCenter
        text: FeedbackTexts.stale
        font: Theme.text.bodySmall.font
        color: root.tint
        wrapMode: Text.Wrap
    }
    VButton {
        id: action
        anchors.right: parent.right
        anchors.rightMargin: Theme.spacing.gap12
        anchors.verticalCenter: parent.verticalCenter
        variant: VButtonVariant.Text
        expand: false
        label: FeedbackTexts.retry
        action: () => {
            if (typeof root.retry === "function")
                root.retry.call(null);
        }
    }
}
