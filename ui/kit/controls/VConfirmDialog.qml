import QtQuick
import QtQuick.Controls
import Pelmora.Kit
import Pelmora.Tokens

// A question that needs an answer before anything happens: a modal card
// over a dimmed window with a title, a text and two buttons, the cautious
// one ("no") first. `ask()` opens it; `answered(yes)` reports the choice.
// Escape, a tap outside the card and "no" all answer no. Opening and
// closing fade over the small duration (at once with reduced motion).
Popup {
    id: root

    property string title: ""
    property string text: ""
    property string yesLabel: ""
    property string noLabel: ""

    signal answered(bool yes)

    function ask() {
        own.answer = false;
        open();
    }

    QtObject {
        id: own
        property bool answer: false
    }

    parent: Overlay.overlay
    anchors.centerIn: parent
    width: Math.min(parent ? parent.width - 2 * Theme.spacing.pageHorizontal : 360, 400)
    modal: true
    dim: true
    focus: true
    padding: Theme.spacing.cardPadding + 4
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    onClosed: root.answered(own.answer)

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

    contentItem: Column {
        spacing: Theme.spacing.gap12
        // The overlay sits outside the window's content, so the program's
        // right-to-left layout is set here again.
        LayoutMirroring.enabled: true
        LayoutMirroring.childrenInherit: true

        Text {
            objectName: "confirmDialog.title"
            width: parent.width
            horizontalAlignment: Text.AlignLeft
            text: root.title
            font: Theme.text.titleMedium.font
            color: Theme.colors.ink
            wrapMode: Text.Wrap
        }
        Text {
            objectName: "confirmDialog.text"
            width: parent.width
            horizontalAlignment: Text.AlignLeft
            text: root.text
            font: Theme.text.bodyMedium.font
            color: Theme.colors.inkSecondary
            wrapMode: Text.Wrap
            lineHeight: 1.5
        }
        Row {
            anchors.left: parent.left
            spacing: Theme.spacing.gap8
            topPadding: Theme.spacing.gap8
            VButton {
                objectName: "confirmDialog.no"
                expand: false
                variant: VButtonVariant.Text
                label: root.noLabel
                action: function () {
                    own.answer = false;
                    root.close();
                }
            }
            VButton {
                objectName: "confirmDialog.yes"
                expand: false
                variant: VButtonVariant.Filled
                label: root.yesLabel
                action: function () {
                    own.answer = true;
                    root.close();
                }
            }
        }
    }
}
