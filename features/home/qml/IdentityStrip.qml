import QtQuick
import Pelmora.ConnectionVisuals
import Pelmora.Home
import Pelmora.Identity
import Pelmora.Kit
import Pelmora.Tokens

// The current network as the service sees it, and whether it is
// registered: shown while connected or once the registrar holds a status.
// "تلاش دوباره" asks the registrar for an attempt now.
Item {
    id: root

    /// The engine is connected.
    property bool connected: false

    readonly property var registrar: IpRegistrar.state
    readonly property int phase: registrar.phase
    readonly property bool shown: HomeFormat.identityStripShown(connected, registrar)
    readonly property var strip: HomeFormat.identityStrip(registrar)
    readonly property string iconName: phase === RegistrarPhase.Proving ? "autorenew"
                                     : phase === RegistrarPhase.Registered ? "verified"
                                     : phase === RegistrarPhase.Refused ? "info"
                                     : "wifi"
    readonly property color iconColor: phase === RegistrarPhase.Registered ? Theme.colors.good
                                     : phase === RegistrarPhase.Refused ? Theme.colors.info
                                     : Theme.colors.accentInk

    implicitHeight: shown ? card.implicitHeight : 0
    visible: shown

    VCard {
        id: card
        objectName: "home.identityStrip"
        width: root.width
        padding: Theme.spacing.gap12
        Item {
            width: parent.width
            implicitHeight: Math.max(icon.height, texts.implicitHeight, retry.visible ? retry.height : 0)
            PhaseIcon {
                id: icon
                anchors.left: parent.left
                anchors.verticalCenter: parent.verticalCenter
                icon: root.iconName
                color: root.iconColor
                turning: root.phase === RegistrarPhase.Proving
            }
            Column {
                id: texts
                anchors.left: icon.right
                anchors.leftMargin: Theme.spacing.gap12
                anchors.right: retry.visible ? retry.left : parent.right
                anchors.rightMargin: retry.visible ? Theme.spacing.gap8 : 0
                anchors.verticalCenter: parent.verticalCenter
                spacing: Theme.spacing.gap2
                Text {
                    objectName: "home.identityTitle"
                    width: parent.width
                    horizontalAlignment: Text.AlignLeft
                    text: root.strip.title
                    font: Theme.text.titleSmall.font
                    color: Theme.colors.ink
                    elide: Text.ElideRight
                }
                Text {
                    objectName: "home.identitySubtitle"
                    width: parent.width
                    horizontalAlignment: Text.AlignLeft
                    text: root.strip.subtitle
                    font: Theme.text.bodySmall.font
                    color: Theme.colors.inkSecondary
                    wrapMode: Text.Wrap
                    maximumLineCount: 2
                    elide: Text.ElideRight
                }
            }
            VButton {
                id: retry
                objectName: "home.identityRetry"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                visible: root.strip.offersRetry
                variant: VButtonVariant.Text
                expand: false
                label: HomeTexts.retry
                action: function () {
                    IpRegistrar.registerNow();
                }
            }
        }
    }
}
