pragma ComponentBehavior: Bound
import QtQuick
import Pelmora.Kit
import Pelmora.Tokens
import Pelmora.Services

// The loaded services list: the plan banner, then per category a section
// with its "{on} از {total}" chip and its tiles in rows of two (consecutive
// pairs; both tiles of a row as high as the taller; a lone last tile takes
// half the width), 8 between and below the rows. Reads the controller's
// page itself, so the tiles stay in place while the page changes.
Column {
    id: root

    /// Handed in by the asynchronous view; the page comes from the controller.
    required property var modelData
    readonly property var page: ServicesController.page
    readonly property var sections: page === undefined ? [] : page.sections

    signal premiumRequested(var tile)
    signal routeRequested(var tile)

    spacing: 0

    PlanBannerCard {
        objectName: "services.banner"
        width: root.width
        visible: root.page !== undefined
        banner: root.page === undefined ? ({ title: "", text: "", controlsNothing: false, spent: false })
                                        : root.page.banner
    }

    Repeater {
        model: root.sections.length
        delegate: Column {
            id: sectionColumn
            required property int index
            readonly property var section: index < root.sections.length ? root.sections[index]
                                                                  : ({ name: "", countText: "", anyOn: false, tiles: [] })
            width: root.width
            spacing: 0

            VSection {
                objectName: "services.section." + sectionColumn.index
                width: parent.width
                title: sectionColumn.section.name
                trailing: VChip {
                    label: sectionColumn.section.countText
                    color: sectionColumn.section.anyOn ? Theme.colors.accentInk : Theme.colors.inkMuted
                }
            }
            Repeater {
                model: Math.ceil(sectionColumn.section.tiles.length / 2)
                delegate: Item {
                    id: pair
                    required property int index
                    readonly property var first: sectionColumn.section.tiles[2 * index]
                    readonly property var second: sectionColumn.section.tiles[2 * index + 1]
                    readonly property real tileWidth: (width - Theme.spacing.gap8) / 2
                    width: sectionColumn.width
                    height: Math.max(firstTile.implicitHeight,
                                     secondTile.visible ? secondTile.implicitHeight : 0)
                            + Theme.spacing.gap8

                    ServiceTileCard {
                        id: firstTile
                        objectName: "services.tile." + (pair.first ? pair.first.service.id : "")
                        anchors.left: parent.left
                        width: pair.tileWidth
                        height: pair.height - Theme.spacing.gap8
                        tile: pair.first
                        onPremiumRequested: tile => root.premiumRequested(tile)
                        onRouteRequested: tile => root.routeRequested(tile)
                    }
                    ServiceTileCard {
                        id: secondTile
                        objectName: "services.tile." + (pair.second ? pair.second.service.id : "")
                        anchors.right: parent.right
                        visible: pair.second !== undefined
                        width: pair.tileWidth
                        height: pair.height - Theme.spacing.gap8
                        tile: pair.second !== undefined ? pair.second : pair.first
                        onPremiumRequested: tile => root.premiumRequested(tile)
                        onRouteRequested: tile => root.routeRequested(tile)
                    }
                }
            }
        }
    }
}
