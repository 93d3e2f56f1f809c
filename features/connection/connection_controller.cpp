/*
 * Forwards the screen's reads and verbs to a Source of callbacks. The engine constructor builds
 * that Source from lambdas over the engine and relays the engine's stateChanged. A scripted Source
 * instead relies on its owner calling sourceChanged.
 */
#include "features/connection/connection_controller.h"

#include "features/connection/dns_engine.h"

namespace pelmora {

ConnectionController::ConnectionController(DnsEngine& engine, QObject* parent)
    : ConnectionController(Source{.state = [&engine] { return engine.state(); },
                                  .toggle = [&engine] { engine.requestToggle(); },
                                  .openPortal = [&engine] { engine.openPortal(); },
                                  .closePortal = [&engine] { engine.closePortal(); }},
                           parent) {
    // The lambdas hold the engine by reference, so the engine must outlive this controller.
    connect(&engine, &DnsEngine::stateChanged, this, &ConnectionController::stateChanged);
}

ConnectionController::ConnectionController(Source source, QObject* parent)
    : QObject(parent)
    , m_source(std::move(source)) {}

EngineState ConnectionController::state() const {
    return m_source.state();
}

void ConnectionController::toggle() {
    // state and toggle are called unchecked, so every Source must set both; the portal verbs are
    // optional.
    m_source.toggle();
}

void ConnectionController::openPortal() {
    if (m_source.openPortal)
        m_source.openPortal();
}

void ConnectionController::closePortal() {
    if (m_source.closePortal)
        m_source.closePortal();
}

} // namespace pelmora
