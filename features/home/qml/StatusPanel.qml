import QtQuick
import Pelmora.Connection
import Pelmora.Kit
import Pelmora.Tokens

// What the engine is doing, in words: a title and a detail line per phase
// (sliding up and fading in on every change of phase), the latency pill
// while connected, the failure's message, the engine's notice and a
// captive portal's choice.
Column {
    id: root

    /// The engine's state record.
    property var engine

    readonly property int phase: engine.phase
    readonly property color titleColor: phase === ConnectionPhase.Connected ? Theme.colors.accentInk
                                      : phase === ConnectionPhase.Failed ? Theme.colors.danger
                                      : Theme.colors.ink

    onPhaseChanged: enter.restart()

    Item {
        width: root.width
        height: lines.implicitHeight
        Column {
            id: lines
            width: parent.width
            spacing: Theme.spacing.gap4
            Text {
                objectName: "home.statusTitle"
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: ConnectionFormat.statusTitle(root.phase)
                font: Theme.text.displaySmall.font
                color: root.titleColor
                wrapMode: Text.Wrap
            }
            Text {
                objectName: "home.statusDetail"
                width: parent.width
                visible: text !== ""
                horizontalAlignment: Text.AlignHCenter
                text: ConnectionFormat.statusDetail(root.phase, root.engine.dohHost)
                font: Theme.text.bodyMedium.font
                color: Theme.colors.inkSecondary
                wrapMode: Text.Wrap
            }
        }
        ParallelAnimation {
            id: enter
            NumberAnimation {
                target: lines; property: "y"; from: 8; to: 0
                duration: Motion.of(Motion.small); easing.type: Easing.OutCubic
            }
            NumberAnimation {
                target: lines; property: "opacity"; from: 0; to: 1
                duration: Motion.of(Motion.small); easing.type: Easing.OutCubic
            }
        }
    }

    PingPill {
        width: root.width
        latencyUs: root.phase === ConnectionPhase.Connected ? root.engine.latencyUs : undefined
    }

    // The failure's message, 16 below what is above it.
    Item {
        width: root.width
        height: failure.shown ? Theme.spacing.gap4 : 0
    }
    InlineMessage {
        id: failure
        objectName: "home.failure"
        width: root.width
        tone: MessageTone.Warning
        message: root.phase === ConnectionPhase.Failed ? root.engine.message : undefined
    }
    InlineMessage {
        objectName: "home.notice"
        width: root.width
        tone: MessageTone.Info
        message: root.engine.notice
    }
    PortalCard {
        width: root.width
        engine: root.engine
    }
}
