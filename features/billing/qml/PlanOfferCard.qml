pragma ComponentBehavior: Bound
import QtQuick
import Pelmora.Kit
import Pelmora.Tokens
import Pelmora.Billing

// One plan of the catalogue for the period shown, highlighted when it is
// the current one: its name and chip ("پلن فعلی" in good, else its badge in
// accent ink), its description, the price with its unit and, for yearly,
// the monthly equivalent at the far end and the saving against paying
// monthly; its features, each after a check mark; and the "خرید" button
// when it is neither free nor current.
VCard {
    id: root

    /// The PlanCard to show.
    property var card
    readonly property var plan: card.plan
    readonly property string description: plan.description !== undefined ? plan.description : ""

    /// The buy button was pressed.
    signal buyRequested()

    highlighted: plan.isCurrent

    Column {
        width: parent.width
        spacing: Theme.spacing.gap8

        Item {
            width: parent.width
            implicitHeight: Math.max(name.implicitHeight, chip.visible ? chip.implicitHeight : 0)
            height: implicitHeight

            Text {
                id: name
                objectName: "plan.name"
                anchors.left: parent.left
                anchors.right: chip.visible ? chip.left : parent.right
                anchors.rightMargin: chip.visible ? Theme.spacing.gap8 : 0
                anchors.verticalCenter: parent.verticalCenter
                text: root.plan.name
                font: Theme.text.titleMedium.font
                color: Theme.text.titleMedium.color
                horizontalAlignment: Text.AlignLeft
                elide: Text.ElideRight
                maximumLineCount: 1
                textFormat: Text.PlainText
            }
            VChip {
                id: chip
                objectName: "plan.chip"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                visible: root.card.chipText !== ""
                label: root.card.chipText
                color: root.card.chipCurrent ? Theme.colors.good : Theme.colors.accentInk
            }
        }
        Text {
            objectName: "plan.description"
            visible: root.description !== ""
            width: parent.width
            text: root.description
            font: Theme.text.bodySmall.font
            lineHeight: Theme.text.bodySmall.lineHeight
            color: Theme.colors.inkSecondary
            horizontalAlignment: Text.AlignLeft
            wrapMode: Text.Wrap
            textFormat: Text.PlainText
        }
        Item {
            width: parent.width
            implicitHeight: Math.max(price.implicitHeight, equivalent.implicitHeight)
            height: implicitHeight

            Row {
                anchors.left: parent.left
                anchors.top: parent.top
                spacing: Theme.spacing.gap4
                Text {
                    id: price
                    objectName: "plan.price"
                    text: root.card.priceText
                    font.family: Theme.text.titleLarge.family
                    font.pixelSize: Theme.text.titleLarge.pixelSize
                    font.weight: Font.Bold
                    color: root.plan.isFree ? Theme.colors.good : Theme.colors.ink
                    textFormat: Text.PlainText
                }
                Text {
                    objectName: "plan.per"
                    visible: text !== ""
                    anchors.baseline: price.baseline
                    text: root.card.perText
                    font: Theme.text.bodySmall.font
                    color: Theme.colors.inkSecondary
                    textFormat: Text.PlainText
                }
            }
            Text {
                id: equivalent
                objectName: "plan.equivalent"
                visible: text !== ""
                anchors.right: parent.right
                // On the price's baseline.
                y: price.baselineOffset - baselineOffset
                text: root.card.monthlyEquivalentText
                font: Theme.text.bodySmall.font
                color: Theme.colors.inkMuted
                textFormat: Text.PlainText
            }
        }
        Text {
            objectName: "plan.saving"
            visible: text !== ""
            width: parent.width
            text: root.card.savingText
            font: Theme.text.bodySmall.font
            color: Theme.colors.good
            horizontalAlignment: Text.AlignLeft
            wrapMode: Text.Wrap
            textFormat: Text.PlainText
        }
        Column {
            visible: root.plan.features.length > 0
            width: parent.width
            spacing: Theme.spacing.gap4

            Repeater {
                model: root.plan.features
                delegate: StatusLine {
                    id: feature
                    required property string modelData
                    required property int index
                    objectName: "plan.feature." + index
                    width: parent.width
                    icon: "check_circle"
                    iconColor: Theme.colors.good
                    color: Theme.colors.ink
                    text: feature.modelData
                }
            }
        }
        Item {
            visible: root.card.showsBuy
            width: parent.width
            height: Theme.spacing.gap4
        }
        VButton {
            objectName: "plan.buy"
            visible: root.card.showsBuy
            label: BillingTexts.buy
            action: () => root.buyRequested()
        }
    }
}
