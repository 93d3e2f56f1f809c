import QtQuick
import Pelmora.Kit
import Pelmora.Tokens

// One step of the set-up checklist: its state as an icon, the title and a
// line of text, and a chevron when a tap leads somewhere.
VPressable {
    id: root

    /// The step record (ChecklistStep).
    property var step
    /// What a tap does; null for a step without one.
    property var tap: null

    readonly property color iconColor: step.done ? Theme.colors.good
                                     : step.optional ? Theme.colors.inkMuted
                                     : Theme.colors.warning
    readonly property string iconName: step.done ? "check_circle"
                                     : step.optional ? "radio_button_unchecked"
                                     : "schedule"

    implicitHeight: content.implicitHeight + (step.last ? 0 : Theme.spacing.gap16)
    action: tap
    semanticLabel: step.title

    Rectangle {
        anchors.fill: content
        anchors.margins: -6
        radius: 14
        color: root.pressed ? Qt.alpha(Theme.colors.ink, 0.06) : "transparent"
    }

    Item {
        id: content
        width: root.width
        implicitHeight: Math.max(18, texts.implicitHeight)
        VIcon {
            id: icon
            anchors.left: parent.left
            anchors.top: parent.top
            anchors.topMargin: 2
            name: root.iconName
            size: 18
            color: root.iconColor
        }
        Column {
            id: texts
            anchors.left: icon.right
            anchors.leftMargin: Theme.spacing.gap12
            anchors.right: chevron.visible ? chevron.left : parent.right
            anchors.rightMargin: chevron.visible ? Theme.spacing.gap8 : 0
            spacing: Theme.spacing.gap2
            Text {
                width: parent.width
                horizontalAlignment: Text.AlignLeft
                text: root.step.title
                font: Theme.text.bodyMedium.font
                color: Theme.colors.ink
                wrapMode: Text.Wrap
            }
            Text {
                width: parent.width
                horizontalAlignment: Text.AlignLeft
                text: root.step.text
                font: Theme.text.bodySmall.font
                color: Theme.colors.inkSecondary
                wrapMode: Text.Wrap
            }
        }
        VChevron {
            id: chevron
            visible: root.tap !== null
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            size: 18
        }
    }
}
