#pragma once

#include <QCoro/QCoroTask>
#include <QHostAddress>
#include <chrono>
#include <optional>

namespace pelmora {

/// Measures the TCP handshake time to the resolver: the time from starting
/// a connection to port 443 of `address` until it is established. The
/// connection is closed at once; nothing is sent.
class LatencyProbe {
public:
    static constexpr std::chrono::milliseconds kTimeout{4000};
    static constexpr quint16 kPort = 443;

    virtual ~LatencyProbe() = default;

    /// The handshake time in microseconds (the screen shows whole
    /// milliseconds, dropping the rest), or none when the connection failed
    /// or took longer than the time-out (logged as "latency probe to
    /// {address} failed: …").
    virtual QCoro::Task<std::optional<std::chrono::microseconds>> measure(QHostAddress address);
};

} // namespace pelmora
