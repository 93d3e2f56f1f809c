import QtQuick
import QtQuick.Controls
import Pelmora.Account
import Pelmora.Tokens

// The application root: one window, Persian (Iran) and right to left
// throughout, set in Vazirmatn on the palette of the theme in force.
ApplicationWindow {
    id: app
    objectName: "app.window"
    title: "Pelmora DNS"
    width: 420
    height: 760
    visible: false
    color: Theme.colors.background
    locale: Qt.locale("fa_IR")
    font.family: Theme.fontFamily
    font.pixelSize: Math.round(Theme.text.bodyMedium.pixelSize)

    LayoutMirroring.enabled: true
    LayoutMirroring.childrenInherit: true

    // Every destination is shown here: signed out, the sign-in screen;
    // signed in, the signed-in page. Loaded once start-up is done, so the
    // session is known from the first frame.
    StackView {
        id: navigator
        objectName: "app.navigator"
        anchors.fill: parent
        initialItem: Session.signedIn ? signedIn : signIn

        Connections {
            target: Session
            function onSignedInChanged() {
                navigator.replace(null, Session.signedIn ? signedIn : signIn);
            }
        }
    }

    Component {
        id: signIn
        SignInScreen {}
    }
    Component {
        id: signedIn
        SignedInPage {}
    }
}
