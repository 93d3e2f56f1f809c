import QtQuick
import Pelmora.Tokens
import Pelmora.Kit

// `count` loading placeholders of `height`, 12 apart.
Column {
    id: root

    property int count: 3
    property real blockHeight: 76

    spacing: Theme.spacing.gap12

    Repeater {
        // One entry per block, each the block's height.
        model: Array(Math.max(0, root.count)).fill(root.blockHeight)
        Skeleton {
            required property real modelData
            height: modelData
        }
    }
}
