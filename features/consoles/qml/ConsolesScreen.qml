import QtQuick
import Pelmora.Kit
import Pelmora.Tokens
import Pelmora.Navigation
import Pelmora.Consoles

// Consoles and TV (/account/consoles): a list page titled
// "کنسول و تلویزیون" with the explainer, then the asynchronous view of the
// shared set-up. While the screen is open the watch checks whether the home
// network's requests reach the service: at once, every 5 seconds while the
// program is in front, on return to the front, on "بررسی دوباره" and on
// every refresh; never behind carrier-grade NAT. After the first frame the
// network's status is fetched again. Pull, F5 and the refresh action reload
// the set-up, the status and the check together and end when all three
// have.
VListPage {
    id: root
    objectName: "consolesScreen"

    title: ConsolesTexts.title
    back: function () {
        Router.back();
    }
    refresh: () => root.reload()
    // Clear of the floating tab bar of the shell.
    bottomPadding: 96

    readonly property LoadFollower follower: LoadFollower {
        status: ConsoleSetupController.status
    }
    /// The status was asked for after the first frame.
    property bool statusAsked: false

    /// Reloads the set-up and the status and runs a check; the promise
    /// settles when all three have ended (at once for a check that did not
    /// start because one runs or none may be sent).
    function reload() {
        ConsoleSetupController.reload();
        const setup = root.follower.settled();
        const status = new Promise(resolve => {
            const done = () => {
                ConsoleWatch.statusRefreshed.disconnect(done);
                resolve();
            };
            ConsoleWatch.statusRefreshed.connect(done);
            ConsoleWatch.refreshStatus();
        });
        const check = new Promise(resolve => {
            if (!ConsoleWatch.checkNow()) {
                resolve();
                return;
            }
            const done = () => {
                if (ConsoleWatch.checking)
                    return;
                ConsoleWatch.checkChanged.disconnect(done);
                resolve();
            };
            ConsoleWatch.checkChanged.connect(done);
        });
        return Promise.all([setup, status, check]);
    }

    Component.onCompleted: ConsoleWatch.opened()
    Component.onDestruction: ConsoleWatch.closed()

    readonly property Connections firstFrame: Connections {
        target: root.Window.window
        enabled: !root.statusAsked
        function onFrameSwapped() {
            root.statusAsked = true;
            ConsoleWatch.refreshStatus();
        }
    }

    VCard {
        objectName: "consoles.explainer"
        Item {
            width: parent.width
            height: Math.max(pad.height, explainer.implicitHeight)
            VIcon {
                id: pad
                anchors.left: parent.left
                anchors.top: parent.top
                name: "sports_esports"
                size: 20
                color: Theme.colors.accentInk
            }
            Text {
                id: explainer
                anchors.left: pad.right
                anchors.leftMargin: Theme.spacing.gap12
                anchors.right: parent.right
                text: ConsolesTexts.explainer
                font: Theme.text.bodySmall.font
                color: Theme.colors.inkSecondary
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignLeft
            }
        }
    }

    AsyncView {
        objectName: "consoles.view"
        value: root.follower.value
        retry: () => root.reload()
        builder: Component {
            ConsolesContent {}
        }
    }
}
