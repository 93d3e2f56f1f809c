/*
 * Assembles the real settings, diagnostics, social-links and community-invite controllers over a
 * temporary preferences file, with scripted classes for startup registration, the social-links API
 * and URL opening. The constructor builds each piece over the file, stores a recorded app error
 * the crash log reads from it, gives diagnostics fixed engine answers and program details, and
 * runs the first links refresh before returning. provide then registers the four controllers for
 * QML, before the root loads.
 */
#include "tools/screenshot/scripted_settings.h"

#include "core/storage/pref_keys.h"
#include "core/storage/preferences_store.h"
#include "features/settings/qml/settings_qml_types.h"
#include "features/social/qml/social_qml_types.h"
#include "features/social/social_repository.h"
#include "platform/startup/windows_startup.h"
#include "platform/url_opener/url_opener.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonObject>

namespace pelmora::screenshot {

// Keeps the startup choice in memory only; setEnabled always reports success, so toggling flips
// isEnabled without touching the system.
class ScriptedSettings::Startup final : public WindowsStartup {
public:
    bool isEnabled() const override { return m_enabled; }
    QCoro::Task<bool> setEnabled(bool enable) override {
        m_enabled = enable;
        co_return true;
    }

private:
    bool m_enabled = false;
};

class ScriptedSettings::Channels final : public SocialRepository {
public:
    // Three channels, the third with an empty handle.
    QCoro::Task<QList<SocialAccount>> accounts() override {
        const auto channel = [](const char* key, const char* label, const char* url,
                                const char* handle) {
            return QJsonObject{{QStringLiteral("key"), QString::fromUtf8(key)},
                               {QStringLiteral("label"), QString::fromUtf8(label)},
                               {QStringLiteral("url"), QString::fromUtf8(url)},
                               {QStringLiteral("handle"), QString::fromUtf8(handle)}};
        };
        co_return SocialAccount::listFromJson(QJsonArray{
            channel("telegram", "تلگرام", "https://social.pelmora.test/telegram", "@pelmora_dns"),
            channel("instagram", "اینستاگرام", "https://social.pelmora.test/instagram",
                    "@pelmora.dns"),
            channel("youtube", "یوتیوب", "https://social.pelmora.test/youtube", ""),
        });
    }
};

// Reports every URL as opened while opening nothing.
class ScriptedSettings::NoOpener final : public UrlOpener {
public:
    bool open(const QUrl&) override { return true; }
};

ScriptedSettings::ScriptedSettings()
    : m_preferences(PreferencesFile::open(m_folder.filePath(QStringLiteral("preferences.json"))))
    , m_preferencesController(
          std::make_unique<PreferencesController>(PreferencesStore(*m_preferences)))
    , m_startup(std::make_unique<Startup>())
    , m_settings(std::make_unique<SettingsController>(*m_preferencesController, *m_startup))
    , m_crashLog(std::make_unique<CrashLog>(*m_preferences))
    , m_channels(std::make_unique<Channels>())
    , m_opener(std::make_unique<NoOpener>()) {
    // The recorded error is stored before the diagnostics source is created over the crash log.
    m_preferences->setString(
        PrefKeys::lastAppError,
        QStringLiteral(
            "app error at 2026-01-02T03:04:05.678\n"
            "std::runtime_error: the resolver's reply could not be read\n"
            "#0 pelmora::DnsForwarder::relay(QByteArray) at dns_forwarder.cpp:212\n"
            "#1 pelmora::detach(QCoro::Task<void>) at detach.cpp:31\n"
            "#2 QObject::event(QEvent*)\n"
            "#3 QCoreApplication::notifyInternal2(QObject*, QEvent*)\n"
            "#4 QEventDispatcherUNIX::processEvents(QFlags<QEventLoop::ProcessEventsFlag>)\n"
            "#5 QEventLoop::exec(QFlags<QEventLoop::ProcessEventsFlag>)\n"
            "#6 main"));
    // The engine has two callbacks: the first yields no text, the second a fixed forwarder
    // message.
    m_diagnostics = std::make_unique<DiagnosticsSource>(
        DiagnosticsSource::Engine{
            [] { return std::optional<QString>(); },
            [] {
                return std::optional<QString>(
                    QStringLiteral("forwarder: the resolver did not answer the warm-up query"));
            }},
        *m_crashLog, m_clipboard,
        DiagnosticsSource::Program{QStringLiteral("10.0.22631"), QStringLiteral("1.4.0+52"),
                                   QStringLiteral("direct")});
    // Links and invite are created in the body, after the file has been seeded.
    m_links = std::make_unique<SocialLinksController>(*m_channels, *m_preferences, *m_opener);
    m_invite = std::make_unique<CommunityInvite>(*m_preferences);
    // Every answer is ready at once; the sequences end once the events they
    // posted have run.
    m_links->refresh();
    QCoreApplication::processEvents();
}

ScriptedSettings::~ScriptedSettings() = default;

void ScriptedSettings::provide() {
    qml::SettingsControllerForeign::provide(m_settings.get());
    qml::DiagnosticsSourceForeign::provide(m_diagnostics.get());
    qml::SocialLinksControllerForeign::provide(m_links.get());
    qml::CommunityInviteForeign::provide(m_invite.get());
}

} // namespace pelmora::screenshot
