/*
 * Serves the diagnostics card. QML reads the listening address, last error and crash record as
 * properties that are undefined when absent, and asks for labels and the support report with phase
 * positions and fault values. Engine facts are pulled through optional callbacks each time a
 * getter runs; engineStateChanged only signals QML to read again. The crash record is loaded
 * asynchronously from CrashLog at construction and cached, and a guard ticket drops results that
 * arrive after the object is gone. The report joins these with the program facts captured once in
 * Program.
 */
#include "features/settings/diagnostics_source.h"

#include "core/async/detach.h"
#include "core/diagnostics/crash_log.h"
#include "core/env/app_env.h"
#include "core/util/digits.h"
#include "features/settings/diagnostics_labels.h"
#include "features/settings/diagnostics_report.h"
#include "platform/clipboard/clipboard.h"

#include <QSysInfo>

namespace pelmora {

namespace {
QVariant orUndefined(const std::optional<QString>& value) {
    // An absent value becomes an invalid QVariant, which QML sees as undefined.
    return value ? QVariant(*value) : QVariant();
}
std::optional<QString> ask(const std::function<std::optional<QString>()>& source) {
    // An unset callback counts the same as one that answers none.
    return source ? source() : std::nullopt;
}
/// A fault as QML hands it over (an enumeration value, or undefined).
std::optional<EngineFault> faultOf(const QVariant& value) {
    // Undefined and null from QML both mean no fault.
    if (!value.isValid() || value.isNull())
        return std::nullopt;
    bool number = false;
    const int fault = value.toInt(&number);
    // Non-numeric input and numbers that name no EngineFault enumerator both give none.
    return number ? DiagnosticsLabels::faultAt(fault) : std::nullopt;
}
std::optional<QString> textOf(const QVariant& value) {
    if (!value.isValid() || value.isNull())
        return std::nullopt;
    const QString text = value.toString();
    // Empty text counts as absent, so an empty host is reported as none.
    return text.isEmpty() ? std::nullopt : std::optional<QString>(text);
}
} // namespace

DiagnosticsSource::Program DiagnosticsSource::Program::current(QString appVersion) {
    // The OS version is the kernel's version text, and the channel is taken from the build
    // environment, both once at creation.
    return Program{QSysInfo::kernelVersion(), std::move(appVersion),
                   releaseChannelName(AppEnv::channel())};
}

DiagnosticsSource::DiagnosticsSource(Engine engine, CrashLog& crashLog, Clipboard& clipboard,
                                     Program program, QObject* parent)
    : QObject(parent)
    , m_engine(std::move(engine))
    , m_crashLog(crashLog)
    , m_clipboard(clipboard)
    , m_program(std::move(program)) {
    // Started detached, so the constructor returns before the record is read; crashRecordChanged
    // fires once it arrives and differs.
    detach(reloadCrashRecord());
}

QCoro::Task<void> DiagnosticsSource::reloadCrashRecord() {
    const Guard::Ticket alive = m_guard.ticket();
    // The ticket is taken before the await; if the source is destroyed meanwhile, alive is false
    // and no member is touched.
    const std::optional<QString> record = co_await m_crashLog.read();
    if (!alive)
        co_return;
    setCrashRecord(record);
}

QCoro::Task<void> DiagnosticsSource::clearCrashRecordNow() {
    const Guard::Ticket alive = m_guard.ticket();
    // Reading again after clearing, rather than setting none directly, makes the shown record
    // match what the log holds.
    co_await m_crashLog.clear();
    if (!alive)
        co_return;
    co_await reloadCrashRecord();
}

void DiagnosticsSource::clearCrashRecord() {
    // Fire and forget for QML; callers that must wait use clearCrashRecordNow.
    detach(clearCrashRecordNow());
}

QString DiagnosticsSource::report(int phase, const QVariant& fault, const QVariant& dohHost) const {
    const std::optional<EngineFault> engineFault = faultOf(fault);
    // A phase position outside the order is reported as unknown and an unrecognised fault as none;
    // the optional diagnosis callback is asked only when set.
    return diagnosticsReport(DiagnosticsInputs{
        .phase = DiagnosticsLabels::phaseName(phase).value_or(QStringLiteral("unknown")),
        .fault = engineFault ? std::optional<QString>(DiagnosticsLabels::faultName(*engineFault))
                             : std::nullopt,
        .dohHost = textOf(dohHost),
        .osVersion = m_program.osVersion,
        .appVersion = m_program.appVersion,
        .channel = m_program.channel,
        .listeningAddress = ask(m_engine.listeningAddress),
        .lastError = ask(m_engine.lastError),
        .diagnosis = m_engine.diagnosis ? m_engine.diagnosis() : std::nullopt,
        .crashRecord = m_crashRecord,
    });
}

QString DiagnosticsSource::copyReport(int phase, const QVariant& fault, const QVariant& dohHost) {
    // The same text that went to the clipboard is returned, so QML can use it without building it
    // twice.
    const QString text = report(phase, fault, dohHost);
    m_clipboard.setText(text);
    return text;
}

QString DiagnosticsSource::phaseLabel(int phase) {
    return DiagnosticsLabels::phaseLabel(phase);
}

QString DiagnosticsSource::faultLabel(const QVariant& fault) {
    const std::optional<EngineFault> engineFault = faultOf(fault);
    // Undefined or unrecognised faults give an empty label.
    return engineFault ? DiagnosticsLabels::faultLabel(*engineFault) : QString();
}

QVariant DiagnosticsSource::qmlListeningAddress() const {
    return orUndefined(ask(m_engine.listeningAddress));
}

QVariant DiagnosticsSource::qmlLastError() const {
    return orUndefined(ask(m_engine.lastError));
}

QVariant DiagnosticsSource::qmlCrashRecord() const {
    return orUndefined(m_crashRecord);
}

QString DiagnosticsSource::versionText() const {
    // Persian digits isolated left to right keep the version's parts in order inside right-to-left
    // text.
    return digits::isolateLtr(digits::toPersianDigits(m_program.appVersion));
}

void DiagnosticsSource::setCrashRecord(std::optional<QString> record) {
    // An unchanged record, none to none included, emits nothing.
    if (record == m_crashRecord)
        return;
    m_crashRecord = std::move(record);
    Q_EMIT crashRecordChanged();
}

} // namespace pelmora
