pragma ComponentBehavior: Bound
import QtQuick
import Pelmora.Kit
import Pelmora.Tokens
import Pelmora.Services

// The exit-node picker of one service: a bottom sheet with the title and
// its explanation, the default route first, then the nodes grouped by
// country (a pill with the code and a hairline; the nodes without a code
// under no heading). Choosing an option reports it through `chosen` (a
// node id, or undefined for the default route) and closes the sheet;
// closing it any other way reports nothing.
VSheet {
    id: root

    property string serviceName: ""
    /// The NodeGroups to offer.
    property var groups: []
    /// The pinned node's id, or undefined for the default route.
    property var pinnedId

    signal chosen(var nodeId)

    /// Opens the picker for `tile` (a ServiceTile) with `groups`.
    function pick(tile, nodeGroups) {
        root.serviceName = tile.service.name;
        root.pinnedId = tile.service.proxyNodeId;
        root.groups = nodeGroups;
        root.open();
    }

    function choose(nodeId) {
        root.close();
        root.chosen(nodeId);
    }

    Column {
        objectName: "nodePicker.header"
        padding: Theme.spacing.gap24
        topPadding: 0
        bottomPadding: Theme.spacing.gap12
        spacing: Theme.spacing.gap4

        Text {
            objectName: "nodePicker.title"
            width: parent.width - 2 * Theme.spacing.gap24
            text: ServicesTexts.pickerTitle.arg(root.serviceName)
            font: Theme.text.titleMedium.font
            color: Theme.colors.ink
            wrapMode: Text.Wrap
            textFormat: Text.PlainText
        }
        Text {
            width: parent.width - 2 * Theme.spacing.gap24
            text: ServicesTexts.pickerText
            font: Theme.text.bodySmall.font
            color: Theme.colors.inkSecondary
            lineHeight: Theme.text.bodySmall.lineHeight
            wrapMode: Text.Wrap
            textFormat: Text.PlainText
        }
    }
    Column {
        leftPadding: Theme.spacing.gap12
        rightPadding: Theme.spacing.gap12
        bottomPadding: Theme.spacing.gap16

        NodeOption {
            objectName: "nodePicker.default"
            width: parent.width - 2 * Theme.spacing.gap12
            name: ServicesTexts.defaultRoute
            description: ServicesTexts.defaultRouteDescription
            selected: root.pinnedId === undefined || root.pinnedId === null
            action: () => root.choose(undefined)
        }
        Repeater {
            model: root.groups
            delegate: Column {
                id: group
                required property var modelData
                width: parent.width - 2 * Theme.spacing.gap12

                Item {
                    objectName: "nodePicker.group." + group.modelData.code
                    visible: group.modelData.code !== ""
                    width: parent.width
                    height: visible ? Theme.spacing.gap16 + pill.height + Theme.spacing.gap8 : 0

                    Rectangle {
                        id: pill
                        anchors.left: parent.left
                        anchors.leftMargin: Theme.spacing.gap12
                        y: Theme.spacing.gap16
                        width: code.implicitWidth + 2 * Theme.spacing.gap8
                        height: code.implicitHeight + 4
                        radius: Theme.radii.chip
                        color: Theme.colors.surfaceRaised
                        border.width: 1
                        border.color: Theme.colors.hairline
                        Text {
                            id: code
                            anchors.centerIn: parent
                            text: group.modelData.code
                            font.family: Theme.text.labelSmall.family
                            font.pixelSize: Theme.text.labelSmall.pixelSize
                            font.weight: Font.Bold
                            font.letterSpacing: 0.5
                            color: Theme.colors.inkSecondary
                            textFormat: Text.PlainText
                        }
                    }
                    Rectangle {
                        anchors.left: pill.right
                        anchors.leftMargin: Theme.spacing.gap8
                        anchors.right: parent.right
                        anchors.rightMargin: Theme.spacing.gap12
                        anchors.verticalCenter: pill.verticalCenter
                        height: 1
                        color: Theme.colors.hairline
                    }
                }
                Repeater {
                    model: group.modelData.nodes
                    delegate: NodeOption {
                        required property var modelData
                        objectName: "nodePicker.node." + modelData.id
                        width: group.width
                        name: modelData.name
                        description: modelData.routeDescription === undefined ? "" : modelData.routeDescription
                        premium: modelData.isPremium
                        selected: root.pinnedId === modelData.id
                        action: () => root.choose(modelData.id)
                    }
                }
            }
        }
    }
}
