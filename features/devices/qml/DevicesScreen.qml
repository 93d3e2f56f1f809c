pragma ComponentBehavior: Bound
import QtQuick
import Pelmora.Kit
import Pelmora.Navigation
import Pelmora.Devices

// The account's devices (/account/devices): a list page titled
// "دستگاه‌ها" over the asynchronous view of the roster; pull, F5, the
// refresh action and retry fetch it again. A card's menu renames (a dialog
// with the current label), issues a new address or revokes (each after its
// confirmation); cancelling any dialog sends nothing. Copying puts the
// whole address on the clipboard with a warning. A refused change says why
// in a failure snack and leaves the list as it was.
VListPage {
    id: root
    objectName: "devicesScreen"

    title: DeviceScreenTexts.title
    back: function () {
        Router.back();
    }
    refresh: () => root.reload()
    // Clear of the floating tab bar of the shell.
    bottomPadding: 96

    readonly property LoadFollower follower: LoadFollower {
        status: DevicesController.status
    }
    readonly property DevicesPlaceholder placeholder: DevicesPlaceholder {}
    /// The device a confirmation asks about.
    property real askedId: 0

    /// Fetches the roster again; the promise settles when the fetch has ended.
    function reload() {
        DevicesController.refresh();
        return root.follower.settled();
    }

    function askRotate(card) {
        root.askedId = card.id;
        root.rotateDialog.ask();
    }
    function askRevoke(card) {
        root.askedId = card.id;
        root.revokeDialog.ask();
    }
    function copy(card) {
        DevicesController.copy(card.address);
        Snacks.showDone(DeviceScreenTexts.copied);
    }

    readonly property RenameDialog renameDialog: RenameDialog {
        objectName: "devices.renameDialog"
        onNamed: (id, label) => DevicesController.rename(id, label)
    }
    readonly property VConfirmDialog rotateDialog: VConfirmDialog {
        objectName: "devices.rotateDialog"
        title: DeviceScreenTexts.rotateTitle
        text: DeviceScreenTexts.rotateMessage
        yesLabel: DeviceScreenTexts.rotateConfirm
        noLabel: DeviceScreenTexts.cancel
        onAnswered: yes => {
            if (yes)
                DevicesController.rotate(root.askedId);
        }
    }
    readonly property VConfirmDialog revokeDialog: VConfirmDialog {
        objectName: "devices.revokeDialog"
        title: DeviceScreenTexts.revokeTitle
        text: DeviceScreenTexts.revokeMessage
        yesLabel: DeviceScreenTexts.revokeConfirm
        noLabel: DeviceScreenTexts.cancel
        onAnswered: yes => {
            if (yes)
                DevicesController.revoke(root.askedId);
        }
    }

    readonly property Connections failures: Connections {
        target: DevicesController
        function onActionFailed(message: string) {
            Snacks.showProblem(message);
        }
    }

    Component.onCompleted: DevicesController.ensureLoaded()

    AsyncView {
        objectName: "devices.view"
        value: root.follower.value
        retry: () => root.reload()
        loading: root.placeholder.rows
        builder: Component {
            DevicesContent {
                onRenameAsked: card => root.renameDialog.ask(card.id, card.label)
                onRotateAsked: card => root.askRotate(card)
                onRevokeAsked: card => root.askRevoke(card)
                onCopyAsked: card => root.copy(card)
            }
        }
    }
}
