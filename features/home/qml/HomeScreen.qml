import QtQuick
import Pelmora.Connection
import Pelmora.ConnectionVisuals
import Pelmora.Home
import Pelmora.Kit
import Pelmora.Tokens

// The first tab: the connect button and what the connection is doing,
// over a backdrop in the phase's colour. Everything on it follows the
// engine's state record and the registrar's; the page keeps no state of
// its own but its clock and its animations. The page always scrolls; when
// it is taller than its content the free height goes 3 : 4 above the
// button and above the lower panel.
Item {
    id: root
    objectName: "homeScreen"

    readonly property var engine: ConnectionController.state
    /// The community invitation card, given by the shell; none shows nothing.
    property Component inviteCard: null
    readonly property int phase: engine.phase
    readonly property bool connected: phase === ConnectionPhase.Connected
    /// Room left over for the two flexible gaps.
    readonly property real freeHeight: Math.max(0, view.height - page.fixedHeight - 2 * Theme.spacing.pageVertical)

    // Behind everything: soft light in the phase's colour.
    ConnectionBackdrop {
        anchors.fill: parent
        phase: root.phase
        stillness: Motion.still
        inkMutedColor: Theme.colors.inkMuted
        dangerColor: Theme.colors.danger
        infoColor: Theme.colors.info
    }

    Flickable {
        id: view
        anchors.fill: parent
        contentWidth: width
        contentHeight: Math.max(height + 1, page.implicitHeight + 2 * Theme.spacing.pageVertical)
        flickableDirection: Flickable.VerticalFlick
        boundsBehavior: Flickable.DragAndOvershootBounds

        Column {
            id: page
            y: Theme.spacing.pageVertical
            width: Math.min(view.width - 2 * Theme.spacing.pageHorizontal, Theme.spacing.listMaxWidth)
            anchors.horizontalCenter: parent.horizontalCenter

            /// The height of every block but the two flexible gaps.
            readonly property real fixedHeight: {
                let height = 0;
                for (let i = 0; i < children.length; ++i) {
                    if (children[i].flexible !== true)
                        height += children[i].height;
                }
                return height;
            }
            readonly property real flexTop: root.freeHeight * 3 / 7
            readonly property real flexBottom: root.freeHeight * 4 / 7

            VEntrance {
                index: 0
                width: page.width
                HomeHeader { width: page.width }
            }
            VEntrance {
                index: 1
                width: page.width
                Item {
                    width: page.width
                    height: shortcuts.height + Theme.spacing.gap12
                    HomeShortcuts {
                        id: shortcuts
                        y: Theme.spacing.gap12
                        width: page.width
                    }
                }
            }
            VEntrance {
                index: 2
                width: page.width
                Column {
                    width: page.width
                    ActivationCard { width: page.width }
                    // 16 above the card, nothing while it is hidden.
                    Item {
                        width: page.width
                        height: invite.height > 0 ? invite.height + Theme.spacing.gap16 : 0
                        Loader {
                            id: invite
                            y: Theme.spacing.gap16
                            width: page.width
                            active: root.inviteCard !== null
                            sourceComponent: root.inviteCard
                        }
                    }
                }
            }
            Item {
                readonly property bool flexible: true
                width: 1
                height: page.flexTop
            }
            VEntrance {
                index: 3
                width: page.width
                Item {
                    width: page.width
                    height: button.height
                    ConnectButton {
                        id: button
                        objectName: "home.connectButton"
                        anchors.horizontalCenter: parent.horizontalCenter
                        width: 208
                        height: 208
                        phase: root.phase
                        toggle: function () {
                            ConnectionController.toggle();
                        }
                    }
                }
            }
            Item { width: 1; height: Theme.spacing.gap24 }
            VEntrance {
                index: 4
                width: page.width
                StatusPanel {
                    width: page.width
                    engine: root.engine
                }
            }
            Item {
                readonly property bool flexible: true
                width: 1
                height: page.flexBottom
            }
            VEntrance {
                index: 5
                width: page.width
                // Statistics while connected, the resting panel otherwise;
                // the swap cross-fades while the area resizes.
                Item {
                    id: lower
                    width: page.width
                    height: root.connected ? stats.implicitHeight : resting.implicitHeight
                    Behavior on height {
                        NumberAnimation { duration: Motion.of(320); easing.type: Easing.InOutCubic }
                    }
                    SessionStats {
                        id: stats
                        objectName: "home.stats"
                        width: page.width
                        engine: root.engine
                        opacity: root.connected ? 1 : 0
                        visible: opacity > 0
                        running: root.connected
                        Behavior on opacity {
                            NumberAnimation { duration: Motion.of(320) }
                        }
                    }
                    RestingPanel {
                        id: resting
                        objectName: "home.resting"
                        width: page.width
                        opacity: root.connected ? 0 : 1
                        visible: opacity > 0
                        Behavior on opacity {
                            NumberAnimation { duration: Motion.of(320) }
                        }
                    }
                }
            }
            Item { width: 1; height: Theme.spacing.gap12 }
            IdentityStrip {
                width: page.width
                connected: root.connected
            }
            Item { width: 1; height: Theme.spacing.gap8 }
            // Room for the floating tab bar.
            Item { width: 1; height: 84 }
        }
    }
}
