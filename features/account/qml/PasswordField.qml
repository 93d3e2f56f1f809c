import QtQuick
import Pelmora.Account
import QtQuick.Controls
import Pelmora.Kit
import Pelmora.Tokens

// The password input: hidden by default, with an eye button at its end
// that shows or hides the text (its tooltip says which). Enter submits.
SignInField {
    id: root

    property bool revealed: false

    secret: !revealed
    leftToRight: false
    trailing: Item {
        id: eye
        width: 40
        height: 40
        anchors.verticalCenter: parent ? parent.verticalCenter : undefined

        readonly property string tip: root.revealed ? AccountTexts.hidePassword : AccountTexts.showPassword

        VIcon {
            anchors.centerIn: parent
            name: root.revealed ? "visibility_off" : "visibility"
            size: 20
            color: Theme.colors.inkSecondary
        }
        HoverHandler {
            id: eyeHover
            cursorShape: Qt.PointingHandCursor
        }
        TapHandler {
            onTapped: root.revealed = !root.revealed
        }
        Accessible.role: Accessible.Button
        Accessible.name: tip
        Accessible.onPressAction: root.revealed = !root.revealed
        ToolTip.visible: eyeHover.hovered
        ToolTip.delay: 600
        ToolTip.text: tip
    }
}
