#pragma once

#include <QObject>
#include <QString>

namespace pelmora {
namespace LogOutcomeNs {
Q_NAMESPACE
/// What became of one DNS question of the history.
enum class LogOutcome {
    blocked, ///< refused by a filter
    proxied, ///< carried through the service's own route
    cached,  ///< answered from the resolver's cache
    direct,  ///< resolved directly (any other answer)
};
Q_ENUM_NS(LogOutcome)
} // namespace LogOutcomeNs
using LogOutcomeNs::LogOutcome;

/// The outcome a `response_type` of the service names: "blocked", "proxied"
/// and "cached" as written (letter case kept), anything else `direct`.
LogOutcome logOutcomeFrom(const QString& responseType);

/// The outcome as QML reads it, under upper-case names with the same values
/// (checked below).
namespace LogOutcomeQmlNs {
Q_NAMESPACE
enum class Outcome {
    Blocked = int(LogOutcome::blocked),
    Proxied = int(LogOutcome::proxied),
    Cached = int(LogOutcome::cached),
    Direct = int(LogOutcome::direct),
};
Q_ENUM_NS(Outcome)
} // namespace LogOutcomeQmlNs
static_assert(int(LogOutcomeQmlNs::Outcome::Direct) == int(LogOutcome::direct) &&
                  int(LogOutcome::direct) == 3,
              "every outcome has its QML twin");

} // namespace pelmora
