#pragma once

#include "features/connection/connection_controller.h"
#include "features/connection/engine_state.h"
#include "features/home/activation_holder.h"
#include "features/identity/ip_registrar.h"
#include "features/identity/registered_networks.h"

#include <QStringList>
#include <memory>

namespace pelmora {
class SessionController;
}

class QQmlEngine;
class QQuickWindow;

namespace pelmora::screenshot {

/// The home screen of the pictures: a connection whose state is scripted
/// (no engine, nothing connects), and the real registrar and activation
/// holder over APIs that answer at once from a script.
class ScriptedHome {
public:
    /// Connection states a picture can show: off, enrolling, starting,
    /// connected, connected-notice (with the engine's notice that Windows
    /// does not send its lookups), stopping, failed.
    static const QStringList& connections();
    /// Activations: hidden (no checklist), free (identity, never served),
    /// paid (identity, served, the services step).
    static const QStringList& activations();

    /// What the registered-networks screen shows (/account/addresses):
    /// plain (this network registered, an inactive address beside it),
    /// full (this network unregistered with every place taken), blocked
    /// (this network cannot be registered, with the service's warning),
    /// empty (nothing registered, this network registerable), remove (as
    /// plain, with the removal's question open).
    static const QStringList& networks();

    ScriptedHome(const QString& connection, const QString& activation, const QString& networks,
                 SessionController& session);
    ~ScriptedHome();

    /// Hands the connection, the registrar and the holder to QML; before
    /// the root is loaded.
    void provide();
    /// For `remove`: opens the removal's question on the networks screen
    /// shown in `window`; true otherwise, false without the screen.
    bool finish(QQmlEngine& engine, QQuickWindow& window) const;

private:
    class IdentityAnswers;
    class ActivationAnswers;

    EngineState m_engine;
    ConnectionController m_connection;
    std::unique_ptr<IdentityAnswers> m_identity;
    IpRegistrar m_registrar;
    std::unique_ptr<ActivationAnswers> m_activation;
    ActivationHolder m_holder;
    RegisteredNetworks m_networks;
    QString m_networksPlace;
};

} // namespace pelmora::screenshot
