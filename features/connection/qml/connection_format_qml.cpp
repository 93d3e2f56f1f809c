/*
 * Lets QML format the connection through static methods that take ints, QVariants and qint64
 * counts, rebuild the C++ types from them and forward to pelmora::ConnectionFormat or
 * ConnectionTexts. Latency arrives in microseconds and durations in milliseconds, the units of the
 * state's QML properties.
 */
#include "features/connection/qml/connection_format_qml.h"

#include "features/connection/connection_format.h"
#include "features/connection/connection_texts.h"

#include <chrono>

namespace pelmora::qml {

namespace {
// No range check: an int outside the enum's values is cast as it is.
ConnectionPhase phaseOf(int phase) {
    return ConnectionPhase(phase);
}
std::optional<QString> hostOf(const QVariant& host) {
    // Undefined and null from QML both mean no host.
    if (!host.isValid() || host.isNull())
        return std::nullopt;
    return host.toString();
}
} // namespace

QString ConnectionFormat::statusTitle(int phase) {
    // The title takes no host, so none is passed.
    return pelmora::ConnectionFormat::statusLines(phaseOf(phase), std::nullopt).title;
}

QString ConnectionFormat::statusDetail(int phase, const QVariant& dohHost) {
    return pelmora::ConnectionFormat::statusLines(phaseOf(phase), hostOf(dohHost)).detail;
}

bool ConnectionFormat::buttonActs(int phase) {
    return pelmora::ConnectionFormat::buttonActs(phaseOf(phase));
}

QString ConnectionFormat::buttonLabel(int phase) {
    return pelmora::ConnectionFormat::buttonLabel(phaseOf(phase));
}

QString ConnectionFormat::latencyText(qint64 microseconds) {
    return pelmora::ConnectionFormat::latencyText(EngineState::Latency(microseconds));
}

ConnectionFormat::Tone ConnectionFormat::latencyTone(qint64 microseconds) {
    // Crosses by integer value, so Tone's order must follow that of the tones the C++ side
    // returns.
    return Tone(int(pelmora::ConnectionFormat::latencyTone(EngineState::Latency(microseconds))));
}

qint64 ConnectionFormat::latencyStep(qint64 microseconds) {
    // Integer division groups whole milliseconds by tens: 23 and 29 ms are both step 2, and 30 ms
    // is step 3.
    return pelmora::ConnectionFormat::wholeMilliseconds(EngineState::Latency(microseconds)) / 10;
}

QString ConnectionFormat::uptimeText(qint64 milliseconds) {
    return pelmora::ConnectionFormat::uptimeText(EngineState::Duration(milliseconds));
}

QString ConnectionFormat::portalOpenText(qint64 milliseconds) {
    return pelmora::ConnectionFormat::portalOpenText(EngineState::Duration(milliseconds));
}

QString ConnectionFormat::portalOffer() {
    return ConnectionTexts::portalOffer();
}

QString ConnectionFormat::portalOpen() {
    return ConnectionTexts::portalOpen();
}

QString ConnectionFormat::portalClose() {
    return ConnectionTexts::portalClose();
}

QString ConnectionFormat::portalNoServers() {
    return ConnectionTexts::portalNoServers();
}

qint64 ConnectionFormat::monotonicNowMs() {
    // Same clock and truncation as the state's connectedAtMs, so QML can take the uptime as now
    // minus connectedAtMs.
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

} // namespace pelmora::qml
