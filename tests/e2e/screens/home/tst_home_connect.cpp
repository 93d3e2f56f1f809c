// Connecting from the home screen, end to end: HomeScreen pressed like a
// person would, over the program's own engine, tunnel, forwarder, Linux DNS
// switch, registrar and API client, against the stand-in as a real child
// process over real TLS. Runs inside a private network namespace whose
// /etc/resolv.conf the connection rewrites (tests/support/netns/netns-run).
//
// The QML file reaches the phases the engine went through, the system's
// own lookups and the resolver file through the singleton `Rig` of the
// module HomeConnectRig.
#include "core/auth/session_controller.h"
#include "core/auth/session_signal.h"
#include "core/lifecycle/app_foreground.h"
#include "features/account/account_holder.h"
#include "features/account/auth_repository.h"
#include "features/account/qml/account_qml_types.h"
#include "features/connection/connection_controller.h"
#include "features/connection/dns_engine.h"
#include "features/connection/qml/connection_qml_types.h"
#include "features/home/activation_holder.h"
#include "features/home/activation_repository.h"
#include "features/home/qml/home_qml_types.h"
#include "features/identity/identity_repository.h"
#include "features/identity/ip_registrar.h"
#include "features/identity/qml/identity_qml_types.h"
#include "features/navigation/qml/navigation_qml_types.h"
#include "features/navigation/router.h"
#include "features/notifications/notifications_repository.h"
#include "features/notifications/qml/notifications_qml_types.h"
#include "features/notifications/unread_count.h"
#include "tests/support/async_test.h"
#include "tests/support/dns/engine_scene.h"
#include "tests/support/dns/linux_program.h"
#include "tests/support/dns/system_resolver.h"
#include "ui/bundled_fonts.h"
#include "ui/kit/motion/motion.h"

#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLocale>
#include <QQmlEngine>
#include <QtQuickTest>
#include <memory>

using namespace pelmora;

namespace {

/// A signed-in program around its engine, with the home screen's other
/// collaborators over the same account.
struct Program : test::LinuxProgram {
    std::unique_ptr<ConnectionController> connection =
        std::make_unique<ConnectionController>(*engine);
    ApiIdentityRepository identityApi{*api, lookup};
    IpRegistrar registrar{identityApi, [] { return true; }};
    SessionSignal signal;
    SessionController session{signal, tokens};
    AppForeground foreground{true};
    ApiActivationRepository activationApi{*api};
    ActivationHolder activation{activationApi, session};
    ApiNotificationsRepository notificationsApi{*api};
    UnreadCount unread{notificationsApi, session, foreground, *preferences,
                       UnreadCount::Announce()};
    ApiAuthRepository authApi{*api};
    AccountHolder account{authApi, session};
    Router router{true};

    Program(test::StandinProcess& s, const test::StandinAccount& a)
        : LinuxProgram(s, a) {
        // As the program wires it: registration follows the engine's phase.
        QObject::connect(engine.get(), &DnsEngine::stateChanged, &registrar, [this] {
            registrar.connectionChanged(engine->state().phase() == ConnectionPhase::connected);
        });
        test::await(session.acceptTokens(TokenPair{a.accessToken, a.refreshToken}));
    }
};

/// The program over the stand-in, and what the QML test may ask of them.
class Rig : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString problem READ problem CONSTANT)
public:
    Rig() {
        m_standin = test::startEngineStandin();
        if (!m_standin) {
            m_problem = QStringLiteral("the stand-in could not start inside a namespace: run "
                                       "this test through tests/support/netns/netns-run");
            return;
        }
        std::optional<test::StandinAccount> account;
        if (!test::beginEngineCase(*m_standin, account)) {
            m_problem = QStringLiteral("the stand-in refused the account");
            return;
        }
        m_program = std::make_unique<Program>(*m_standin, *account);
        QObject::connect(m_program->engine.get(), &DnsEngine::stateChanged, this, [this] {
            const int phase = int(m_program->engine->state().phase());
            if (m_phases.isEmpty() || m_phases.last() != phase)
                m_phases << phase;
        });
        qml::ConnectionControllerForeign::provide(m_program->connection.get());
        qml::IpRegistrarForeign::provide(&m_program->registrar);
        qml::ActivationHolderForeign::provide(&m_program->activation);
        qml::UnreadCountForeign::provide(&m_program->unread);
        qml::AccountHolderForeign::provide(&m_program->account);
        qml::SessionForeign::provide(&m_program->session);
        qml::RouterForeign::provide(&m_program->router);
    }
    ~Rig() override {
        // Never leave the namespace's resolver file switched.
        if (m_program && m_program->engine->state().phase() != ConnectionPhase::off)
            test::await(m_program->engine->disconnect());
    }

    /// Why the test cannot run; empty when it can.
    QString problem() const { return m_problem; }

    /// The phases the engine went through, in order, without repeats.
    Q_INVOKABLE QVariantList phases() const { return m_phases; }
    /// The system's own lookup of `name` (getent), as one line.
    Q_INVOKABLE QString systemLookup(const QString& name) const { return test::getentHosts(name); }
    /// Whether the stand-in answered `name` over DNS-over-HTTPS.
    Q_INVOKABLE bool servedOverDoh(const QString& name) const {
        for (const QJsonValue& q : m_standin->queries()) {
            if (q[QLatin1String("name")].toString() == name &&
                q[QLatin1String("via")].toString() == QLatin1String("doh"))
                return true;
        }
        return false;
    }
    /// The resolver file is exactly what the network's manager left.
    Q_INVOKABLE bool resolverFileIsTheNetworks() const {
        return test::readResolvConf() == test::kIspResolvConf;
    }
    /// The resolver file points at the forwarder.
    Q_INVOKABLE bool resolverFilePointsHere() const {
        return test::readResolvConf().contains("nameserver 127.0.0.1");
    }
    /// The requests the stand-in refused or did not expect, described.
    Q_INVOKABLE QString unexpected() const {
        const QJsonArray found = m_standin->unexpected();
        return found.isEmpty()
                   ? QString()
                   : QString::fromUtf8(QJsonDocument(found).toJson(QJsonDocument::Compact));
    }

private:
    QString m_problem;
    std::unique_ptr<test::StandinProcess> m_standin;
    std::unique_ptr<Program> m_program;
    QVariantList m_phases;
};

} // namespace

class Setup : public QObject {
    Q_OBJECT
public Q_SLOTS:
    void applicationAvailable() {
        QLocale::setDefault(QLocale(QLocale::Persian, QLocale::Iran));
        QGuiApplication::setLayoutDirection(Qt::RightToLeft);
        loadBundledFonts();
        s_rig = std::make_unique<Rig>();
        qmlRegisterSingletonType<Rig>("HomeConnectRig", 1, 0, "Rig", [](QQmlEngine*, QJSEngine*) {
            QJSEngine::setObjectOwnership(s_rig.get(), QJSEngine::CppOwnership);
            return s_rig.get();
        });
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

QUICK_TEST_MAIN_WITH_SETUP(tst_home_connect, Setup)
#include "tst_home_connect.moc"
