import QtQuick
import QtQuick.Controls
import Pelmora.Account
import Pelmora.Gate
import Pelmora.Kit
import Pelmora.Navigation
import Pelmora.Onboarding
import Pelmora.Tokens

// The application root: one window, Persian (Iran) and right to left
// throughout, set in Vazirmatn on the palette of the theme in force. It
// shows where the router says: a destination outside the shell (the
// splash, a gate screen, onboarding, sign-in) or the four-tab shell.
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

    function outerScreen(location: string): Component {
        switch (location) {
        case "/maintenance": return maintenance;
        case "/blocked": return blocked;
        case "/update": return forceUpdate;
        case "/welcome": return welcome;
        case "/intro": return intro;
        case "/sign-in": return signIn;
        default: return splash;
        }
    }

    // What the sign-out must tell after the screen it started on is gone
    // (the DNS settings not put back, for instance).
    Connections {
        target: SignOutController
        function onNoticeRaised(text) {
            Snacks.showProblem(text);
        }
    }

    // Back: the current tab's stack, else the screen's own back.
    Shortcut {
        sequences: ["Alt+Left", "Back"]
        onActivated: Router.back()
    }

    // The outer destination, or the shell. `app.navigator` replaces what it
    // shows when the router moves (and the screenshot tool puts any screen
    // there).
    StackView {
        id: navigator
        objectName: "app.navigator"
        anchors.fill: parent
        initialItem: Router.inShell ? shell : app.outerScreen(Router.location)

        readonly property string place: Router.inShell ? "shell" : Router.location
        onPlaceChanged: replace(null, Router.inShell ? shell : app.outerScreen(Router.location))
    }

    // Snack messages of every screen, along the bottom: above the floating
    // tab bar inside the shell.
    VSnack {
        objectName: "app.snacks"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.bottomMargin: Router.inShell ? 80 : 0
        z: 10
    }

    Component { id: splash; SplashScreen {} }
    Component { id: maintenance; MaintenanceScreen {} }
    Component { id: blocked; BlockedScreen {} }
    Component { id: forceUpdate; ForceUpdateScreen {} }
    Component { id: welcome; UpgradeWelcomeScreen {} }
    Component { id: intro; IntroScreen {} }
    Component { id: signIn; SignInScreen {} }
    Component { id: shell; AppShell {} }
}
