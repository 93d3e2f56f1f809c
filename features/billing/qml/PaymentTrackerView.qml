import QtQuick
import Pelmora.Kit
import Pelmora.Tokens
import Pelmora.Billing

// The payment tracker: a sheet that only its close button (or a final
// status, 900 ms later) closes. The header, the crypto instructions with
// the address to copy, the status line with its icon, the confirmations
// and the spinner while waiting, the note, and "بررسی دوباره" once
// polling stopped. The state is a TrackerSheetState from
// `Payments.track`; `done(settled)` follows the close.
VSheet {
    id: root
    objectName: "paymentTracker"

    property TrackerSheetState tracker: null
    readonly property var page: tracker ? tracker.page : undefined

    signal done(bool settled)

    dismissable: false
    heightRatio: 0.9
    onOpened: if (tracker) tracker.start()
    onClosed: root.done(root.tracker !== null && root.tracker.settled)

    readonly property Connections closes: Connections {
        target: root.tracker
        function onClosed() {
            root.close();
        }
    }

    function lineIcon(line: int): string {
        switch (line) {
        case TrackerLine.Settled: return "check_circle";
        case TrackerLine.Failed: return "cancel";
        case TrackerLine.Stopped: return "schedule";
        default: return "hourglass_top";
        }
    }
    function lineColor(line: int): color {
        switch (line) {
        case TrackerLine.Settled: return Theme.colors.good;
        case TrackerLine.Failed: return Theme.colors.danger;
        case TrackerLine.Stopped: return Theme.colors.warning;
        default: return Theme.colors.accentInk;
        }
    }

    Column {
        padding: Theme.spacing.gap16
        topPadding: 0
        spacing: Theme.spacing.gap12

        Item {
            width: parent.width - 2 * parent.padding
            height: Math.max(header.implicitHeight, closeButton.height)
            Text {
                id: header
                objectName: "paymentTracker.header"
                anchors.left: parent.left
                anchors.right: closeButton.left
                anchors.verticalCenter: parent.verticalCenter
                text: root.page !== undefined ? root.page.header : ""
                font: Theme.text.titleMedium.font
                color: Theme.colors.ink
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignLeft
            }
            VIconButton {
                id: closeButton
                objectName: "paymentTracker.close"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                icon: "close"
                tooltip: WalletTexts.close
                action: () => root.tracker.close()
            }
        }

        Column {
            objectName: "paymentTracker.instructions"
            width: parent.width - 2 * parent.padding
            visible: root.page !== undefined && root.page.showsInstructions
            spacing: Theme.spacing.gap8
            Text {
                width: parent.width
                visible: text !== ""
                text: root.page !== undefined ? root.page.networkLabel : ""
                font: Theme.text.labelLarge.font
                color: Theme.colors.accentInk
                horizontalAlignment: Text.AlignLeft
            }
            Text {
                objectName: "paymentTracker.instruction"
                width: parent.width
                text: root.page !== undefined ? root.page.instruction : ""
                font: Theme.text.bodyMedium.font
                color: Theme.colors.inkSecondary
                wrapMode: Text.Wrap
                lineHeight: 1.4
                horizontalAlignment: Text.AlignLeft
            }
            VPressable {
                objectName: "paymentTracker.address"
                width: parent.width
                height: addressRow.implicitHeight + 2 * Theme.spacing.gap12
                semanticLabel: WalletTexts.addressCopied
                action: () => {
                    Payments.copy(root.page.address);
                    Snacks.showDone(WalletTexts.addressCopied);
                }
                Rectangle {
                    anchors.fill: parent
                    radius: Theme.radii.card
                    color: Theme.colors.surface
                    border.color: Theme.colors.hairline
                }
                Row {
                    id: addressRow
                    // Addresses read left to right whatever the page's direction.
                    LayoutMirroring.enabled: false
                    LayoutMirroring.childrenInherit: true
                    x: Theme.spacing.gap12
                    y: Theme.spacing.gap12
                    width: parent.width - 2 * Theme.spacing.gap12
                    spacing: Theme.spacing.gap8
                    Text {
                        width: parent.width - copyIcon.width - parent.spacing
                        text: root.page !== undefined ? root.page.address : ""
                        font.family: "monospace"
                        font.pixelSize: 13
                        color: Theme.colors.ink
                        wrapMode: Text.WrapAnywhere
                        horizontalAlignment: Text.AlignLeft
                    }
                    VIcon {
                        id: copyIcon
                        name: "content_copy"
                        size: 18
                        color: Theme.colors.inkMuted
                    }
                }
            }
        }

        Row {
            objectName: "paymentTracker.line"
            width: parent.width - 2 * parent.padding
            spacing: Theme.spacing.gap12
            readonly property int line: root.page !== undefined ? root.page.line : TrackerLine.Waiting
            VIcon {
                id: lineIcon
                objectName: "paymentTracker.lineIcon"
                name: root.lineIcon(parent.line)
                color: root.lineColor(parent.line)
                size: 24
            }
            Column {
                width: parent.width - lineIcon.width - parent.spacing
                       - (spinner.visible ? spinner.width + parent.spacing : 0)
                spacing: Theme.spacing.gap4
                Text {
                    objectName: "paymentTracker.lineText"
                    width: parent.width
                    text: root.page !== undefined ? root.page.lineText : ""
                    font: Theme.text.bodyLarge.font
                    color: Theme.colors.ink
                    wrapMode: Text.Wrap
                    lineHeight: 1.4
                    horizontalAlignment: Text.AlignLeft
                }
                Text {
                    objectName: "paymentTracker.confirmations"
                    width: parent.width
                    visible: text !== ""
                    text: root.page !== undefined ? root.page.confirmationsText : ""
                    font: Theme.text.bodySmall.font
                    color: Theme.colors.inkMuted
                    horizontalAlignment: Text.AlignLeft
                }
            }
            VSpinner {
                id: spinner
                objectName: "paymentTracker.spinner"
                visible: root.tracker !== null && root.tracker.waiting
                size: 20
            }
        }

        Text {
            objectName: "paymentTracker.note"
            width: parent.width - 2 * parent.padding
            visible: text !== ""
            text: root.page !== undefined ? root.page.note : ""
            font: Theme.text.bodySmall.font
            color: Theme.colors.inkMuted
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignLeft
        }

        VButton {
            objectName: "paymentTracker.recheck"
            width: parent.width - 2 * parent.padding
            expand: false
            visible: root.tracker !== null && root.tracker.stopped
            variant: VButtonVariant.Outlined
            label: WalletTexts.recheck
            action: () => root.tracker.recheck()
        }
    }
}
