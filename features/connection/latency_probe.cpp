/*
 * Times a TCP handshake to the resolver in a coroutine that awaits the connect, bounded by
 * kTimeout, and then aborts the socket whatever the result.
 */
#include "features/connection/latency_probe.h"

#include <QCoro/QCoroAbstractSocket>
#include <QElapsedTimer>
#include <QLoggingCategory>
#include <QTcpSocket>

Q_LOGGING_CATEGORY(lcLatency, "pelmora.engine.latency")

namespace pelmora {

QCoro::Task<std::optional<std::chrono::microseconds>> LatencyProbe::measure(QHostAddress address) {
    QTcpSocket socket;
    QElapsedTimer stopwatch;
    stopwatch.start();
    auto awaitable = qCoro(socket);
    const bool connected =
        co_await awaitable.connectToHost(address, kPort, QIODevice::ReadWrite, kTimeout);
    const qint64 elapsedNs = stopwatch.nsecsElapsed();
    if (!connected) {
        // A socket still connecting after the await means the time-out ran out; any other failure
        // is described by the socket's own error.
        const QString reason =
            socket.state() == QAbstractSocket::ConnectingState
                ? QStringLiteral("no connection within %1 ms").arg(kTimeout.count())
                : socket.errorString();
        qCInfo(lcLatency, "latency probe to %s failed: %s", qUtf8Printable(address.toString()),
               qUtf8Printable(reason));
        socket.abort();
        co_return std::nullopt;
    }
    socket.abort();
    // Truncates: 12 345 678 ns becomes 12 345 µs.
    co_return std::chrono::duration_cast<std::chrono::microseconds>(
        std::chrono::nanoseconds(elapsedNs));
}

} // namespace pelmora
