import QtQuick
import Pelmora.Tokens
import Pelmora.Kit

// Motion: the counters and a column whose blocks enter one after another
// (still in pictures, so every block shows in place).
Column {
    id: root

    spacing: Theme.spacing.gap8

    component Block: VCard {
        property alias text: label.text
        raised: false
        Text {
            id: label
            width: parent.width
            font: Theme.text.bodyMedium.font
            color: Theme.colors.ink
        }
    }

    VSection {
        width: parent.width
        title: "شمارنده‌ها"
    }
    Row {
        width: parent.width
        spacing: Theme.spacing.gap24
        VCountUp {
            value: 1284
            textStyle: Theme.text.headlineSmall
        }
        VMoneyCountUp {
            amount: 1250000
            textStyle: Theme.text.headlineSmall
        }
    }

    VSection {
        width: parent.width
        title: "ورود پله‌ای"
    }
    VEntranceColumn {
        width: parent.width
        spacing: Theme.spacing.gap8
        Block {
            text: "نخست"
        }
        Block {
            text: "دوم"
        }
        Block {
            text: "سوم"
        }
    }
}
