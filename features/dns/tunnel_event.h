#pragma once

#include "features/dns/engine_fault.h"

#include <QMetaType>
#include <QString>
#include <optional>

namespace pelmora {

/// One change of a tunnel's state, as the engine sees it. Immutable.
struct TunnelEvent {
    /// True while the forwarder serves and the system's DNS points at it.
    bool running = false;
    /// Why the sequence failed; only on events with `running` false.
    std::optional<EngineFault> fault;
    /// A Persian message that replaces the standard text for the fault.
    std::optional<QString> advice;
    /// A Persian warning to show while connected.
    std::optional<QString> notice;
    qint64 answered = 0;
    qint64 failed = 0;

    friend bool operator==(const TunnelEvent&, const TunnelEvent&) = default;
};

} // namespace pelmora

Q_DECLARE_METATYPE(pelmora::TunnelEvent)
