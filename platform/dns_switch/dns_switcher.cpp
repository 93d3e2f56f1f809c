// The outcome enumeration's meta-object lives here, once for the program.
#include "platform/dns_switch/dns_switcher.h"

namespace pelmora {

DnsFollowOutcome followOutcomeOf(DnsSwitchOutcome outcome) {
    switch (outcome) {
    case DnsSwitchOutcome::ok:
        return DnsFollowOutcome::extended;
    case DnsSwitchOutcome::notElevated:
        return DnsFollowOutcome::notElevated;
    case DnsSwitchOutcome::permissionTimedOut:
        return DnsFollowOutcome::permissionTimedOut;
    case DnsSwitchOutcome::noAdapters:
    case DnsSwitchOutcome::failed:
        break;
    }
    return DnsFollowOutcome::failed;
}

} // namespace pelmora
