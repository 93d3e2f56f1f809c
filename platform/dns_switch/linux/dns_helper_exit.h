#pragma once

#include "platform/dns_switch/dns_switcher.h"

namespace pelmora::DnsHelperExit {

// The exit statuses of pelmora-dns-helper, the privileged program that
// switches the resolver file for a normal user, and what they mean to the
// switcher that runs it. One table on both sides of the process boundary.
inline constexpr int ok = 0;            ///< switched, or restored
inline constexpr int nothingSaved = 10; ///< restore: nothing was saved
inline constexpr int unreadable = 11;   ///< point-at: the resolver file cannot be read
inline constexpr int refused = 12;      ///< the system refused the write for lack of rights
inline constexpr int failed = 13;       ///< anything else; the reason on stderr
inline constexpr int usage = 2;         ///< a bad command line
/// pkexec's own statuses: authorisation not obtained (declined or
/// dismissed), and the helper could not be run at all.
inline constexpr int notAuthorised = 126;
inline constexpr int notRun = 127;

inline int of(DnsSwitchOutcome outcome) {
    switch (outcome) {
    case DnsSwitchOutcome::ok:
        return ok;
    case DnsSwitchOutcome::noAdapters:
        return unreadable;
    case DnsSwitchOutcome::notElevated:
        return refused;
    case DnsSwitchOutcome::failed:
    case DnsSwitchOutcome::permissionTimedOut:
        break;
    }
    return failed;
}

inline int of(DnsRestoreOutcome outcome) {
    switch (outcome) {
    case DnsRestoreOutcome::restored:
        return ok;
    case DnsRestoreOutcome::nothingSaved:
        return nothingSaved;
    case DnsRestoreOutcome::declined:
        return refused;
    case DnsRestoreOutcome::failed:
        break;
    }
    return failed;
}

/// What a point-at run that exited with `status` means.
inline DnsSwitchOutcome switchOutcomeOf(int status) {
    switch (status) {
    case ok:
        return DnsSwitchOutcome::ok;
    case unreadable:
        return DnsSwitchOutcome::noAdapters;
    case refused:
    case notAuthorised:
        return DnsSwitchOutcome::notElevated;
    default:
        return DnsSwitchOutcome::failed;
    }
}

/// What a restore run that exited with `status` means.
inline DnsRestoreOutcome restoreOutcomeOf(int status) {
    switch (status) {
    case ok:
        return DnsRestoreOutcome::restored;
    case nothingSaved:
        return DnsRestoreOutcome::nothingSaved;
    case refused:
    case notAuthorised:
        return DnsRestoreOutcome::declined;
    default:
        return DnsRestoreOutcome::failed;
    }
}

} // namespace pelmora::DnsHelperExit
