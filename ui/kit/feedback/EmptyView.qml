import QtQuick
import Pelmora.Tokens
import Pelmora.Kit

// Nothing to show: an icon, a title, a message and, when given, an action
// (a VButton) below them, centred.
Item {
    id: root

    /// The icon's ligature name in the kit's icon font (see VIcon).
    property string iconName: "info"
    property string title: ""
    property string message: ""
    /// The optional action, usually a VButton.
    property Component action: null

    implicitWidth: column.implicitWidth + 2 * Theme.spacing.gap16
    implicitHeight: column.implicitHeight + 2 * 32

    Column {
        id: column
        anchors.centerIn: parent
        width: Math.max(0, root.width - 2 * Theme.spacing.gap16)

        VIcon {
            anchors.horizontalCenter: parent.horizontalCenter
            name: root.iconName
            size: 40
            color: Theme.colors.inkMuted
        }
        Item { width: 1; height: Theme.spacing.gap16 }
        Text {
            width: parent.width
            text: root.title
            font: Theme.text.titleSmall.font
            color: Theme.text.titleSmall.color
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
        }
        Item { width: 1; height: Theme.spacing.gap8 }
        Text {
            width: parent.width
            text: root.message
            font: Theme.text.bodySmall.font
            color: Theme.colors.inkSecondary
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
        }
        Item { width: 1; height: Theme.spacing.gap24; visible: root.action !== null }
        Loader {
            anchors.horizontalCenter: parent.horizontalCenter
            active: root.action !== null
            sourceComponent: root.action
        }
    }
}
