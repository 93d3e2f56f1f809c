import QtQuick
import Pelmora.Kit
import Pelmora.Tokens
import Pelmora.Services

// One service tile: the monogram and its state marker (spinner while busy,
// the on/off dot, or a lock), the name on at most two lines, the status
// word (with a star for an unlocked premium service) and the route chip.
// A tap switches the service, opens the premium notice, or does nothing,
// as the tile says; the chip asks for the node picker.
VCard {
    id: root

    /// The ServiceTile to draw.
    property var tile
    /// A tap on a premium-locked tile.
    signal premiumRequested(var tile)
    /// A tap on the route chip.
    signal routeRequested(var tile)

    readonly property var service: tile.service

    padding: Theme.spacing.gap12
    raised: true
    highlighted: false
    semanticLabel: tile.accessibleName
    checkable: !tile.premiumLocked
    checked: service.enabled
    action: tile.toggles ? () => ServicesController.setEnabled(root.service.id, !root.service.enabled)
          : tile.opensPremium ? () => root.premiumRequested(root.tile)
          : null

    Column {
        width: parent.width
        spacing: 0

        Item {
            width: parent.width
            height: 34

            ServiceMark {
                anchors.left: parent.left
                anchors.verticalCenter: parent.verticalCenter
                iconKey: root.service.icon
                name: root.service.name
                size: 34
                dimmed: !root.service.enabled
            }
            VSpinner {
                objectName: "serviceTile.spinner"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                visible: root.tile.busy
                size: 16
                strokeWidth: 2
            }
            StateDot {
                objectName: "serviceTile.dot"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                visible: !root.tile.busy && root.tile.showsDot
                on: root.service.enabled
            }
            VIcon {
                objectName: "serviceTile.lock"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                visible: !root.tile.busy && !root.tile.showsDot
                name: "lock"
                size: 15
                color: root.tile.premiumLocked ? Theme.colors.warning : Theme.colors.inkMuted
            }
        }
        Item { width: 1; height: Theme.spacing.gap12 }
        Text {
            objectName: "serviceTile.name"
            width: parent.width
            text: root.service.name
            font: Theme.text.titleSmall.font
            color: root.service.enabled ? Theme.colors.ink : Theme.colors.inkSecondary
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
            textFormat: Text.PlainText
        }
        Item { width: 1; height: Theme.spacing.gap4 }
        Row {
            width: parent.width
            spacing: Theme.spacing.gap4
            Text {
                objectName: "serviceTile.status"
                text: root.tile.statusText
                font: Theme.text.labelSmall.font
                color: root.tile.statusTone === ServiceStatusTone.Warning ? Theme.colors.warning
                     : root.tile.statusTone === ServiceStatusTone.Accent ? Theme.colors.accentInk
                     : Theme.colors.inkMuted
                maximumLineCount: 1
                elide: Text.ElideRight
                textFormat: Text.PlainText
            }
            VIcon {
                objectName: "serviceTile.star"
                anchors.verticalCenter: parent.verticalCenter
                visible: root.tile.showsStar
                name: "star"
                size: 13
                color: Theme.colors.warning
            }
        }
        Item { width: 1; height: Theme.spacing.gap8; visible: root.tile.showsRouteChip }
        RouteChip {
            objectName: "serviceTile.route"
            width: parent.width
            visible: root.tile.showsRouteChip
            label: root.tile.routeLabel
            pinned: root.tile.routePinned
            action: () => root.routeRequested(root.tile)
        }
    }
}
