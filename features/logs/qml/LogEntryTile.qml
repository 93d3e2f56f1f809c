import QtQuick
import Pelmora.Kit
import Pelmora.Tokens
import Pelmora.Logs

// One entry of the history: the outcome's icon in its colour, the domain
// (always left to right, cut with an ellipsis) over "{outcome} · {clock}",
// and at the end the response time when it is known.
VCard {
    id: root

    /// The LogRow shown.
    required property var row
    /// The outcome's colour: danger for blocked, accent ink for the
    /// service's route, info for the cache, muted ink for a direct answer.
    readonly property color tone: {
        switch (root.row.outcome) {
        case LogOutcome.Blocked:
            return Theme.colors.danger;
        case LogOutcome.Proxied:
            return Theme.colors.accentInk;
        case LogOutcome.Cached:
            return Theme.colors.info;
        default:
            return Theme.colors.inkMuted;
        }
    }

    horizontalPadding: Theme.spacing.gap12
    verticalPadding: Theme.spacing.gap8
    raised: true
    semanticLabel: root.row.domain + "، " + LogsFormat.detail(root.row)

    Item {
        width: parent.width
        implicitHeight: Math.max(icon.height, texts.implicitHeight, time.implicitHeight)
        height: implicitHeight

        VIcon {
            id: icon
            objectName: "logEntry.icon"
            anchors.left: parent.left
            anchors.verticalCenter: parent.verticalCenter
            name: LogsFormat.icon(root.row.outcome)
            size: 17
            color: root.tone
        }

        Column {
            id: texts
            anchors.left: icon.right
            anchors.leftMargin: Theme.spacing.gap12
            anchors.right: time.visible ? time.left : parent.right
            anchors.rightMargin: time.visible ? Theme.spacing.gap8 : 0
            anchors.verticalCenter: parent.verticalCenter
            spacing: 1

            Text {
                objectName: "logEntry.domain"
                width: parent.width
                // The mark opens a left-to-right paragraph, so a name in
                // any script reads from its first label on.
                text: "\u200E" + root.row.domain
                horizontalAlignment: Text.AlignLeft
                font: Theme.text.bodyMedium.font
                color: Theme.colors.ink
                elide: Text.ElideRight
                maximumLineCount: 1
            }
            Text {
                objectName: "logEntry.detail"
                width: parent.width
                text: LogsFormat.detail(root.row)
                horizontalAlignment: Text.AlignLeft
                font: Theme.text.bodySmall.font
                color: Theme.colors.inkMuted
                elide: Text.ElideRight
                maximumLineCount: 1
            }
        }

        Text {
            id: time
            objectName: "logEntry.time"
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            visible: text !== ""
            text: LogsFormat.responseTime(root.row)
            font: Theme.text.bodySmall.font
            color: Theme.colors.inkMuted
        }
    }
}
