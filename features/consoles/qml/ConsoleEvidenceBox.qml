import QtQuick
import Pelmora.Kit
import Pelmora.Tokens
import Pelmora.Consoles

// One recent request: a game controller in accent ink when it looked like
// a console's, else a globe; the domain (left to right, cut with an
// ellipsis) over "{group} — {response}", and its age at the end.
Rectangle {
    id: root

    /// The ConsoleEvidenceRow.
    property var row

    implicitHeight: texts.implicitHeight + 2 * Theme.spacing.gap12
    radius: 10
    color: Theme.colors.surface
    border.width: 1
    border.color: Theme.colors.hairline

    VIcon {
        id: icon
        anchors.left: parent.left
        anchors.leftMargin: Theme.spacing.gap12
        anchors.verticalCenter: parent.verticalCenter
        name: root.row.console ? "sports_esports" : "public"
        size: 17
        color: root.row.console ? Theme.colors.accentInk : Theme.colors.inkMuted
    }
    Text {
        id: age
        objectName: "consoles.evidence.age"
        anchors.right: parent.right
        anchors.rightMargin: Theme.spacing.gap12
        anchors.verticalCenter: parent.verticalCenter
        text: root.row.age
        font: Theme.text.labelSmall.font
        color: Theme.colors.inkMuted
    }
    Column {
        id: texts
        anchors.left: icon.right
        anchors.leftMargin: Theme.spacing.gap12
        anchors.right: age.left
        anchors.rightMargin: Theme.spacing.gap8
        anchors.verticalCenter: parent.verticalCenter
        spacing: Theme.spacing.gap2
        Text {
            objectName: "consoles.evidence.domain"
            width: parent.width
            // A domain reads left to right; it starts at the start edge.
            text: "\u2066" + root.row.domain + "\u2069"
            font: Theme.text.labelLarge.font
            color: Theme.colors.ink
            elide: Text.ElideRight
            horizontalAlignment: Text.AlignLeft
        }
        Text {
            width: parent.width
            text: root.row.detail
            font: Theme.text.labelSmall.font
            color: Theme.colors.inkMuted
            elide: Text.ElideRight
            horizontalAlignment: Text.AlignLeft
        }
    }
}
