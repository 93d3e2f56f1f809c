import QtQuick
import Pelmora.Connection
import Pelmora.Kit
import Pelmora.Settings
import Pelmora.Tokens

// The diagnostics card: the facts a support ticket needs (the phase, the
// fault when there is one, in the danger colour, the resolver's host or
// "—", the local address while listening, the system, the version and the
// channel), the engine's message when it has one, the last crash record
// when there is one, and "کپی گزارش", which copies the report and says so.
VCard {
    id: root
    objectName: "settings.diagnostics"

    /// The engine's state record (ConnectionController.state).
    property var engine: ConnectionController.state

    readonly property bool hasFault: engine.fault !== undefined
    readonly property bool hasMessage: engine.message !== undefined && engine.message !== ""
    readonly property bool hasCrash: DiagnosticsSource.crashRecord !== undefined

    function copyReport() {
        DiagnosticsSource.copyReport(root.engine.phase, root.engine.fault, root.engine.dohHost);
        Snacks.showDone(SettingsTexts.reportCopied);
    }

    Column {
        width: parent.width

        Column {
            width: parent.width
            spacing: Theme.spacing.gap8

            DiagnosticsFact {
                objectName: "diagnostics.phase"
                width: parent.width
                label: SettingsTexts.factPhase
                value: DiagnosticsSource.phaseLabel(root.engine.phase)
            }
            DiagnosticsFact {
                objectName: "diagnostics.fault"
                width: parent.width
                visible: root.hasFault
                label: SettingsTexts.factFault
                value: DiagnosticsSource.faultLabel(root.engine.fault)
                valueColor: Theme.colors.danger
            }
            DiagnosticsFact {
                objectName: "diagnostics.server"
                width: parent.width
                label: SettingsTexts.factServer
                value: root.engine.dohHost ?? SettingsTexts.noValue
                leftToRight: true
            }
            DiagnosticsFact {
                objectName: "diagnostics.localAddress"
                width: parent.width
                visible: DiagnosticsSource.listeningAddress !== undefined
                label: SettingsTexts.factLocalAddress
                value: DiagnosticsSource.listeningAddress ?? ""
                leftToRight: true
            }
            DiagnosticsFact {
                objectName: "diagnostics.system"
                width: parent.width
                label: SettingsTexts.factSystem
                value: SettingsTexts.systemWindows
            }
            DiagnosticsFact {
                objectName: "diagnostics.version"
                width: parent.width
                label: SettingsTexts.factVersion
                value: DiagnosticsSource.versionText
                leftToRight: true
            }
            DiagnosticsFact {
                objectName: "diagnostics.channel"
                width: parent.width
                label: SettingsTexts.factChannel
                value: DiagnosticsSource.channel
                leftToRight: true
            }
        }

        Text {
            objectName: "diagnostics.message"
            visible: root.hasMessage
            width: parent.width
            topPadding: Theme.spacing.gap12
            text: root.hasMessage ? root.engine.message : ""
            font: Theme.text.bodySmall.font
            color: Theme.colors.inkSecondary
            horizontalAlignment: Text.AlignLeft
            wrapMode: Text.Wrap
        }

        Item {
            visible: root.hasCrash
            width: parent.width
            height: visible ? Theme.spacing.gap12 : 0
        }
        CrashNote {
            visible: root.hasCrash
            width: parent.width
            height: visible ? implicitHeight : 0
            record: DiagnosticsSource.crashRecord ?? ""
        }

        Item {
            width: parent.width
            height: Theme.spacing.gap16
        }
        VButton {
            objectName: "diagnostics.copy"
            width: parent.width
            variant: VButtonVariant.Outlined
            icon: "content_copy"
            label: SettingsTexts.copyReport
            action: () => root.copyReport()
        }
    }
}
