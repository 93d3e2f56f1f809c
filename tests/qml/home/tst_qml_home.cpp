// The home screen's tests: every tst_*.qml file beside this one, under the
// offscreen platform, in the Persian locale, right to left, with the
// bundled fonts. The connection's state is scripted (a ConnectionController
// over a source the tests set); the registrar, the activation holder, the
// account and the unread count are the program's own over fake APIs. The
// QML files reach all of it through the singleton `Rig` of the module
// HomeRig.
#include "core/auth/session_controller.h"
#include "core/auth/session_signal.h"
#include "core/auth/token_store.h"
#include "core/lifecycle/app_foreground.h"
#include "core/storage/preferences_file.h"
#include "features/account/account_holder.h"
#include "features/account/qml/account_qml_types.h"
#include "features/connection/connection_controller.h"
#include "features/connection/qml/connection_qml_types.h"
#include "features/home/activation_holder.h"
#include "features/home/qml/home_qml_types.h"
#include "features/identity/ip_registrar.h"
#include "features/identity/qml/identity_qml_types.h"
#include "features/navigation/qml/navigation_qml_types.h"
#include "features/navigation/router.h"
#include "features/notifications/qml/notifications_qml_types.h"
#include "features/notifications/unread_count.h"
#include "tests/support/async_test.h"
#include "tests/support/fakes/fake_activation_repository.h"
#include "tests/support/fakes/fake_auth_repository.h"
#include "tests/support/fakes/fake_identity_repository.h"
#include "tests/support/fakes/fake_notifications_repository.h"
#include "tests/support/in_memory_secure_store.h"
#include "tests/support/qml/persian_screens.h"
#include "ui/kit/motion/motion.h"

#include <QGuiApplication>
#include <QLocale>
#include <QQmlEngine>
#include <QTemporaryDir>
#include <QtQuickTest>
#include <chrono>
#include <memory>

using namespace pelmora;

namespace {

/// The home screen's collaborators, and what the QML tests may do to them.
class Rig : public QObject {
    Q_OBJECT
public:
    test::InMemorySecureStore secure;
    TokenStore tokens{secure};
    SessionSignal signal;
    SessionController session{signal, tokens};
    AppForeground foreground{true};
    QTemporaryDir dir;
    std::unique_ptr<PreferencesFile> preferences =
        PreferencesFile::open(dir.filePath(QStringLiteral("preferences.json")));

    EngineState engine;
    int toggles = 0;
    int portalOpens = 0;
    int portalCloses = 0;
    ConnectionController connection{
        ConnectionController::Source{.state = [this] { return engine; },
                                     .toggle = [this] { ++toggles; },
                                     .openPortal = [this] { ++portalOpens; },
                                     .closePortal = [this] { ++portalCloses; }}};

    test::FakeIdentityRepository identityApi;
    IpRegistrar registrar{identityApi, [] { return true; }};
    test::FakeActivationRepository activationApi;
    ActivationHolder activation{activationApi, session,
                                [](std::chrono::milliseconds) -> QCoro::Task<void> { co_return; }};
    test::FakeNotificationsRepository notificationsApi;
    UnreadCount unread{notificationsApi, session, foreground, *preferences,
                       UnreadCount::Announce()};
    test::FakeAuthRepository authApi;
    AccountHolder account{authApi, session};
    Router router{true};

    /// Signed in, off, no registrar status, an activation that is not
    /// needed, nothing unread, no toggles counted.
    Q_INVOKABLE void reset() {
        if (!session.isSignedIn())
            test::await(
                session.acceptTokens(TokenPair{QStringLiteral("at"), QStringLiteral("rt")}));
        setEngine(EngineState());
        toggles = 0;
        portalOpens = 0;
        portalCloses = 0;
        registrar.reset();
        activation.forget();
        activationApi.reply_ = test::FakeActivationRepository::reply(false, true, true, false);
        activationApi.calls = 0;
    }

    /// The connection in `phase` (ConnectionPhase values) with the given
    /// fields; `latencyUs` < 0 and empty texts mean none.
    Q_INVOKABLE void setEngine(int phase, const QString& message = QString(),
                               const QString& notice = QString(), qint64 latencyUs = -1,
                               qint64 answered = 0, qint64 upForMs = -1) {
        EngineState next =
            phase == int(ConnectionPhase::failed)
                ? EngineState::failed(EngineFault::unknown, message)
                : EngineState().copyWith({.phase = ConnectionPhase(phase),
                                          .dohHost = QStringLiteral("resolver.pelmora.test"),
                                          .queriesAnswered = answered});
        if (!notice.isEmpty())
            next = next.copyWith({.notice = notice});
        if (latencyUs >= 0)
            next = next.copyWith({.latency = EngineState::Latency(latencyUs)});
        if (upForMs >= 0)
            next = next.copyWith({.connectedAt = std::chrono::steady_clock::now() -
                                                 std::chrono::milliseconds(upForMs)});
        setEngine(next);
    }
    Q_INVOKABLE int toggleCount() const { return toggles; }
    /// Connected, with a captive portal at `step` (PortalStep values); an
    /// open pass ends `endsInMs` from now.
    Q_INVOKABLE void setPortal(int step, qint64 endsInMs = 0) {
        std::optional<EngineState::MonotonicTime> endsAt;
        if (PortalStep(step) == PortalStep::open)
            endsAt = std::chrono::steady_clock::now() + std::chrono::milliseconds(endsInMs);
        setEngine(EngineState().copyWith({.phase = ConnectionPhase::connected,
                                          .dohHost = QStringLiteral("resolver.pelmora.test"),
                                          .portal = PortalStep(step),
                                          .portalEndsAt = endsAt}));
    }
    Q_INVOKABLE int portalOpenCount() const { return portalOpens; }
    Q_INVOKABLE int portalCloseCount() const { return portalCloses; }

    /// The activation the service reports from now on.
    Q_INVOKABLE void setActivation(bool needs, bool identity, bool served, bool paid) {
        activationApi.reply_ = test::FakeActivationRepository::reply(needs, identity, served, paid);
    }
    Q_INVOKABLE int activationCalls() const { return activationApi.calls; }
    /// Loads the registrar's status (the fake's first status reply).
    Q_INVOKABLE void loadRegistrarStatus() { registrar.refreshStatus(); }

private:
    void setEngine(const EngineState& next) {
        engine = next;
        connection.sourceChanged();
    }
};

} // namespace

class Setup : public QObject {
    Q_OBJECT
public Q_SLOTS:
    void applicationAvailable() {
        test::startPersianScreens();
        s_rig = std::make_unique<Rig>();
        qml::ConnectionControllerForeign::provide(&s_rig->connection);
        qml::IpRegistrarForeign::provide(&s_rig->registrar);
        qml::ActivationHolderForeign::provide(&s_rig->activation);
        qml::UnreadCountForeign::provide(&s_rig->unread);
        qml::AccountHolderForeign::provide(&s_rig->account);
        qml::SessionForeign::provide(&s_rig->session);
        qml::RouterForeign::provide(&s_rig->router);
        test::provideRig("HomeRig", "Rig", s_rig.get());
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

QUICK_TEST_MAIN_WITH_SETUP(tst_qml_home, Setup)
#include "tst_qml_home.moc"
