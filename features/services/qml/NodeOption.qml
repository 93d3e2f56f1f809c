import QtQuick
import Pelmora.Kit
import Pelmora.Tokens

// One choice of the node picker: a radio mark (filled in the accent ink
// when selected), the name (with a star for a premium node) and, 2 below,
// the description. Spaced 12, radius 14; the selected option is tinted
// with the brand green at 8 %.
VPressable {
    id: root

    property string name: ""
    property string description: ""
    property bool premium: false
    property bool selected: false

    readonly property color green: "#53FC18"

    implicitHeight: body.implicitHeight + 2 * Theme.spacing.gap12
    semanticLabel: description === "" ? name : name + "، " + description
    Accessible.checkable: true
    Accessible.checked: selected

    Rectangle {
        width: root.width
        height: root.height
        radius: Theme.radii.tile
        color: root.selected ? Qt.rgba(root.green.r, root.green.g, root.green.b, 0.08) : "transparent"
    }
    Item {
        id: body
        x: Theme.spacing.gap12
        y: Theme.spacing.gap12
        width: root.width - 2 * Theme.spacing.gap12
        implicitHeight: Math.max(radio.height, texts.implicitHeight)
        height: implicitHeight

        VIcon {
            id: radio
            anchors.left: parent.left
            anchors.top: parent.top
            name: root.selected ? "radio_button_checked" : "radio_button_unchecked"
            size: 20
            color: root.selected ? Theme.colors.accentInk : Theme.colors.inkMuted
        }
        Column {
            id: texts
            anchors.left: radio.right
            anchors.leftMargin: Theme.spacing.gap12
            anchors.right: parent.right
            spacing: 2
            Row {
                width: parent.width
                spacing: Theme.spacing.gap8
                Text {
                    objectName: "nodeOption.name"
                    width: Math.min(implicitWidth, parent.width - (star.visible ? star.width + parent.spacing : 0))
                    text: root.name
                    font: Theme.text.bodyMedium.font
                    color: Theme.colors.ink
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    textFormat: Text.PlainText
                }
                VIcon {
                    id: star
                    anchors.verticalCenter: parent.verticalCenter
                    visible: root.premium
                    name: "star"
                    size: 14
                    color: Theme.colors.warning
                }
            }
            Text {
                width: parent.width
                visible: root.description !== ""
                text: root.description
                font: Theme.text.bodySmall.font
                color: Theme.colors.inkSecondary
                wrapMode: Text.Wrap
                textFormat: Text.PlainText
            }
        }
    }
}
