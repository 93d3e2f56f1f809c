pragma ComponentBehavior: Bound
import QtQuick
import Pelmora.Kit
import Pelmora.Tokens
import Pelmora.Navigation
import Pelmora.Identity

// The registered networks (/account/addresses): a list page titled
// "شبکه‌های ثبت‌شده" with the explainer, then (placeholders until a
// status is there, which opening the screen asks for) the current-network
// card, the section "ثبت‌شده‌ها" with its count, and one card per address or
// the empty view. Pull, F5 and the refresh action fetch the status again.
// Removing asks first; a refusal says why in a failure snack.
VListPage {
    id: root
    objectName: "networksScreen"

    title: NetworksTexts.title
    back: function () {
        Router.back();
    }
    refresh: () => root.reload()
    // Clear of the floating tab bar of the shell.
    bottomPadding: 96

    readonly property var page: RegisteredNetworks.page
    readonly property bool loaded: page !== undefined
    readonly property var registrar: IpRegistrar.state
    /// The address a removal asks about.
    property real askedId: 0

    /// Fetches the status again; the promise settles when that fetch ends.
    function reload() {
        return new Promise(resolve => {
            const done = () => {
                IpRegistrar.statusRefreshed.disconnect(done);
                resolve();
            };
            IpRegistrar.statusRefreshed.connect(done);
            RegisteredNetworks.opened();
        });
    }

    function register() {
        IpRegistrar.registerNow();
    }

    readonly property Connections outcomes: Connections {
        target: IpRegistrar
        function onStateChanged() {
            const state = IpRegistrar.state;
            if (root.registering && state.phase !== RegistrarPhase.Proving) {
                root.registering = false;
                if (state.phase === RegistrarPhase.Refused && state.message !== undefined)
                    Snacks.showProblem(state.message);
            }
        }
    }
    /// "ثبت این شبکه" was pressed and its attempt has not ended.
    property bool registering: false

    readonly property Connections failures: Connections {
        target: RegisteredNetworks
        function onRemoveFailed(message: string) {
            Snacks.showProblem(message);
        }
    }

    readonly property VConfirmDialog removeDialog: VConfirmDialog {
        objectName: "networks.removeDialog"
        title: NetworksTexts.removeTitle
        yesLabel: NetworksTexts.remove
        noLabel: NetworksTexts.cancel
        onAnswered: yes => {
            if (yes)
                RegisteredNetworks.remove(root.askedId);
        }
    }

    Component.onCompleted: RegisteredNetworks.opened()

    VCard {
        objectName: "networks.explainer"
        Item {
            width: parent.width
            height: Math.max(bulb.height, explainer.implicitHeight)
            VIcon {
                id: bulb
                anchors.left: parent.left
                anchors.top: parent.top
                name: "lightbulb"
                size: 24
                color: Theme.colors.accentInk
            }
            Text {
                id: explainer
                anchors.left: bulb.right
                anchors.leftMargin: Theme.spacing.gap12
                anchors.right: parent.right
                text: NetworksTexts.explainer
                font: Theme.text.bodyMedium.font
                color: Theme.colors.inkSecondary
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignLeft
            }
        }
    }

    // One column, so that what is hidden takes no room.
    Column {
        objectName: "networks.body"
        spacing: Theme.spacing.gap12

        NetworksPlaceholder {
            objectName: "networks.placeholder"
            width: parent.width
            visible: !root.loaded
        }

        CurrentNetworkCard {
            objectName: "networks.current"
            width: parent.width
            visible: root.loaded && root.page.hasCurrent
            page: root.page
            proving: root.registrar.phase === RegistrarPhase.Proving
            onRegisterAsked: {
                root.registering = true;
                root.register();
            }
        }

        VSection {
            objectName: "networks.section"
            width: parent.width
            visible: root.loaded
            title: NetworksTexts.section
            trailing: VChip {
                objectName: "networks.count"
                label: root.loaded ? root.page.count : ""
                color: root.loaded && root.page.atLimit ? Theme.colors.warning : Theme.colors.inkSecondary
            }
        }

        EmptyView {
            objectName: "networks.empty"
            width: parent.width
            visible: root.loaded && root.page.rows.length === 0
            iconName: "wifi_off"
            title: NetworksTexts.emptyTitle
            message: NetworksTexts.emptyMessage
        }

        Column {
            objectName: "networks.rows"
            visible: root.loaded
            width: parent.width
            spacing: Theme.spacing.gap8
            Repeater {
                model: root.loaded ? root.page.rows : []
                delegate: NetworkRowCard {
                    id: card
                    required property var modelData
                    objectName: "networks.row." + card.modelData.id
                    width: parent ? parent.width : 0
                    row: card.modelData
                    onRemoveAsked: {
                        root.askedId = card.modelData.id;
                        root.removeDialog.text = card.modelData.removeQuestion;
                        root.removeDialog.ask();
                    }
                }
            }
        }
    }
}
