/*
 * Turns connection phases and engine durations into the home screen's texts. It gives status lines
 * and button labels per phase, a latency colour and text, an uptime clock and the portal
 * countdown, each with its digits converted to Persian.
 */
#include "features/connection/connection_format.h"

#include "core/util/digits.h"
#include "features/connection/connection_texts.h"

namespace pelmora::ConnectionFormat {

namespace T = ConnectionTexts;

StatusLines statusLines(ConnectionPhase phase, const std::optional<QString>& dohHost) {
    switch (phase) {
    case ConnectionPhase::off:
        return {T::offTitle(), T::offDetail()};
    case ConnectionPhase::enrolling:
        return {T::enrollingTitle(), T::enrollingDetail()};
    case ConnectionPhase::awaitingPermission:
        return {T::awaitingPermissionTitle(), T::awaitingPermissionDetail()};
    case ConnectionPhase::starting:
        return {T::startingTitle(), T::startingDetail()};
    case ConnectionPhase::connected:
        // The host is shown after the prefix only when it is present and non-empty; otherwise the
        // generic encrypted text is used.
        return {T::connectedTitle(), dohHost && !dohHost->isEmpty()
                                         ? T::connectedViaPrefix() + *dohHost
                                         : T::connectedEncrypted()};
    case ConnectionPhase::stopping:
        return {T::stoppingTitle(), T::stoppingDetail()};
    case ConnectionPhase::failed:
        return {T::failedTitle(), QString()};
    }
    // Reached only for a value outside the enum, which gets two empty lines.
    return {};
}

bool buttonActs(ConnectionPhase phase) {
    return phase == ConnectionPhase::off || phase == ConnectionPhase::failed ||
           phase == ConnectionPhase::connected;
}

QString buttonLabel(ConnectionPhase phase) {
    switch (phase) {
    case ConnectionPhase::connected:
        return T::buttonConnected();
    case ConnectionPhase::off:
    case ConnectionPhase::failed:
        return T::buttonIdle();
    // Enrolling, awaitingPermission, starting and stopping all read as work in progress.
    default:
        return T::buttonWorking();
    }
}

qint64 wholeMilliseconds(EngineState::Latency latency) {
    // duration_cast truncates, so 1,999 µs gives 1 ms.
    return std::chrono::duration_cast<std::chrono::milliseconds>(latency).count();
}

LatencyTone latencyTone(EngineState::Latency latency) {
    const qint64 ms = wholeMilliseconds(latency);
    // The bounds are inclusive: 100 ms is accent, 101 and 250 ms are warning, and 251 ms is
    // danger. A truncated 100.9 ms stays accent.
    if (ms <= 100)
        return LatencyTone::accent;
    if (ms <= 250)
        return LatencyTone::warning;
    return LatencyTone::danger;
}

QString latencyText(EngineState::Latency latency) {
    return digits::toPersianDigits(QString::number(wholeMilliseconds(latency))) +
           QStringLiteral(" ms");
}

QString uptimeText(EngineState::Duration uptime) {
    // Counts become whole seconds, with negatives clamped to 0. For example, 3,725,000 gives 3,725
    // s and "1:02:05", while 125,000 gives "02:05"; hours are never padded.
    const qint64 total = std::max<qint64>(0, uptime.count() / 1000);
    const qint64 hours = total / 3600;
    const qint64 minutes = total / 60 % 60;
    const qint64 seconds = total % 60;
    auto two = [](qint64 n) { return QString::number(n).rightJustified(2, u'0'); };
    const QString text = hours > 0
                             ? QString::number(hours) + u':' + two(minutes) + u':' + two(seconds)
                             : two(minutes) + u':' + two(seconds);
    return digits::toPersianDigits(text);
}

QString portalOpenText(EngineState::Duration remaining) {
    // Rounded up: the last second left reads "۰۰:۰۱", never "۰۰:۰۰".
    const qint64 seconds = (std::max<qint64>(0, remaining.count()) + 999) / 1000;
    const QString left = QString::number(seconds / 60) + u':' +
                         QString::number(seconds % 60).rightJustified(2, u'0');
    return ConnectionTexts::portalOpenPrefix() + digits::toPersianDigits(left) +
           ConnectionTexts::portalOpenSuffix();
}

} // namespace pelmora::ConnectionFormat
