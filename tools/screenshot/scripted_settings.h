#pragma once

#include "tools/screenshot/no_clipboard.h"

#include "core/diagnostics/crash_log.h"
#include "core/storage/preferences_controller.h"
#include "core/storage/preferences_file.h"
#include "features/settings/diagnostics_source.h"
#include "features/settings/settings_controller.h"
#include "features/social/community_invite.h"
#include "features/social/social_links_controller.h"

#include <QTemporaryDir>
#include <memory>

namespace pelmora::screenshot {

/// The settings screen and the social channels of the pictures: the real
/// controllers over a preferences file in a temporary folder that holds a
/// crash record, a start-up entry that takes every change, a tunnel whose
/// last error is scripted, and three channels answered at once. The
/// community invite is provided with nothing due.
class ScriptedSettings {
public:
    ScriptedSettings();
    ~ScriptedSettings();

    /// Hands the controllers to QML; before the root is loaded.
    void provide();

private:
    class Startup;
    class Channels;
    class NoOpener;

    QTemporaryDir m_folder;
    std::unique_ptr<PreferencesFile> m_preferences;
    std::unique_ptr<PreferencesController> m_preferencesController;
    std::unique_ptr<Startup> m_startup;
    std::unique_ptr<SettingsController> m_settings;
    std::unique_ptr<CrashLog> m_crashLog;
    NoClipboard m_clipboard;
    std::unique_ptr<DiagnosticsSource> m_diagnostics;
    std::unique_ptr<Channels> m_channels;
    std::unique_ptr<NoOpener> m_opener;
    std::unique_ptr<SocialLinksController> m_links;
    std::unique_ptr<CommunityInvite> m_invite;
};

} // namespace pelmora::screenshot
