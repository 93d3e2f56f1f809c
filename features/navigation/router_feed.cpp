/*
 * Builds Router::Inputs from the gate, the session and the two onboarding flag callbacks, and
 * hands them to the router. The feed runs again on either controller's statusChanged and on any
 * flag change that connectFlags wires.
 */
#include "features/navigation/router_feed.h"

#include "core/auth/session_controller.h"
#include "features/gate/gate_controller.h"
#include "features/navigation/router.h"

namespace pelmora {

void feedRouter(Router& router, RouterSources sources,
                const std::function<void(std::function<void()>)>& connectFlags) {
    // Copies sources, whose members are references and functions, so the connected lambda still
    // works after feedRouter returns.
    const auto feed = [&router, sources] {
        Router::Inputs inputs;
        inputs.gate = sources.gate.status();
        inputs.session = sources.session.status();
        inputs.introPending = sources.introPending();
        inputs.upgradeNoticePending = sources.upgradeNoticePending();
        router.setInputs(inputs);
    };
    QObject::connect(&sources.gate, &GateController::statusChanged, &router, feed);
    QObject::connect(&sources.session, &SessionController::statusChanged, &router, feed);
    if (connectFlags)
        connectFlags(feed);
    feed();
}

} // namespace pelmora
