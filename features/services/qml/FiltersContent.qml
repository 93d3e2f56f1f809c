pragma ComponentBehavior: Bound
import QtQuick
import Pelmora.Kit
import Pelmora.Tokens
import Pelmora.Services

// The loaded content filters: the upgrade note when the plan does not
// include them, the categories (a switch row each, with its monogram, 8
// apart), then safe search with its caveat and the search engines it
// covers. Reads the controller's page itself, so the rows stay in place
// while the page changes.
Column {
    id: root

    /// Handed in by the asynchronous view; the page comes from the controller.
    required property var modelData
    readonly property var page: FiltersController.page
    readonly property bool loaded: page !== undefined
    readonly property var rows: loaded ? page.rows : []

    spacing: 0

    VCard {
        objectName: "filters.upgrade"
        width: root.width
        visible: root.loaded && !root.page.allowed
        highlighted: true
        raised: true

        Item {
            width: parent.width
            implicitHeight: Math.max(lockIcon.height, upgradeTexts.implicitHeight)
            height: implicitHeight
            VIcon {
                id: lockIcon
                anchors.left: parent.left
                anchors.top: parent.top
                name: "lock"
                size: 20
                color: Theme.colors.accentInk
            }
            Column {
                id: upgradeTexts
                anchors.left: lockIcon.right
                anchors.leftMargin: Theme.spacing.gap12
                anchors.right: parent.right
                spacing: Theme.spacing.gap4
                Text {
                    width: parent.width
                    text: ServicesTexts.upgradeTitle
                    font: Theme.text.titleSmall.font
                    color: Theme.colors.ink
                    wrapMode: Text.Wrap
                    textFormat: Text.PlainText
                }
                Text {
                    width: parent.width
                    text: ServicesTexts.upgradeText
                    font: Theme.text.bodySmall.font
                    color: Theme.colors.inkSecondary
                    lineHeight: Theme.text.bodySmall.lineHeight
                    wrapMode: Text.Wrap
                    textFormat: Text.PlainText
                }
            }
        }
    }

    VSection {
        width: root.width
        title: ServicesTexts.categoriesTitle
        subtitle: ServicesTexts.categoriesSubtitle
    }

    Repeater {
        model: root.rows.length
        delegate: Item {
            id: rowItem
            required property int index
            readonly property var row: root.rows[index]
            width: root.width
            height: tile.implicitHeight + Theme.spacing.gap8

            VSwitchTile {
                id: tile
                objectName: "filters.row." + (rowItem.row ? rowItem.row.filter.category : "")
                width: parent.width
                title: rowItem.row ? rowItem.row.filter.label : ""
                subtitle: rowItem.row ? rowItem.row.subtitle : ""
                value: rowItem.row ? rowItem.row.filter.enabled : false
                busy: rowItem.row ? rowItem.row.busy : false
                lockReason: rowItem.row ? rowItem.row.lockText : ""
                leading: ServiceMark {
                    iconKey: rowItem.row ? rowItem.row.filter.icon : undefined
                    name: rowItem.row ? rowItem.row.filter.label : ""
                    size: 38
                    dimmed: !tile.value
                }
                onChangeRequested: on => FiltersController.setCategory(rowItem.row.filter.category, on)
            }
        }
    }

    Item { width: 1; height: Theme.spacing.gap12 - Theme.spacing.gap8 }

    VSection {
        width: root.width
        title: ServicesTexts.safeSearchSection
    }

    VSwitchTile {
        objectName: "filters.safeSearch"
        width: root.width
        title: root.loaded ? root.page.safeSearchLabel : ""
        subtitle: root.loaded ? root.page.safeSearchDescription : ""
        icon: "search"
        value: root.loaded && root.page.safeSearch
        busy: root.loaded && root.page.safeSearchBusy
        lockReason: root.loaded ? root.page.safeSearchLockText : ""
        onChangeRequested: on => FiltersController.setSafeSearch(on)
    }

    Item {
        objectName: "filters.caveat"
        visible: root.loaded && root.page.safeSearchCaveat !== ""
        width: root.width
        height: visible ? Theme.spacing.gap8 + caveatRow.implicitHeight : 0
        Item {
            id: caveatRow
            x: Theme.spacing.gap12
            y: Theme.spacing.gap8
            width: parent.width - 2 * Theme.spacing.gap12
            implicitHeight: Math.max(15, caveatText.implicitHeight)
            VIcon {
                id: infoIcon
                anchors.left: parent.left
                anchors.top: parent.top
                anchors.topMargin: 2
                name: "info"
                size: 15
                color: Theme.colors.inkMuted
            }
            Text {
                id: caveatText
                anchors.left: infoIcon.right
                anchors.leftMargin: Theme.spacing.gap8
                anchors.right: parent.right
                text: root.loaded ? root.page.safeSearchCaveat : ""
                font: Theme.text.bodySmall.font
                color: Theme.colors.inkMuted
                lineHeight: Theme.text.bodySmall.lineHeight
                wrapMode: Text.Wrap
                textFormat: Text.PlainText
            }
        }
    }

    Item {
        objectName: "filters.providers"
        visible: root.loaded && root.page.safeSearchProviders.length > 0
        width: root.width
        height: visible ? Theme.spacing.gap12 + providers.implicitHeight : 0
        Flow {
            id: providers
            y: Theme.spacing.gap12
            width: parent.width
            spacing: Theme.spacing.gap8
            Repeater {
                model: root.loaded ? root.page.safeSearchProviders : []
                delegate: VChip {
                    required property string modelData
                    label: modelData
                }
            }
        }
    }
}
