import QtQuick
import Pelmora.Connection
import Pelmora.Home
import Pelmora.Kit
import Pelmora.Navigation
import Pelmora.Tokens

// The set-up checklist of a new account, while the service says it still
// needs activation; otherwise it takes no space and says nothing (not even
// when the activation cannot be loaded). Each change of the connection into
// `connected` (or a card made while connected) asks for the activation
// again 6 and 20 seconds later, so the ticks follow without the user; the
// two rechecks are independent, and leaving the card cancels both.
Item {
    id: root

    readonly property bool shown: ActivationHolder.shown
    readonly property var engine: ConnectionController.state
    readonly property int phase: engine.phase

    implicitHeight: shown ? Theme.spacing.gap16 + card.implicitHeight : 0
    visible: shown

    QtObject {
        id: own
        /// The phase seen last; -1 before the first.
        property int lastPhase: -1
    }
    function follow() {
        const becameConnected = phase === ConnectionPhase.Connected && own.lastPhase !== ConnectionPhase.Connected;
        own.lastPhase = phase;
        if (becameConnected && shown) {
            soon.restart();
            later.restart();
        }
    }
    onPhaseChanged: follow()
    Component.onCompleted: {
        ActivationHolder.ensureLoaded();
        follow();
    }

    KitTimer {
        id: soon
        objectName: "activation.recheck6"
        interval: 6000
        onTriggered: if (root.shown) ActivationHolder.reload()
    }
    KitTimer {
        id: later
        objectName: "activation.recheck20"
        interval: 20000
        onTriggered: if (root.shown) ActivationHolder.reload()
    }
    // Timers end with the card (a KitTimer stops when destroyed); also when
    // the card stops showing.
    onShownChanged: if (!shown) {
        soon.stop();
        later.stop();
    }

    VCard {
        id: card
        objectName: "home.activation"
        y: Theme.spacing.gap16
        width: root.width
        highlighted: true
        raised: true
        padding: Theme.spacing.gap16
        Column {
            width: parent.width
            spacing: Theme.spacing.gap16
            Row {
                spacing: Theme.spacing.gap12
                VIcon {
                    anchors.verticalCenter: parent.verticalCenter
                    name: "checklist"
                    size: 20
                    color: Theme.colors.accentInk
                }
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    text: HomeTexts.checklistTitle
                    font: Theme.text.titleSmall.font
                    color: Theme.colors.ink
                }
            }
            Column {
                width: parent.width
                Repeater {
                    model: ActivationHolder.steps
                    delegate: ChecklistStepRow {
                        required property var modelData
                        required property int index
                        objectName: "activation.step" + index
                        width: parent.width
                        step: modelData
                        tap: modelData.opensServices ? function () {
                            Router.go("/services");
                        } : null
                    }
                }
            }
        }
    }
}
