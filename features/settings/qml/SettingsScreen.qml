import QtQuick
import Pelmora.Kit
import Pelmora.Navigation
import Pelmora.Settings
import Pelmora.Social
import Pelmora.Tokens

// The settings screen (/account/settings): every user setting of the
// program and the diagnostics card. From top to bottom: the theme, connect
// on launch, the Windows block (close to the tray, launch at start-up with
// its busy mark and failure text, start hidden), the two notices, the
// diagnostics card, the about card and the service's channels. Each switch
// applies and keeps its change at once; the start-up switch changes only
// once the system took the change. Building the screen brings the stored
// start-up flag in step with the system's entry.
VListPage {
    id: root
    objectName: "settingsScreen"

    title: SettingsTexts.title
    back: function () {
        Router.back();
    }
    // Clear of the floating tab bar of the shell.
    bottomPadding: 96

    Component.onCompleted: SettingsController.reconcileStartup()

    VSection {
        title: SettingsTexts.displaySection
    }
    VSegmented {
        objectName: "settings.theme"
        selected: SettingsController.themeMode
        segments: [
            { value: ThemeMode.System, label: SettingsTexts.themeSystem, icon: "brightness_auto" },
            { value: ThemeMode.Dark, label: SettingsTexts.themeDark, icon: "dark_mode" },
            { value: ThemeMode.Light, label: SettingsTexts.themeLight, icon: "light_mode" }
        ]
        onActivated: value => SettingsController.setThemeMode(value)
    }

    VSection {
        title: SettingsTexts.connectionSection
    }
    VSwitchTile {
        objectName: "settings.connectOnLaunch"
        title: SettingsTexts.connectOnLaunch
        subtitle: SettingsTexts.connectOnLaunchSubtitle
        icon: "rocket_launch"
        value: SettingsController.connectOnLaunch
        onChangeRequested: on => SettingsController.setConnectOnLaunch(on)
    }

    VSection {
        title: SettingsTexts.windowsSection
        subtitle: SettingsTexts.windowsSubtitle
    }
    Column {
        spacing: Theme.spacing.gap8

        VSwitchTile {
            objectName: "settings.closeToTray"
            width: parent.width
            title: SettingsTexts.closeToTray
            subtitle: SettingsTexts.closeToTraySubtitle
            icon: "close_fullscreen"
            value: SettingsController.closeToTray
            onChangeRequested: on => SettingsController.setCloseToTray(on)
        }
        VSwitchTile {
            objectName: "settings.launchAtStartup"
            width: parent.width
            title: SettingsTexts.launchAtStartup
            subtitle: SettingsController.startupFailed ? SettingsTexts.launchAtStartupFailed
                                                       : SettingsTexts.launchAtStartupSubtitle
            icon: "power_settings_new"
            value: SettingsController.launchAtStartup
            busy: SettingsController.startupBusy
            onChangeRequested: on => SettingsController.setLaunchAtStartup(on)
        }
        VSwitchTile {
            objectName: "settings.startMinimised"
            width: parent.width
            title: SettingsTexts.startMinimised
            subtitle: SettingsTexts.startMinimisedSubtitle
            icon: "visibility_off"
            value: SettingsController.startMinimised
            onChangeRequested: on => SettingsController.setStartMinimised(on)
        }
    }

    VSection {
        title: SettingsTexts.noticesSection
    }
    Column {
        spacing: Theme.spacing.gap8

        VSwitchTile {
            objectName: "settings.notifyConnection"
            width: parent.width
            title: SettingsTexts.notifyConnection
            subtitle: SettingsTexts.notifyConnectionSubtitle
            icon: "wifi_tethering"
            value: SettingsController.notifyConnection
            onChangeRequested: on => SettingsController.setNotifyConnection(on)
        }
        VSwitchTile {
            objectName: "settings.notifyAccount"
            width: parent.width
            title: SettingsTexts.notifyAccount
            subtitle: SettingsTexts.notifyAccountSubtitle
            icon: "campaign"
            value: SettingsController.notifyAccount
            onChangeRequested: on => SettingsController.setNotifyAccount(on)
        }
    }

    VSection {
        title: SettingsTexts.diagnosticsSection
        subtitle: SettingsTexts.diagnosticsSubtitle
    }
    DiagnosticsCard {}

    VSection {
        title: SettingsTexts.aboutSection
    }
    VCard {
        objectName: "settings.about"
        Column {
            width: parent.width
            spacing: Theme.spacing.gap4
            Text {
                width: parent.width
                text: SettingsTexts.appName
                font: Theme.text.titleMedium.font
                color: Theme.colors.ink
                horizontalAlignment: Text.AlignLeft
            }
            Text {
                objectName: "settings.version"
                width: parent.width
                text: SettingsTexts.versionLine.arg(DiagnosticsSource.versionText)
                font: Theme.text.bodySmall.font
                color: Theme.colors.inkSecondary
                horizontalAlignment: Text.AlignLeft
            }
        }
    }

    SocialIconRow {}
}
