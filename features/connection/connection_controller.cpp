#include "features/connection/connection_controller.h"

#include "features/connection/dns_engine.h"

namespace pelmora {

ConnectionController::ConnectionController(DnsEngine& engine, QObject* parent)
    : QObject(parent)
    , m_engine(engine) {
    connect(&m_engine, &DnsEngine::stateChanged, this, &ConnectionController::stateChanged);
}

EngineState ConnectionController::state() const {
    return m_engine.state();
}

void ConnectionController::toggle() {
    m_engine.requestToggle();
}

} // namespace pelmora
