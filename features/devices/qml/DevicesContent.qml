pragma ComponentBehavior: Bound
import QtQuick
import Pelmora.Kit
import Pelmora.Tokens
import Pelmora.Devices

// The loaded roster: the empty view without devices; otherwise the
// allowance card and one card per device, 8 apart. Reads the controller's
// list itself, so the content stays while the roster is fetched again. A
// card's menu and copy are reported upwards.
Column {
    id: root

    /// Handed in by the asynchronous view; the list comes from the controller.
    required property var modelData

    signal renameAsked(var card)
    signal rotateAsked(var card)
    signal revokeAsked(var card)
    signal copyAsked(var card)

    /// The last list the controller gave, kept while it is taken down.
    property var page: DevicesController.page
    readonly property var cards: page.cards

    readonly property Connections updates: Connections {
        target: DevicesController
        function onStateChanged() {
            const next = DevicesController.page;
            if (next !== undefined)
                root.page = next;
        }
    }

    spacing: Theme.spacing.gap8

    EmptyView {
        objectName: "devices.empty"
        visible: root.page.isEmpty
        width: root.width
        iconName: "devices"
        title: DeviceScreenTexts.emptyTitle
        message: DeviceScreenTexts.emptyMessage
    }

    AllowanceCard {
        objectName: "devices.allowance"
        visible: !root.page.isEmpty
        width: root.width
        page: root.page
    }

    Repeater {
        objectName: "devices.cards"
        // A new roster makes the cards again: a revoked device's card goes
        // with its entry.
        model: root.cards
        delegate: DeviceCardView {
            id: view
            required property var modelData
            objectName: "devices.card." + view.modelData.id
            width: root.width
            card: view.modelData
            onRenameAsked: root.renameAsked(view.card)
            onRotateAsked: root.rotateAsked(view.card)
            onRevokeAsked: root.revokeAsked(view.card)
            onCopyAsked: root.copyAsked(view.card)
        }
    }
}
