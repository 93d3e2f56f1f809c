#pragma once

#include <QObject>

namespace pelmora {
namespace PortalStepNs {
Q_NAMESPACE
/// Where a captive portal (a sign-in page of a hotel's, café's or train's
/// network) stands while connected. Ordered as it goes.
enum class PortalStep {
    none,        ///< no portal reported, or the resolver answers through it
    unavailable, ///< a portal blocks the resolver, but the network's own DNS
                 ///< servers are unknown: nothing can be offered
    offered,     ///< a portal blocks the resolver: opening it is offered
    open,        ///< the user chose to: queries go, unencrypted, to the
                 ///< network's own servers until the pass ends
};
Q_ENUM_NS(PortalStep)
} // namespace PortalStepNs
using PortalStepNs::PortalStep;

/// The step as QML reads it (see ConnectionPhaseQmlNs).
namespace PortalStepQmlNs {
Q_NAMESPACE
enum class Step {
    None = int(PortalStep::none),
    Unavailable = int(PortalStep::unavailable),
    Offered = int(PortalStep::offered),
    Open = int(PortalStep::open),
};
Q_ENUM_NS(Step)
} // namespace PortalStepQmlNs
static_assert(int(PortalStepQmlNs::Step::Open) == int(PortalStep::open) &&
                  int(PortalStep::open) == 3,
              "every portal step has its QML twin");

} // namespace pelmora
