pragma ComponentBehavior: Bound
import QtQuick
import Pelmora.Kit
import Pelmora.Tokens
import Pelmora.Logs

// The loaded history, top to bottom: the privacy note; 8 below it the
// on/off switch with the retention and, on a plan without the history, the
// lock reason while it is off; when something is stored, the section with
// its count and the clear button, then one tile per entry fetched (none
// while recording is off); otherwise, while recording is on, the empty
// view.
Column {
    id: root

    /// The LogsView, as AsyncView hands it.
    required property var modelData
    readonly property var settings: modelData.settings
    readonly property var rows: modelData.rows

    /// The clear button was pressed; `storedRows` entries would go.
    signal clearRequested(int storedRows)

    VCard {
        objectName: "logs.privacyNote"
        width: root.width
        raised: true
        Row {
            width: parent.width
            spacing: Theme.spacing.gap12
            VIcon {
                id: noteIcon
                name: "privacy_tip"
                size: 20
                color: Theme.colors.inkSecondary
            }
            Text {
                objectName: "logs.privacyText"
                width: parent.width - noteIcon.width - parent.spacing
                text: LogsTexts.privacyNote
                horizontalAlignment: Text.AlignLeft
                font: Theme.text.bodySmall.font
                lineHeight: Theme.text.bodySmall.lineHeight
                color: Theme.colors.inkSecondary
                wrapMode: Text.Wrap
            }
        }
    }

    Item {
        width: 1
        height: Theme.spacing.gap8
    }

    VSwitchTile {
        objectName: "logs.switch"
        width: root.width
        title: LogsTexts.switchTitle
        subtitle: LogsFormat.retention(root.settings.retentionDays)
        icon: "history"
        value: root.settings.enabled
        busy: QueryLogsController.saving
        lockReason: LogsFormat.lockReason(root.settings)
        onChangeRequested: on => QueryLogsController.setEnabled(on)
    }

    VSection {
        objectName: "logs.section"
        width: root.width
        visible: root.settings.storedRows > 0
        title: LogsTexts.latestSection
        subtitle: LogsFormat.stored(root.settings.storedRows)
        trailing: VButton {
            objectName: "logs.clear"
            variant: VButtonVariant.Text
            expand: false
            label: LogsTexts.clear
            action: () => root.clearRequested(root.settings.storedRows)
        }
    }

    Repeater {
        model: root.settings.storedRows > 0 ? root.rows : []
        delegate: Item {
            id: slot
            required property var modelData
            width: root.width
            height: tile.height + Theme.spacing.gap4
            LogEntryTile {
                id: tile
                objectName: "logEntry"
                width: parent.width
                row: slot.modelData
            }
        }
    }

    EmptyView {
        objectName: "logs.empty"
        width: root.width
        visible: root.settings.enabled && root.settings.storedRows <= 0
        iconName: "hourglass_empty"
        title: LogsTexts.emptyTitle
        message: LogsTexts.emptyMessage
    }
}
