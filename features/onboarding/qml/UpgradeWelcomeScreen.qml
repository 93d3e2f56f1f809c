import QtQuick
import Pelmora.Onboarding
import Pelmora.Kit
import Pelmora.Tokens

// The welcome after an upgrade from the first generation (/welcome): a
// sparkle tile, the title, why the user signs in once more, the three
// points of the new generation and a note that the old settings are gone.
// The footer's button "ادامه و ورود" acknowledges it, and the router moves
// on (to the introduction when that is pending too, else to sign-in).
VPage {
    id: root
    objectName: "upgradeWelcomeScreen"

    footer: VButton {
        objectName: "welcome.continue"
        label: OnboardingTexts.continueAndSignIn
        // The arrow points the way on: left, right to left.
        icon: root.LayoutMirroring.enabled ? "arrow_back" : "arrow_forward"
        action: function () {
            UpgradeNoticeController.acknowledge();
        }
    }

    Item { width: 1; height: Theme.spacing.gap24 }

    Rectangle {
        anchors.horizontalCenter: parent.horizontalCenter
        width: 72
        height: 72
        radius: 20
        color: Qt.rgba(Theme.colors.accent.r, Theme.colors.accent.g, Theme.colors.accent.b, 0.12)

        VIcon {
            anchors.centerIn: parent
            name: "auto_awesome"
            size: 34
            color: Theme.colors.accentInk
        }
    }

    Item { width: 1; height: Theme.spacing.gap24 }

    Text {
        objectName: "welcome.title"
        width: parent.width
        text: OnboardingTexts.welcomeTitle
        font: Theme.text.displaySmall.font
        color: Theme.colors.ink
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        Accessible.role: Accessible.Heading
        Accessible.name: text
    }

    Item { width: 1; height: Theme.spacing.gap8 }

    Text {
        width: parent.width
        text: OnboardingTexts.welcomeSubtitle
        font: Theme.text.bodyMedium.font
        color: Theme.colors.inkSecondary
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
    }

    Item { width: 1; height: Theme.spacing.gap24 }

    Column {
        width: parent.width
        spacing: Theme.spacing.gap16

        UpgradePoint {
            width: parent.width
            icon: "key"
            title: OnboardingTexts.addressPointTitle
            text: OnboardingTexts.addressPointText
        }
        UpgradePoint {
            width: parent.width
            icon: "tune"
            title: OnboardingTexts.controlPointTitle
            text: OnboardingTexts.controlPointText
        }
        UpgradePoint {
            width: parent.width
            icon: "wifi_tethering"
            title: OnboardingTexts.ipPointTitle
            text: OnboardingTexts.ipPointText
        }
    }

    Item { width: 1; height: Theme.spacing.gap16 }

    Rectangle {
        objectName: "welcome.note"
        width: parent.width
        height: note.implicitHeight + 2 * Theme.spacing.gap12
        radius: Theme.radii.tile
        color: Theme.colors.surfaceRaised
        border.width: 1
        border.color: Theme.colors.hairline

        Row {
            id: note
            x: Theme.spacing.gap12
            y: Theme.spacing.gap12
            width: parent.width - 2 * Theme.spacing.gap12
            spacing: Theme.spacing.gap8

            VIcon {
                id: noteIcon
                name: "info"
                size: 18
                color: Theme.colors.inkSecondary
            }
            Text {
                width: note.width - noteIcon.width - note.spacing
                text: OnboardingTexts.welcomeNote
                font: Theme.text.bodySmall.font
                color: Theme.colors.ink
                wrapMode: Text.Wrap
            }
        }
    }

    Item { width: 1; height: Theme.spacing.gap16 }
}
