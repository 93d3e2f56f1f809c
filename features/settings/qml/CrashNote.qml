import QtQuick
import Pelmora.Kit
import Pelmora.Settings
import Pelmora.Tokens

// The last crash record on the diagnostics card: a box tinted with the
// danger colour (6 %, border 22 %, radius 14, 12 inside) with an error
// icon, the heading in the danger colour and "پاک کردن" at the end of that
// line; below it the record in small monospace secondary text, left to
// right, scrolling inside at most 140 pixels.
Rectangle {
    id: root
    objectName: "diagnostics.crash"

    property string record: ""

    readonly property color danger: Theme.colors.danger

    implicitHeight: column.implicitHeight + 2 * Theme.spacing.gap12
    radius: Theme.radii.tile
    color: Qt.rgba(danger.r, danger.g, danger.b, 0.06)
    border.width: 1
    border.color: Qt.rgba(danger.r, danger.g, danger.b, 0.22)

    Column {
        id: column
        x: Theme.spacing.gap12
        y: Theme.spacing.gap12
        width: root.width - 2 * Theme.spacing.gap12
        spacing: Theme.spacing.gap8

        Item {
            width: parent.width
            height: Math.max(heading.implicitHeight, clear.implicitHeight)

            VIcon {
                id: icon
                anchors.left: parent.left
                anchors.verticalCenter: parent.verticalCenter
                name: "bug_report"
                size: 16
                color: root.danger
            }
            Text {
                id: heading
                anchors.left: icon.right
                anchors.leftMargin: Theme.spacing.gap8
                anchors.right: clear.left
                anchors.rightMargin: Theme.spacing.gap8
                anchors.verticalCenter: parent.verticalCenter
                text: SettingsTexts.crashTitle
                font: Theme.text.labelLarge.font
                color: root.danger
                horizontalAlignment: Text.AlignLeft
                elide: Text.ElideRight
            }
            VButton {
                id: clear
                objectName: "diagnostics.clearCrash"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                variant: VButtonVariant.Text
                expand: false
                label: SettingsTexts.clearCrash
                action: () => DiagnosticsSource.clearCrashRecord()
            }
        }

        Flickable {
            id: scroller
            width: parent.width
            height: Math.min(recordText.implicitHeight, 140)
            contentWidth: width
            contentHeight: recordText.implicitHeight
            flickableDirection: Flickable.VerticalFlick
            boundsBehavior: Flickable.StopAtBounds
            interactive: contentHeight > height
            clip: true
            // The record is English: left to right, from the left edge.
            LayoutMirroring.enabled: false
            LayoutMirroring.childrenInherit: true

            Text {
                id: recordText
                objectName: "diagnostics.crashRecord"
                width: scroller.width
                text: root.record
                font.family: "monospace"
                font.pixelSize: Theme.text.bodySmall.pixelSize - 1
                color: Theme.colors.inkSecondary
                horizontalAlignment: Text.AlignLeft
                wrapMode: Text.WrapAtWordBoundaryOrAnywhere
                textFormat: Text.PlainText
            }
        }
    }
}
