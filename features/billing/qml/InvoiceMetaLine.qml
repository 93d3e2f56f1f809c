import QtQuick
import Pelmora.Tokens
import Pelmora.Billing

// A meta line of the invoice's header: "{label}: " in muted ink, then the
// value in secondary ink, on one line.
Row {
    id: root

    /// The InvoiceMeta to show.
    property var meta

    spacing: Theme.spacing.gap4

    Text {
        id: label
        objectName: "meta.label"
        text: root.meta.label.trim()
        font: Theme.text.bodySmall.font
        color: Theme.colors.inkMuted
        textFormat: Text.PlainText
    }
    Text {
        objectName: "meta.value"
        width: Math.min(implicitWidth, Math.max(0, root.width - label.width - root.spacing))
        text: root.meta.value
        font: Theme.text.bodySmall.font
        color: Theme.colors.inkSecondary
        elide: Text.ElideRight
        maximumLineCount: 1
        textFormat: Text.PlainText
    }
}
