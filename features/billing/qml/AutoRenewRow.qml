import QtQuick
import Pelmora.Kit
import Pelmora.Tokens
import Pelmora.Billing

// The automatic-renewal row of the status card: the title "تمدید خودکار"
// and under it what renewing brings, and at the end the switch showing
// `value`, or a small spinner in its place while `busy`. It never changes
// `value` itself: a tap on the row (the switch included) only asks for the
// opposite through `changeRequested`, and not while busy.
VPressable {
    id: root

    property string subtitle: ""
    /// The value the service holds.
    property bool value: false
    /// A change is in flight.
    property bool busy: false

    /// A tap asks for `newValue`, the opposite of `value`.
    signal changeRequested(bool newValue)

    implicitHeight: Math.max(texts.implicitHeight, trailing.height)
    height: implicitHeight
    pressedScale: 0.99
    semanticLabel: BillingTexts.autoRenewTitle
    action: busy ? null : () => root.changeRequested(!root.value)
    Accessible.checkable: true
    Accessible.checked: value

    Column {
        id: texts
        anchors.left: parent.left
        anchors.right: trailing.left
        anchors.rightMargin: Theme.spacing.gap12
        anchors.verticalCenter: parent.verticalCenter
        spacing: Theme.spacing.gap2

        Text {
            width: parent.width
            text: BillingTexts.autoRenewTitle
            font: Theme.text.titleSmall.font
            lineHeight: Theme.text.titleSmall.lineHeight
            color: Theme.text.titleSmall.color
            horizontalAlignment: Text.AlignLeft
            elide: Text.ElideRight
            maximumLineCount: 1
            Accessible.ignored: true
        }
        Text {
            objectName: "autoRenew.text"
            width: parent.width
            text: root.subtitle
            font: Theme.text.bodySmall.font
            lineHeight: Theme.text.bodySmall.lineHeight
            color: Theme.colors.inkSecondary
            horizontalAlignment: Text.AlignLeft
            wrapMode: Text.Wrap
            textFormat: Text.PlainText
        }
    }

    Item {
        id: trailing
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        width: 52
        height: 32

        VSpinner {
            objectName: "autoRenew.spinner"
            anchors.centerIn: parent
            visible: root.busy
            size: 18
            strokeWidth: 2.2
        }
        VSwitch {
            objectName: "autoRenew.switch"
            anchors.fill: parent
            visible: !root.busy
            checked: root.value
        }
    }
}
