/*
 * Builds the home and registered-networks screens from three place names. engineFor turns the
 * connection name into a fixed EngineState, which the ConnectionController reads through a lambda.
 * IdentityAnswers answers status() from the networks name, and ActivationAnswers returns one
 * Activation chosen in the constructor. The real IpRegistrar, ActivationHolder and
 * RegisteredNetworks run on top of these answers. provide hands four objects to QML before the
 * root loads, and finish opens the removal question once the networks screen is drawn.
 */
#include "tools/screenshot/scripted_home.h"

#include "features/connection/connection_texts.h"
#include "features/connection/qml/connection_qml_types.h"
#include "features/home/activation_repository.h"
#include "features/home/qml/home_qml_types.h"
#include "features/identity/identity_repository.h"
#include "features/identity/networks_page.h"
#include "features/identity/qml/identity_qml_types.h"
#include "features/identity/qml/networks_qml_types.h"
#include "tools/screenshot/scripted_session.h"

#include <QJSValue>
#include <QJsonArray>
#include <QJsonObject>
#include <QQmlEngine>
#include <QQuickWindow>
#include <chrono>

namespace pelmora::screenshot {

using namespace std::chrono_literals;

namespace {

// Maps a connection name to a state by exact match, except that every name starting with
// "connected" shares one base state. Unlisted names, including "off", get the resting default.
EngineState engineFor(const QString& name) {
    const EngineState resting;
    const auto host = QStringLiteral("resolver.pelmora.test");
    if (name == QLatin1String("enrolling"))
        return resting.copyWith({.phase = ConnectionPhase::enrolling});
    if (name == QLatin1String("starting"))
        return resting.copyWith({.phase = ConnectionPhase::starting, .dohHost = host});
    if (name == QLatin1String("stopping"))
        return resting.copyWith({.phase = ConnectionPhase::stopping, .dohHost = host});
    if (name == QLatin1String("failed"))
        return EngineState::failed(EngineFault::resolverUnreachable,
                                   ConnectionTexts::resolverHostNotFound());
    if (name.startsWith(QLatin1String("connected"))) {
        // connectedAt is 754 seconds in the past, so the elapsed time reads 12 minutes 34 seconds
        // when the picture is taken.
        EngineState connected =
            resting.copyWith({.phase = ConnectionPhase::connected,
                              .dohHost = host,
                              .connectedAt = std::chrono::steady_clock::now() - 754s,
                              .queriesAnswered = 1284,
                              .latency = EngineState::Latency(38'600)});
        // Each variant replaces only the notice, and the portal fields where given, on top of the
        // shared connected state. The other connected figures stay the same across all variants.
        if (name == QLatin1String("connected-notice"))
            connected = connected.copyWith({.notice = ConnectionTexts::systemNotAsking()});
        if (name == QLatin1String("connected-interference"))
            connected = connected.copyWith({.notice = ConnectionTexts::tlsInterference()});
        if (name == QLatin1String("connected-portal"))
            connected = connected.copyWith({.notice = ConnectionTexts::noAnswersFromResolver(),
                                            .portal = PortalStep::offered});
        // portalEndsAt is 165 seconds ahead, which leaves 2 minutes 45 seconds on the open portal.
        if (name == QLatin1String("connected-portal-open"))
            connected =
                connected.copyWith({.notice = ConnectionTexts::noAnswersFromResolver(),
                                    .portal = PortalStep::open,
                                    .portalEndsAt = std::chrono::steady_clock::now() + 165s});
        return connected;
    }
    return resting;
}

} // namespace

/// The network as a registered one, at once; a probe is never needed.
class ScriptedHome::IdentityAnswers final : public IdentityRepository {
public:
    explicit IdentityAnswers(QString place)
        : m_place(std::move(place)) {}

    // The current network counts as registered only when the place is not full, blocked or empty,
    // which means plain, remove or any other name.
    QCoro::Task<IdentityStatus> status() override {
        const bool full = m_place == QLatin1String("full");
        const bool blocked = m_place == QLatin1String("blocked");
        const bool empty = m_place == QLatin1String("empty");
        // active_count is 3 for full, matching max_ips, so every place is taken. It is 0 for empty
        // and 1 otherwise.
        QJsonObject status{{QStringLiteral("current_ip"), QStringLiteral("5.160.42.17")},
                           {QStringLiteral("current_ip_org"), QString::fromUtf8("مخابرات ایران")},
                           {QStringLiteral("current_ip_country"), QStringLiteral("IR")},
                           {QStringLiteral("current_ip_registered"), !full && !blocked && !empty},
                           {QStringLiteral("active_count"), full    ? 3
                                                            : empty ? 0
                                                                    : 1},
                           {QStringLiteral("max_ips"), 3}};
        // Only blocked carries the blocked flag and the service's warning text.
        if (blocked) {
            status.insert(QStringLiteral("current_ip_blocked"), true);
            status.insert(QStringLiteral("current_ip_warning"),
                          QString::fromUtf8("این نشانی متعلق به یک مرکز داده است."));
        }
        // Empty sends no addresses at all. Every other place lists entry 1, which is marked
        // current except for full and blocked, and ends with inactive entry 4, replaced.
        QJsonArray ips;
        if (!empty) {
            ips.append(
                QJsonObject{{QStringLiteral("id"), 1},
                            {QStringLiteral("ip"), QStringLiteral("5.160.42.17")},
                            {QStringLiteral("is_active"), true},
                            {QStringLiteral("is_current"), !full && !blocked},
                            {QStringLiteral("asn_org"), QString::fromUtf8("مخابرات ایران")}});
            // Full adds two more active entries, so with entry 1 the active rows number three,
            // agreeing with active_count.
            if (full) {
                ips.append(QJsonObject{{QStringLiteral("id"), 2},
                                       {QStringLiteral("ip"), QStringLiteral("2.144.8.90")},
                                       {QStringLiteral("is_active"), true},
                                       {QStringLiteral("asn_org"), QStringLiteral("Irancell")}});
                ips.append(QJsonObject{{QStringLiteral("id"), 3},
                                       {QStringLiteral("ip"), QStringLiteral("91.98.1.7")},
                                       {QStringLiteral("is_active"), true}});
            }
            ips.append(
                QJsonObject{{QStringLiteral("id"), 4},
                            {QStringLiteral("ip"), QStringLiteral("37.255.3.201")},
                            {QStringLiteral("is_active"), false},
                            {QStringLiteral("inactive_reason"), QStringLiteral("replaced")}});
        }
        status.insert(QStringLiteral("ips"), ips);
        co_return IdentityStatus::fromJson(status);
    }
    // Probe and confirm answers are defaults, because the pictures never run a registration
    // attempt through the API.
    QCoro::Task<ProbeChallenge> startProbe(QString) override { co_return ProbeChallenge(); }
    QCoro::Task<ProbeResult> pollProbe(QString) override { co_return ProbeResult(); }
    QCoro::Task<AuthorizedIp> confirm(QString) override {
        co_return AuthorizedIp::fromJson({{QStringLiteral("id"), 1}});
    }
    QCoro::Task<void> remove(qint64) override { co_return; }
    QCoro::Task<void> triggerLookup(QString) override { co_return; }

private:
    QString m_place;
};

class ScriptedHome::ActivationAnswers final : public ActivationRepository {
public:
    // Holds the Activation chosen in the constructor and returns it on every call.
    explicit ActivationAnswers(Activation activation)
        : m_activation(activation) {}
    QCoro::Task<Activation> activation() override { co_return m_activation; }

private:
    Activation m_activation;
};

// The connection names engineFor recognises; its order is the order the list is exposed in.
const QStringList& ScriptedHome::connections() {
    static const QStringList names{QStringLiteral("off"),
                                   QStringLiteral("enrolling"),
                                   QStringLiteral("starting"),
                                   QStringLiteral("connected"),
                                   QStringLiteral("connected-notice"),
                                   QStringLiteral("stopping"),
                                   QStringLiteral("failed"),
                                   QStringLiteral("connected-interference"),
                                   QStringLiteral("connected-portal"),
                                   QStringLiteral("connected-portal-open")};
    return names;
}

const QStringList& ScriptedHome::activations() {
    static const QStringList names{QStringLiteral("hidden"), QStringLiteral("free"),
                                   QStringLiteral("paid")};
    return names;
}

const QStringList& ScriptedHome::networks() {
    static const QStringList names{QStringLiteral("plain"), QStringLiteral("full"),
                                   QStringLiteral("blocked"), QStringLiteral("empty"),
                                   QStringLiteral("remove")};
    return names;
}

// Members are built in declaration order, so m_engine exists before the connection's state lambda
// can read it. m_identity also exists before m_registrar and m_networks take references to it. The
// state lambda captures this and returns m_engine on each call, and toggle does nothing.
ScriptedHome::ScriptedHome(const QString& connection, const QString& activation,
                           const QString& networks, SessionController& session)
    : m_engine(engineFor(connection))
    , m_connection(
          ConnectionController::Source{.state = [this] { return m_engine; }, .toggle = [] {}})
    , m_identity(std::make_unique<IdentityAnswers>(networks))
    , m_registrar(*m_identity, [] { return false; })
    , m_activation(std::make_unique<ActivationAnswers>(
          activation == QLatin1String("free")   ? Activation(true, true, false, false)
          : activation == QLatin1String("paid") ? Activation(true, true, true, true)
                                                : Activation()))
    , m_holder(*m_activation, session)
    , m_networks(m_registrar, *m_identity)
    , m_networksPlace(networks) {
    // A connected picture shows the network registered, as the registrar
    // leaves it after a successful attempt.
    if (m_engine.phase() == ConnectionPhase::connected)
        m_registrar.registerNow();
}

ScriptedHome::~ScriptedHome() = default;

// All four objects must be provided before the QML root loads, since the screens look them up
// there.
void ScriptedHome::provide() {
    qml::ConnectionControllerForeign::provide(&m_connection);
    qml::IpRegistrarForeign::provide(&m_registrar);
    qml::ActivationHolderForeign::provide(&m_holder);
    qml::RegisteredNetworksForeign::provide(&m_networks);
}

// Only the remove place needs a step after drawing; every other networks place returns true at
// once.
bool ScriptedHome::finish(QQmlEngine& engine, QQuickWindow& window) const {
    if (m_networksPlace != QLatin1String("remove"))
        return true;
    QQuickItem* shown = findDrawn(window.contentItem(), QStringLiteral("networksScreen"));
    if (!shown)
        return false;
    QJSValue dialog = engine.toScriptValue(shown).property(QStringLiteral("removeDialog"));
    // Reads the first row of the registrar's current status. This expects the status to be loaded
    // and non-empty, which the remove script gives with entries 1 and 4.
    const NetworkRow row =
        NetworksPage::of(*m_registrar.state().status()).rows().first().value<NetworkRow>();
    // The question text is set on the dialog before ask runs, so the dialog opens already showing
    // it.
    dialog.setProperty(QStringLiteral("text"), row.removeQuestion());
    const QJSValue asked = dialog.property(QStringLiteral("ask")).callWithInstance(dialog);
    return !asked.isError();
}

} // namespace pelmora::screenshot
