// The settings screen's tests: every tst_*.qml file beside this one, under
// the offscreen platform, in the Persian locale, right to left, with the
// bundled fonts and a still Motion. The settings controller, the
// preferences controller, the crash log and the diagnostics source are the
// program's own over a temporary preferences file; the connection's state
// is scripted, and the start-up entry, the clipboard and the channels'
// service are doubles. The QML files reach them through the singleton `Rig`
// of the module SettingsRig.
#include "core/diagnostics/crash_log.h"
#include "core/storage/pref_keys.h"
#include "core/storage/preferences_controller.h"
#include "core/storage/preferences_file.h"
#include "core/storage/preferences_store.h"
#include "features/connection/connection_controller.h"
#include "features/connection/qml/connection_qml_types.h"
#include "features/settings/diagnostics_source.h"
#include "features/settings/qml/settings_qml_types.h"
#include "features/settings/settings_controller.h"
#include "features/social/qml/social_qml_types.h"
#include "features/social/social_links_controller.h"
#include "tests/support/async_test.h"
#include "tests/support/fakes/fake_social_repository.h"
#include "tests/support/fakes/fake_windows_startup.h"
#include "tests/support/qml/persian_screens.h"
#include "tests/support/recording_clipboard.h"
#include "tests/support/recording_url_opener.h"
#include "ui/kit/motion/motion.h"

#include <QGuiApplication>
#include <QLocale>
#include <QMetaEnum>
#include <QQmlEngine>
#include <QTemporaryDir>
#include <QtQuickTest>
#include <memory>

using namespace pelmora;

namespace {

class Rig : public QObject {
    Q_OBJECT
public:
    QTemporaryDir dir;
    std::unique_ptr<PreferencesFile> preferences =
        PreferencesFile::open(dir.filePath(QStringLiteral("preferences.json")));
    PreferencesController preferencesController{PreferencesStore(*preferences)};
    test::FakeWindowsStartup startup;
    SettingsController settings{preferencesController, startup};
    EngineState engine;
    ConnectionController connection{ConnectionController::Source{[this] { return engine; }, [] {}}};
    std::optional<QString> listening;
    std::optional<QString> lastError;
    CrashLog crashLog{*preferences};
    test::RecordingClipboard clipboard;
    DiagnosticsSource diagnostics{
        DiagnosticsSource::Engine{[this] { return listening; }, [this] { return lastError; }},
        crashLog, clipboard,
        DiagnosticsSource::Program{QStringLiteral("10.0.22631"), QStringLiteral("1.4.0+52"),
                                   QStringLiteral("direct")}};
    test::FakeSocialRepository api;
    test::RecordingUrlOpener opener;
    SocialLinksController links{api, *preferences, opener};

    /// Defaults everywhere: the engine off, no crash record, nothing copied.
    Q_INVOKABLE void reset() {
        test::await(preferencesController.update(Preferences()));
        startup.enabled = false;
        startup.refuse = false;
        setEngine(EngineState());
        listening.reset();
        lastError.reset();
        test::await(crashLog.clear());
        test::await(diagnostics.reloadCrashRecord());
        clipboard.copied.clear();
    }
    /// The engine connected through `dohHost`, its forwarder listening at
    /// `address` (empty: not listening).
    Q_INVOKABLE void setConnected(const QString& dohHost, const QString& address) {
        setEngine(
            EngineState().copyWith({.phase = ConnectionPhase::connected, .dohHost = dohHost}));
        listening = address.isEmpty() ? std::nullopt : std::optional<QString>(address);
        diagnostics.engineStateChanged();
    }
    /// A failed engine with `fault` (its enumeration name) and `message`.
    Q_INVOKABLE void setFailed(const QString& fault, const QString& message) {
        const int value = QMetaEnum::fromType<EngineFault>().keyToValue(qPrintable(fault));
        setEngine(EngineState::failed(EngineFault(value), message));
    }
    /// A stored crash record, read again by the diagnostics source.
    Q_INVOKABLE void setCrash(const QString& record) {
        preferences->setString(PrefKeys::lastAppError, record);
        test::await(diagnostics.reloadCrashRecord());
    }
    /// The system refuses every change of the start-up entry.
    Q_INVOKABLE void refuseStartup(bool refuse) { startup.refuse = refuse; }
    Q_INVOKABLE QString copied() const { return clipboard.copied; }
    Q_INVOKABLE QString storedTheme() const {
        return preferences->readString(PrefKeys::themeMode).value_or(QString());
    }

private:
    void setEngine(const EngineState& state) {
        engine = state;
        connection.sourceChanged();
        diagnostics.engineStateChanged();
    }
};

} // namespace

class Setup : public QObject {
    Q_OBJECT
public Q_SLOTS:
    void applicationAvailable() {
        test::startPersianScreens();
        s_rig = std::make_unique<Rig>();
        qml::SettingsControllerForeign::provide(&s_rig->settings);
        qml::DiagnosticsSourceForeign::provide(&s_rig->diagnostics);
        qml::ConnectionControllerForeign::provide(&s_rig->connection);
        qml::SocialLinksControllerForeign::provide(&s_rig->links);
        test::provideRig("SettingsRig", "Rig", s_rig.get());
    }
    void qmlEngineAvailable(QQmlEngine* engine) {
        m_motion.setOverride(true);
        Motion::provide(*engine, m_motion);
    }
    void cleanupTestCase() { s_rig.reset(); }

private:
    static inline std::unique_ptr<Rig> s_rig;
    Motion m_motion{nullptr};
};

QUICK_TEST_MAIN_WITH_SETUP(tst_qml_settings, Setup)
#include "tst_qml_settings.moc"
