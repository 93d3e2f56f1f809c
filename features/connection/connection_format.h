#pragma once

#include "features/connection/connection_phase.h"
#include "features/connection/engine_state.h"

#include <QString>
#include <optional>

/// How the connection's state is written on the home screen. Pure functions
/// of their arguments, shared by the screen (through QML) and its tests.
namespace pelmora::ConnectionFormat {

/// The status panel's two lines for a phase.
struct StatusLines {
    QString title;
    QString detail; ///< empty when the phase has none
    friend bool operator==(const StatusLines&, const StatusLines&) = default;
};
StatusLines statusLines(ConnectionPhase phase, const std::optional<QString>& dohHost);

/// Whether a tap on the connect button acts: only where a toggle is a
/// decision of the user (off, failed, connected), never while the engine
/// is between two phases.
bool buttonActs(ConnectionPhase phase);
/// The connect button's accessible label.
QString buttonLabel(ConnectionPhase phase);

/// The colour role of the latency pill, ordered from good to bad.
enum class LatencyTone { accent, warning, danger };
/// Whole milliseconds: the microseconds divided by 1,000, remainder dropped.
qint64 wholeMilliseconds(EngineState::Latency latency);
/// Accent up to 100 ms, warning from 101 to 250 ms, danger above.
LatencyTone latencyTone(EngineState::Latency latency);
/// "۱۰۰ ms": whole milliseconds in Persian digits.
QString latencyText(EngineState::Latency latency);

/// "۵۹:۵۹" under an hour, "۱:۰۰:۰۰" from an hour on; negative counts as 0.
QString uptimeText(EngineState::Duration uptime);

/// While the captive portal's pass is open: the sentence with the time
/// left as minutes and seconds ("۲:۴۵"), rounded up to the whole second.
QString portalOpenText(EngineState::Duration remaining);

} // namespace pelmora::ConnectionFormat
