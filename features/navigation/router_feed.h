#pragma once

#include <functional>

namespace pelmora {

class GateController;
class Router;
class SessionController;

/// Where the router's inputs come from: the gate's answer, the session and
/// the two onboarding flags (each with the signal that says it changed).
/// Every change of any of them feeds the router again, which runs its
/// redirect rule; the first feed happens at once.
struct RouterSources {
    GateController& gate;
    SessionController& session;
    /// The onboarding flags; false while onboarding is not wired.
    std::function<bool()> introPending = [] { return false; };
    std::function<bool()> upgradeNoticePending = [] { return false; };
};

/// Connects `router` to its sources for as long as the router lives.
/// `connectFlags` is called with the feed to run whenever a flag changes.
void feedRouter(Router& router, RouterSources sources,
                const std::function<void(std::function<void()>)>& connectFlags = {});

} // namespace pelmora
