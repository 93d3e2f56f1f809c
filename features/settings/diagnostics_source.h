#pragma once

#include "core/async/guard.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>
#include <QVariant>
#include <functional>
#include <optional>
#include <utility>

namespace pelmora {

class Clipboard;
class CrashLog;

/// What the diagnostics card shows beside the engine's state record (which
/// QML reads from the connection feature): the forwarder's listening
/// address, the tunnel's latest error, the last crash record, the program's
/// version and channel; the phase and fault labels; and the report copied
/// for a support ticket.
///
/// Phases and faults arrive from QML as the values of the engine's
/// enumerations (see DiagnosticsLabels).
class DiagnosticsSource : public QObject {
    Q_OBJECT
    /// The forwarder's address while it listens, else undefined.
    Q_PROPERTY(QVariant listeningAddress READ qmlListeningAddress NOTIFY engineFactsChanged)
    /// The tunnel's latest failure or warning, else undefined.
    Q_PROPERTY(QVariant lastError READ qmlLastError NOTIFY engineFactsChanged)
    /// The last crash record, else undefined.
    Q_PROPERTY(QVariant crashRecord READ qmlCrashRecord NOTIFY crashRecordChanged)
    /// The version in Persian digits, isolated left to right.
    Q_PROPERTY(QString versionText READ versionText CONSTANT)
    /// The release channel's name ("direct").
    Q_PROPERTY(QString channel READ channel CONSTANT)
public:
    /// What the engine tells beyond its state record; read when asked.
    struct Engine {
        std::function<std::optional<QString>()> listeningAddress;
        std::function<std::optional<QString>()> lastError;
        /// Why the resolver is out of reach: the kind's name and the
        /// advice shown; none when no check told. May be empty.
        std::function<std::optional<std::pair<QString, QString>>()> diagnosis = {};
    };
    /// Facts of the running program.
    struct Program {
        QString osVersion;
        /// "{version}+{build}".
        QString appVersion;
        QString channel;

        /// This program: the kernel's version text, `appVersion`, and the
        /// build's release channel.
        static Program current(QString appVersion);
    };

    /// Reads the crash record at once.
    DiagnosticsSource(Engine engine, CrashLog& crashLog, Clipboard& clipboard, Program program,
                      QObject* parent = nullptr);

    /// The engine's state changed: its facts are read again.
    void engineStateChanged() { Q_EMIT engineFactsChanged(); }

    /// Reads the crash record again.
    QCoro::Task<void> reloadCrashRecord();
    /// Removes the crash record and reads it again, so the note goes.
    QCoro::Task<void> clearCrashRecordNow();
    Q_INVOKABLE void clearCrashRecord();

    /// The report for the engine in phase `phase` (its position in the
    /// engine's order) with `fault` (an engine fault's value, or undefined)
    /// and `dohHost` (text, or undefined).
    Q_INVOKABLE QString report(int phase, const QVariant& fault, const QVariant& dohHost) const;
    /// Puts that report on the clipboard; gives it.
    Q_INVOKABLE QString copyReport(int phase, const QVariant& fault, const QVariant& dohHost);

    /// The phase's Persian label.
    Q_INVOKABLE static QString phaseLabel(int phase);
    /// The fault's Persian label; empty for undefined.
    Q_INVOKABLE static QString faultLabel(const QVariant& fault);

    const std::optional<QString>& crashRecord() const { return m_crashRecord; }
    QVariant qmlListeningAddress() const;
    QVariant qmlLastError() const;
    QVariant qmlCrashRecord() const;
    QString versionText() const;
    QString channel() const { return m_program.channel; }

Q_SIGNALS:
    void engineFactsChanged();
    void crashRecordChanged();

private:
    void setCrashRecord(std::optional<QString> record);

    Engine m_engine;
    CrashLog& m_crashLog;
    Clipboard& m_clipboard;
    Program m_program;
    std::optional<QString> m_crashRecord;
    Guard m_guard;
};

} // namespace pelmora
