import QtQuick
import Pelmora.Kit
import Pelmora.Tokens
import Pelmora.Navigation
import Pelmora.Services

// The notice for a premium-locked service: its monogram and name with the
// "special service" mark, why it does nothing on this plan, and the way to
// the plans ("دیدن اشتراک‌ها", which closes the sheet and opens the
// subscription tab) or "بستن".
VSheet {
    id: root

    /// The ServiceTile the notice is about.
    property var tile
    /// The notice's second paragraph, with the plan's name.
    property string detail: ""

    readonly property var service: tile === undefined ? undefined : tile.service

    function show(serviceTile, planDetail) {
        root.tile = serviceTile;
        root.detail = planDetail;
        root.open();
    }

    Column {
        leftPadding: Theme.spacing.gap24
        rightPadding: Theme.spacing.gap24
        spacing: Theme.spacing.gap16

        Item {
            width: parent.width - 2 * Theme.spacing.gap24
            height: Math.max(40, heading.implicitHeight)

            ServiceMark {
                id: mark
                anchors.left: parent.left
                anchors.verticalCenter: parent.verticalCenter
                iconKey: root.service === undefined ? undefined : root.service.icon
                name: root.service === undefined ? "" : root.service.name
                size: 40
            }
            Column {
                id: heading
                anchors.left: mark.right
                anchors.leftMargin: Theme.spacing.gap12
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                spacing: 2
                Text {
                    objectName: "premiumSheet.name"
                    width: parent.width
                    text: root.service === undefined ? "" : root.service.name
                    font: Theme.text.titleMedium.font
                    color: Theme.colors.ink
                    elide: Text.ElideRight
                    textFormat: Text.PlainText
                }
                Row {
                    spacing: Theme.spacing.gap4
                    VIcon {
                        anchors.verticalCenter: parent.verticalCenter
                        name: "lock"
                        size: 13
                        color: Theme.colors.warning
                    }
                    Text {
                        text: ServicesTexts.premiumBadge
                        font: Theme.text.labelSmall.font
                        color: Theme.colors.warning
                        textFormat: Text.PlainText
                    }
                }
            }
        }
        Column {
            width: parent.width - 2 * Theme.spacing.gap24
            spacing: Theme.spacing.gap8
            Text {
                width: parent.width
                text: ServicesTexts.premiumLock
                font: Theme.text.bodyMedium.font
                color: Theme.colors.ink
                lineHeight: 1.8
                wrapMode: Text.Wrap
                textFormat: Text.PlainText
            }
            Text {
                objectName: "premiumSheet.detail"
                width: parent.width
                text: root.detail
                font: Theme.text.bodySmall.font
                color: Theme.colors.inkSecondary
                lineHeight: 1.8
                wrapMode: Text.Wrap
                textFormat: Text.PlainText
            }
        }
    }

    footer: Column {
        padding: Theme.spacing.gap24
        bottomPadding: Theme.spacing.gap16
        spacing: Theme.spacing.gap8

        VButton {
            objectName: "premiumSheet.plans"
            width: parent.width - 2 * Theme.spacing.gap24
            variant: VButtonVariant.Filled
            icon: "workspace_premium"
            label: ServicesTexts.seePlans
            action: () => {
                root.close();
                Router.go("/subscription");
            }
        }
        VButton {
            objectName: "premiumSheet.close"
            width: parent.width - 2 * Theme.spacing.gap24
            variant: VButtonVariant.Text
            label: ServicesTexts.close
            action: () => root.close()
        }
    }
}
