#pragma once

#include "core/async/timer_factory.h"
#include "core/dns/windows_tunnel.h"
#include "core/storage/pref_keys.h"
#include "core/storage/saved_dns_in_preferences.h"
#include "features/connection/dns_engine.h"
#include "features/connection/latency_probe.h"
#include "platform/dns_switch/linux/linux_dns_switcher.h"
#include "platform/name_lookup/system_name_lookup.h"
#include "platform/port_holder/linux/linux_port_holder.h"
#include "tests/support/dns/enrollment_rig.h"
#include "tests/support/dns/system_resolver.h"

#include <memory>

namespace pelmora::test {

/// A signed-in program around its connection engine on Linux, over one
/// stand-in account, wired as the program wires it: the enrollment, the
/// namespace's resolver file switch, the port-holder lookup, the system's
/// own lookups and the latency probe. Only inside the namespace harness.
struct LinuxProgram : EnrollmentRig {
    StandinProcess& standin;
    SavedDnsInPreferences saved{*preferences, PrefKeys::linuxResolvPrevious};
    LinuxDnsSwitcher switcher{saved, kResolvConf};
    LinuxPortHolder holder;
    SystemNameLookup lookup;
    LatencyProbe probe;
    std::unique_ptr<DnsEngine> engine;

    LinuxProgram(StandinProcess& s, const StandinAccount& account,
                 TimerFactory timers = realTimers())
        : EnrollmentRig(s, account)
        , standin(s) {
        WindowsTunnel::Config config;
        config.extraCaPath = standin.caPath();
        engine = std::make_unique<DnsEngine>(DnsEngine::Collaborators{
            .makeTunnel =
                [this, config] {
                    return std::make_unique<WindowsTunnel>(switcher, holder, lookup, config);
                },
            .enrollment = *enrollment,
            .devices = *devices,
            .identity = [this] { return identity(); },
            .nameLookup = lookup,
            .latencyProbe = probe,
            .connectOnLaunch = [] { return false; },
            .timers = std::move(timers),
        });
    }
};

} // namespace pelmora::test
