pragma ComponentBehavior: Bound
import QtQuick
import Pelmora.Kit
import Pelmora.Tokens
import Pelmora.Billing

// The crypto part of the top-up sheet for the amount typed: a prompt for
// an amount, a thin bar while the networks load, the failure, the reason
// crypto is not offered, or the tether equivalent and one radio row per
// network. Choosing a row reports its currency through `choose`.
Column {
    id: root

    /// A NetworksBlock.
    property var block
    /// The chosen currency; empty for none.
    property string chosen: ""

    signal choose(string currency)

    readonly property int kind: block !== undefined ? block.kind : NetworksKind.NeedsAmount

    spacing: Theme.spacing.gap8

    VProgressLine {
        width: parent.width
        visible: root.kind === NetworksKind.Loading
    }
    Text {
        objectName: "networks.text"
        width: parent.width
        visible: text !== ""
        text: root.block !== undefined ? root.block.text : ""
        font: Theme.text.bodySmall.font
        color: root.kind === NetworksKind.Failed ? Theme.colors.danger
             : root.kind === NetworksKind.Unavailable ? Theme.colors.warning
             : root.kind === NetworksKind.Available ? Theme.colors.inkSecondary
             : Theme.colors.inkMuted
        wrapMode: Text.Wrap
        horizontalAlignment: Text.AlignLeft
    }
    Repeater {
        model: root.kind === NetworksKind.Available ? root.block.choices : []
        delegate: VPressable {
            id: row
            required property var modelData
            readonly property bool selected: modelData.currency === root.chosen
            objectName: "networks.row." + modelData.currency
            width: root.width
            height: 44
            semanticLabel: modelData.title
            action: () => root.choose(row.modelData.currency)
            Accessible.role: Accessible.RadioButton
            Accessible.checked: selected

            Row {
                anchors.verticalCenter: parent.verticalCenter
                spacing: Theme.spacing.gap12
                VIcon {
                    anchors.verticalCenter: parent.verticalCenter
                    name: row.selected ? "radio_button_checked" : "radio_button_unchecked"
                    color: row.selected ? Theme.colors.accentInk : Theme.colors.inkMuted
                    size: 22
                }
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    text: row.modelData.title
                    font: Theme.text.bodyLarge.font
                    color: Theme.colors.ink
                }
            }
        }
    }
}
