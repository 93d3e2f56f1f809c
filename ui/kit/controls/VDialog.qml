import QtQuick
import QtQuick.Controls
import Pelmora.Kit
import Pelmora.Tokens

// A modal card over a dimmed window: an optional icon, a title, the
// content (`content`, stretched to the card's width) and up to two
// buttons, the cautious one (`rejectLabel`, a text button) first and the
// main one (`acceptLabel`, filled) last. `accept()` and `reject()` close
// it with that answer; Escape and a tap outside reject. `centred` centres
// the icon and title (a celebration). Opening and closing fade over the
// small duration (at once with reduced motion).
Popup {
    id: root

    default property alias content: body.data
    property string title: ""
    /// A ligature name of the icon font, or empty for none.
    property string icon: ""
    property color iconColor: Theme.colors.accentInk
    property bool centred: false
    property string acceptLabel: ""
    /// Empty for a dialog with one button.
    property string rejectLabel: ""

    signal accepted()
    signal rejected()

    function accept() {
        own.accepted = true;
        close();
    }
    function reject() {
        own.accepted = false;
        close();
    }

    onAboutToShow: own.accepted = false
    onClosed: own.accepted ? root.accepted() : root.rejected()

    QtObject {
        id: own
        property bool accepted: false
    }

    parent: Overlay.overlay
    anchors.centerIn: parent
    width: Math.min(parent ? parent.width - 2 * Theme.spacing.pageHorizontal : 360, 420)
    modal: true
    dim: true
    focus: true
    padding: Theme.spacing.cardPadding + 4
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside

    enter: Transition {
        NumberAnimation { property: "opacity"; from: 0; to: 1; duration: Motion.of(Motion.small) }
    }
    exit: Transition {
        NumberAnimation { property: "opacity"; from: 1; to: 0; duration: Motion.of(Motion.small) }
    }

    Overlay.modal: Rectangle {
        color: Qt.alpha("black", Theme.dark ? 0.55 : 0.35)
    }

    background: Rectangle {
        radius: Theme.radii.card
        color: Theme.colors.surfaceRaised
        border.color: Theme.colors.hairline
    }

    contentItem: dialogBody

    // Built outside the deferred contentItem, so its ids resolve at once.
    readonly property Column dialogBody: Column {
        spacing: Theme.spacing.gap12
        // The overlay sits outside the window's content, so the program's
        // right-to-left layout is set here again.
        LayoutMirroring.enabled: true
        LayoutMirroring.childrenInherit: true

        VIcon {
            objectName: "dialog.icon"
            visible: root.icon !== ""
            anchors.horizontalCenter: root.centred ? parent.horizontalCenter : undefined
            name: root.icon
            size: 40
            color: root.iconColor
        }
        Text {
            objectName: "dialog.title"
            width: parent.width
            horizontalAlignment: root.centred ? Text.AlignHCenter : Text.AlignLeft
            text: root.title
            font: Theme.text.titleMedium.font
            color: Theme.colors.ink
            wrapMode: Text.Wrap
        }
        Column {
            id: body
            width: parent.width
            spacing: Theme.spacing.gap8
        }
        Row {
            anchors.left: parent.left
            spacing: Theme.spacing.gap8
            topPadding: Theme.spacing.gap8
            VButton {
                objectName: "dialog.reject"
                visible: root.rejectLabel !== ""
                expand: false
                variant: VButtonVariant.Text
                label: root.rejectLabel
                action: () => root.reject()
            }
            VButton {
                objectName: "dialog.accept"
                visible: root.acceptLabel !== ""
                expand: false
                variant: VButtonVariant.Filled
                label: root.acceptLabel
                action: () => root.accept()
            }
        }
    }
}
