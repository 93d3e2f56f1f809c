pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Pelmora.Kit
import Pelmora.Tokens

// A labelled drop-down: the label above, then a box like a text field's
// showing the chosen option's label and an expand icon at the end. A click,
// Space or Enter opens the list of options under the box (the chosen one
// in accent ink, bold); choosing one, or Up and Down on the closed box,
// emits `activated` with its value. The control never changes `selected`
// itself. Escape or a click outside closes the list, which stays inside
// the window.
Column {
    id: root

    property string label: ""
    /// The options, each {value, label}.
    property var options: []
    /// The value of the chosen option.
    property var selected
    readonly property int selectedIndex: options.findIndex(o => o.value === selected)
    readonly property bool open: list.visible
    readonly property Item box: box
    /// The list of options (a Popup), for tests.
    readonly property Popup popup: list

    /// An option was chosen (also when it was chosen already).
    signal activated(var value)

    function step(by: int) {
        if (root.options.length === 0)
            return;
        const from = Math.max(0, root.selectedIndex);
        const to = Math.min(Math.max(from + by, 0), root.options.length - 1);
        root.activated(root.options[to].value);
    }

    spacing: Theme.spacing.gap4
    width: parent ? parent.width : implicitWidth

    Text {
        width: parent.width
        text: root.label
        visible: text !== ""
        font: Theme.text.labelLarge.font
        color: Theme.colors.inkSecondary
        horizontalAlignment: Text.AlignLeft
    }

    VPressable {
        id: box
        objectName: "select.box"
        width: parent.width
        height: 52
        pressedScale: 1
        semanticLabel: root.label
        action: () => list.open()
        Keys.onUpPressed: root.step(-1)
        Keys.onDownPressed: root.step(1)

        Rectangle {
            anchors.fill: parent
            radius: Theme.controls.textField.radius
            color: Theme.controls.textField.fill
            border.color: box.activeFocus || list.visible ? Theme.controls.textField.focusedBorder
                                                          : Theme.controls.textField.border
            border.width: box.activeFocus || list.visible
                ? Theme.controls.textField.focusedBorderWidth
                : Theme.controls.textField.borderWidth
        }
        Text {
            objectName: "select.value"
            anchors.left: parent.left
            anchors.right: chevron.left
            anchors.leftMargin: Theme.controls.textField.padding
            anchors.rightMargin: Theme.spacing.gap8
            anchors.verticalCenter: parent.verticalCenter
            text: root.selectedIndex >= 0 ? root.options[root.selectedIndex].label : ""
            font: Theme.text.bodyLarge.font
            color: Theme.colors.ink
            elide: Text.ElideRight
            horizontalAlignment: Text.AlignLeft
        }
        VIcon {
            id: chevron
            anchors.right: parent.right
            anchors.rightMargin: Theme.controls.textField.padding
            anchors.verticalCenter: parent.verticalCenter
            name: list.visible ? "expand_less" : "expand_more"
            size: 22
            color: Theme.colors.inkSecondary
        }
    }

    Popup {
        id: list
        objectName: "select.list"
        parent: box
        y: box.height + Theme.spacing.gap4
        width: box.width
        padding: Theme.spacing.gap4
        // Kept inside the window: near its bottom the list moves up.
        margins: Theme.spacing.gap8
        // Modal without a veil: it takes the input even inside a modal
        // sheet, and a click outside only closes it.
        modal: true
        dim: false
        focus: true
        closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside

        background: Rectangle {
            radius: Theme.controls.textField.radius
            color: Theme.colors.surfaceRaised
            border.width: 1
            border.color: Theme.colors.hairline
        }

        Column {
            Repeater {
                model: root.options
                delegate: VPressable {
                    id: option
                    required property var modelData
                    required property int index
                    objectName: "select.option." + index
                    width: list.availableWidth
                    height: 44
                    pressedScale: 1
                    semanticLabel: modelData.label
                    action: () => {
                        list.close();
                        root.activated(option.modelData.value);
                    }

                    Rectangle {
                        anchors.fill: parent
                        radius: Theme.radii.tile
                        color: Theme.colors.ink
                        opacity: optionHover.hovered ? 0.06 : 0
                    }
                    HoverHandler {
                        id: optionHover
                    }
                    Text {
                        anchors.left: parent.left
                        anchors.right: parent.right
                        anchors.leftMargin: Theme.spacing.gap12
                        anchors.rightMargin: Theme.spacing.gap12
                        anchors.verticalCenter: parent.verticalCenter
                        text: option.modelData.label
                        font.family: Theme.text.bodyLarge.family
                        font.pixelSize: Theme.text.bodyLarge.pixelSize
                        font.weight: option.index === root.selectedIndex ? Font.Bold : Font.Normal
                        color: option.index === root.selectedIndex ? Theme.colors.accentInk
                                                                   : Theme.colors.ink
                        elide: Text.ElideRight
                        horizontalAlignment: Text.AlignLeft
                    }
                }
            }
        }
    }
}
