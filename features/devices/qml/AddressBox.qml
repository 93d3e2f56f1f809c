import QtQuick
import Pelmora.Kit
import Pelmora.Tokens
import Pelmora.Devices

// A device's address: on the background with a hairline border, in a
// monospace face, left to right, in secondary ink. Masked at first (the
// host, "/", the token's first characters and "…", at most 2 lines); the
// eye shows the whole address (at most 6 lines) and hides it again; the
// copy button copies the whole address (`copied`).
Rectangle {
    id: root

    /// The DeviceCard whose address this is.
    property var card
    property bool revealed: false

    signal copied()

    implicitHeight: Math.max(address.implicitHeight, buttons.height) + 2 * Theme.spacing.gap8
    height: implicitHeight
    radius: Theme.radii.tile
    color: Theme.colors.background
    border.width: 1
    border.color: Theme.colors.hairline

    Row {
        id: buttons
        anchors.right: parent.right
        anchors.rightMargin: Theme.spacing.gap4
        anchors.verticalCenter: parent.verticalCenter

        VIconButton {
            objectName: "address.reveal"
            icon: root.revealed ? "visibility_off" : "visibility"
            tooltip: root.revealed ? DeviceScreenTexts.hide : DeviceScreenTexts.show
            action: () => root.revealed = !root.revealed
        }
        VIconButton {
            objectName: "address.copy"
            icon: "content_copy"
            tooltip: DeviceScreenTexts.copy
            action: () => root.copied()
        }
    }
    Text {
        id: address
        objectName: "address.text"
        anchors.left: parent.left
        anchors.right: buttons.left
        anchors.leftMargin: Theme.spacing.gap12
        anchors.rightMargin: Theme.spacing.gap4
        anchors.verticalCenter: parent.verticalCenter
        // An address reads left to right whatever the page's direction,
        // from the box's left edge (Qt mirrors the alignment in a
        // right-to-left page, so the right alignment lands on the left).
        horizontalAlignment: root.LayoutMirroring.enabled ? Text.AlignRight : Text.AlignLeft
        text: root.revealed ? root.card.address : root.card.maskedAddress
        font.family: "monospace"
        font.pixelSize: Theme.text.bodySmall.pixelSize
        color: Theme.colors.inkSecondary
        wrapMode: Text.WrapAnywhere
        maximumLineCount: root.revealed ? 6 : 2
        elide: Text.ElideRight
        textFormat: Text.PlainText
    }
}
