import QtQuick
import Pelmora.Kit
import Pelmora.Tokens

// The surface for grouped content: radius 20, a faint light gradient at the
// top fading into `surface` at 62 % of the height, a 1-px border (accent ink
// at 50 % when highlighted, else hairline) and, when raised, the resting
// shadow. Border and shadow changes animate over the small duration. With an
// `action` the whole card is pressable (scale 0.975) and a button for
// assistive technology.
Item {
    id: root

    default property alias content: body.data
    /// Called on a tap or key press; none makes the card inert.
    property var action: null
    property bool highlighted: false
    property bool raised: true
    property real padding: Theme.spacing.cardPadding
    property real horizontalPadding: padding
    property real verticalPadding: padding
    property string semanticLabel: ""
    /// For assistive technology: a card that stands for an on/off value.
    property bool checkable: false
    property bool checked: false
    readonly property alias pressable: pressable

    // The content's natural width (of its first element, which usually
    // fills the card) and the height its elements take.
    implicitWidth: (body.children.length > 0 ? body.children[0].implicitWidth : 0)
                   + 2 * horizontalPadding
    implicitHeight: body.childrenRect.height + 2 * verticalPadding

    VPressable {
        id: pressable
        anchors.fill: parent
        action: root.action
        pressedScale: 0.975
        semanticLabel: root.semanticLabel
        Accessible.checkable: root.checkable
        Accessible.checked: root.checked

        VShadow {
            width: root.width
            height: root.height
            radius: surface.radius
            opacity: root.raised ? 1 : 0
            Behavior on opacity { NumberAnimation { duration: Motion.of(Motion.small) } }
        }

        Rectangle {
            id: surface
            width: root.width
            height: root.height
            radius: Theme.radii.card
            border.width: Theme.controls.card.borderWidth
            border.color: root.highlighted
                ? Qt.rgba(Theme.colors.accentInk.r, Theme.colors.accentInk.g, Theme.colors.accentInk.b, 0.5)
                : Theme.colors.hairline
            Behavior on border.color { ColorAnimation { duration: Motion.of(Motion.small) } }
            gradient: Gradient {
                GradientStop {
                    position: 0
                    color: Qt.tint(Theme.colors.surface,
                                   Qt.rgba(1, 1, 1, Theme.dark ? 0.035 : 0.55))
                }
                GradientStop { position: 0.62; color: Theme.colors.surface }
            }

            // Hover: a faint veil of ink over an actionable card.
            Rectangle {
                anchors.fill: parent
                radius: parent.radius
                color: Theme.colors.ink
                opacity: pressable.actionable && hover.hovered ? 0.03 : 0
                Behavior on opacity { NumberAnimation { duration: Motion.of(Motion.small) } }
            }
            // The keyboard focus ring.
            Rectangle {
                anchors.fill: parent
                anchors.margins: -3
                radius: parent.radius + 3
                color: "transparent"
                border.width: 2
                border.color: Theme.colors.accentInk
                visible: pressable.activeFocus
            }
            HoverHandler { id: hover }
        }

        Item {
            id: body
            x: root.horizontalPadding
            y: root.verticalPadding
            width: root.width - 2 * root.horizontalPadding
            height: root.height - 2 * root.verticalPadding
        }
    }
}
