/*
 * Builds the plain-text support report from DiagnosticsInputs, one "label: value" line each: the
 * six fixed lines always appear in order, and the optional ones only when present.
 */
#include "features/settings/diagnostics_report.h"

#include "core/util/digits.h"

namespace pelmora {

namespace {
// Each line ends in a line feed, so pieces can be appended without separators.
QString line(const char* label, const QString& value) {
    return QLatin1String(label) + QStringLiteral(": ") + value + u'\n';
}
QString orNone(const std::optional<QString>& value) {
    // An absent value is written as the word none rather than omitted, so the fixed lines keep
    // their place.
    return value ? *value : QStringLiteral("none");
}
} // namespace

QString diagnosticsReport(const DiagnosticsInputs& in) {
    QString report;
    report += line("phase", in.phase);
    report += line("fault", orNone(in.fault));
    report += line("resolver", orNone(in.dohHost));
    report += line("platform", QStringLiteral("windows ") + in.osVersion);
    report += line("version", digits::toWesternDigits(in.appVersion));
    report += line("channel", in.channel);
    if (in.listeningAddress)
        report += line("listening", *in.listeningAddress + QStringLiteral(":53"));
    if (in.lastError)
        report += line("detail", *in.lastError);
    if (in.diagnosis) {
        report += line("diagnosis", in.diagnosis->first);
        report += line("advice", in.diagnosis->second);
    }
    if (in.crashRecord)
        report += QStringLiteral("--- last fault ---\n") + *in.crashRecord + u'\n';
    return report;
}

} // namespace pelmora
