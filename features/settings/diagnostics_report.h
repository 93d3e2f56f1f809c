#pragma once

#include <QString>
#include <optional>
#include <utility>

namespace pelmora {

/// Everything the diagnostics report says, as plain values.
struct DiagnosticsInputs {
    /// The connection phase's enumeration name ("off", "connected", …).
    QString phase;
    /// The engine fault's enumeration name, or none.
    std::optional<QString> fault;
    /// The personal resolver's host, or none.
    std::optional<QString> dohHost;
    /// The operating system's version text.
    QString osVersion;
    /// "{version}+{build}", in Western digits.
    QString appVersion;
    /// The release channel's name ("direct").
    QString channel;
    /// The forwarder's address while it listens, or none.
    std::optional<QString> listeningAddress;
    /// The tunnel's latest failure or warning, or none.
    std::optional<QString> lastError;
    /// Why the resolver is out of reach, when a check told: its kind's
    /// enumeration name ("offline", "portUnreachable", "interference") and
    /// the advice the user was given; none otherwise.
    std::optional<std::pair<QString, QString>> diagnosis = std::nullopt;
    /// The last crash record, or none.
    std::optional<QString> crashRecord;
};

/// The report a user copies into a support ticket, one item per line, each
/// ending with a line feed. English and ASCII apart from the values:
///
///     phase: off
///     fault: none
///     resolver: none
///     platform: windows 10.0.22631
///     version: 1.4.0+52
///     channel: direct
///
/// then, only when there is one, "listening: {address}:53", "detail:
/// {lastError}", "diagnosis: {kind}" with "advice: {the user's text}",
/// and "--- last fault ---" followed by the crash record.
QString diagnosticsReport(const DiagnosticsInputs& inputs);

} // namespace pelmora
