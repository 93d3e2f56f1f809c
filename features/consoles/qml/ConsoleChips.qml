pragma ComponentBehavior: Bound
import QtQuick
import Pelmora.Kit
import Pelmora.Tokens
import Pelmora.Consoles

// The device chips, flowing in lines 8 apart both ways. The chosen chip is
// filled with accent ink at 12 %, bordered with it at 50 %, its label in
// accent ink; the others sit on the surface with a hairline border. A tap
// chooses that device.
Flow {
    id: root

    /// The ConsoleChip values.
    property var chips: []

    signal chosen(string id)

    spacing: Theme.spacing.gap8

    Repeater {
        model: root.chips
        delegate: VPressable {
            id: chip
            required property var modelData
            readonly property bool selected: modelData.selected
            readonly property color accent: Theme.colors.accentInk
            objectName: "consoles.chip." + modelData.id
            width: name.implicitWidth + 2 * Theme.spacing.gap12
            height: name.implicitHeight + 2 * Theme.spacing.gap8
            pressedScale: 0.95
            semanticLabel: modelData.name
            action: () => root.chosen(chip.modelData.id)
            Accessible.role: Accessible.RadioButton
            Accessible.checkable: true
            Accessible.checked: selected

            Rectangle {
                anchors.fill: parent
                radius: 10
                color: chip.selected ? Qt.alpha(chip.accent, 0.12)
                                     : Theme.colors.surface
                border.width: 1
                border.color: chip.selected
                    ? Qt.alpha(chip.accent, 0.5)
                    : Theme.colors.hairline
            }
            Text {
                id: name
                anchors.centerIn: parent
                text: chip.modelData.name
                font: Theme.text.labelLarge.font
                color: chip.selected ? chip.accent : Theme.colors.inkSecondary
            }
        }
    }
}
