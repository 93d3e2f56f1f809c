import QtQuick
import Pelmora.Kit
import Pelmora.Tokens

// The frame of the full-window, form-like screens. The content scrolls in a
// view at least as tall as the window, so short content sits centred; it
// is capped at `maxWidth` and padded 16 by 12. An optional `footer` (a
// VButton) stays at the bottom on a background strip with a hairline top
// border, centred and capped the same way, and rises with an on-screen
// keyboard over the small duration instead of the page shrinking. A tap
// outside a field clears the keyboard focus.
Item {
    id: root

    default property alias content: column.data
    /// A VButton shown in the sticky footer; none hides the footer.
    property Item footer: null
    property real horizontalPadding: Theme.spacing.pageHorizontal
    property real verticalPadding: Theme.spacing.pageVertical
    property real maxWidth: Theme.spacing.formMaxWidth
    property bool dismissKeyboardOnTap: true
    /// The height of an on-screen keyboard covering the bottom of the page
    /// (the window passes the input method's keyboard rectangle); the
    /// footer rises above it.
    property real keyboardHeight: 0

    onFooterChanged: if (footer) footer.parent = footerSlot
    Component.onCompleted: if (footer) footer.parent = footerSlot

    Flickable {
        id: view
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: footerStrip.visible ? footerStrip.top : parent.bottom
        contentWidth: width
        // Never shorter than the view, so a pull works and short content
        // centres vertically.
        contentHeight: Math.max(height, column.implicitHeight + 2 * root.verticalPadding)
        boundsBehavior: Flickable.DragAndOvershootBounds
        flickableDirection: Flickable.VerticalFlick
        clip: true

        // Behind the content: a tap on empty space takes the focus off a field.
        MouseArea {
            anchors.fill: parent
            enabled: root.dismissKeyboardOnTap
            onPressed: mouse => {
                root.forceActiveFocus();
                mouse.accepted = false;
            }
        }
        Column {
            id: column
            width: Math.min(view.width - 2 * root.horizontalPadding, root.maxWidth)
            anchors.horizontalCenter: parent.horizontalCenter
            y: Math.max(root.verticalPadding, (view.contentHeight - implicitHeight) / 2)
        }
    }

    Rectangle {
        id: footerStrip
        visible: root.footer !== null
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.bottomMargin: root.keyboardHeight
        Behavior on anchors.bottomMargin {
            NumberAnimation {
                duration: Motion.of(Motion.small)
                easing.type: Easing.BezierSpline
                easing.bezierCurve: Motion.easeOutCubic
            }
        }
        height: footerSlot.height + 2 * Theme.spacing.pageVertical
        color: Theme.colors.background

        Rectangle {
            anchors.top: parent.top
            width: parent.width
            height: 1
            color: Theme.colors.hairline
        }
        Item {
            id: footerSlot
            anchors.centerIn: parent
            width: Math.min(parent.width - 2 * Theme.spacing.pageHorizontal, root.maxWidth)
            height: childrenRect.height
        }
    }
}
