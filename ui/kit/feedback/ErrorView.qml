import QtQuick
import Pelmora.Tokens
import Pelmora.Kit

// Content that failed to load: an error icon, the message and a retry
// button, centred. The message is the service error's own when `error` is
// one (an AsyncError with serviceError), else the general text.
Item {
    id: root

    property var error
    property var retry: null

    readonly property string message: Snacks.failureText(error)

    implicitWidth: column.implicitWidth + 2 * Theme.spacing.gap16
    implicitHeight: column.implicitHeight + 2 * 32

    Column {
        id: column
        anchors.centerIn: parent
        width: Math.max(0, root.width - 2 * Theme.spacing.gap16)

        VIcon {
            anchors.horizontalCenter: parent.horizontalCenter
            name: "error"
            size: 40
            color: Theme.colors.danger
        }
        Item { width: 1; height: Theme.spacing.gap16 }
        Text {
            width: parent.width
            text: root.message
            font: Theme.text.bodyMedium.font
            color: Theme.colors.inkSecondary
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
        }
        Item { width: 1; height: Theme.spacing.gap24 }
        VButton {
            anchors.horizontalCenter: parent.horizontalCenter
            variant: VButtonVariant.Outlined
            expand: false
            label: FeedbackTexts.retry
            action: () => {
                if (typeof root.retry === "function")
                    root.retry.call(null);
            }
        }
    }
}
