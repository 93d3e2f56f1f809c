#pragma once

#include "platform/process/powershell_consent_runner.h"
#include "platform/process/process_runner.h"
#include "platform/process/qprocess_runner.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <functional>
#include <optional>

namespace pelmora::test {

/// One invocation of the stand-in PowerShell, as it recorded it.
struct PowerShellRun {
    QStringList arguments;
    /// isElevated, current, adapters, pointAt, restore, portHolder,
    /// consentWrapper, unknown or badArguments.
    QString kind;
    /// Whether the stand-in played an administrator when it was started.
    bool elevated = false;
    /// The -Command text (for consentWrapper, the wrapper itself) after
    /// its first line when that line set UTF-8 output.
    QString script;
    /// Whether the -Command text started with the line that sets UTF-8.
    bool utf8 = false;
    /// For consentWrapper: the program started elevated, the arguments
    /// handed to it, the kind of its script and the script decoded from
    /// -EncodedCommand (after its UTF-8 line, when it had one).
    QString innerProgram;
    QStringList innerArguments;
    QString innerKind;
    QString innerScript;
    bool innerUtf8 = false;
    /// The deadline the script checked before anything else (.NET ticks,
    /// as text), after its UTF-8 line; empty when it had no such check.
    /// `deadline` for a script run directly, `innerDeadline` for the one
    /// behind the wrapper. The script and its kind are read without it.
    QString deadline;
    QString innerDeadline;

    bool wrapped() const { return kind == QLatin1String("consentWrapper"); }
    /// The script that does the work, behind the wrapper or not.
    QString effectiveKind() const { return wrapped() ? innerKind : kind; }
    QString effectiveScript() const { return wrapped() ? innerScript : script; }
    QString effectiveDeadline() const { return wrapped() ? innerDeadline : deadline; }
};

/// Drives the stand-in PowerShell (tests/support/powershell/powershell), a
/// real executable that plays the program's scripts against an adapter
/// table. Each instance owns a fresh state file and log in a temporary
/// folder and points the stand-in at them through the environment, which
/// child processes inherit; one instance at a time.
class FakePowerShell {
public:
    FakePowerShell();
    ~FakePowerShell();
    FakePowerShell(const FakePowerShell&) = delete;
    FakePowerShell& operator=(const FakePowerShell&) = delete;

    /// The stand-in's absolute path, and its folder (to put first on PATH
    /// so that "powershell" finds it).
    static QString program();
    static QString directory();
    /// Puts directory() first on PATH for this process and its children.
    static void putFirstOnPath();

    /// A runner for the code under test: the real QProcessRunner, plus one
    /// correction. A POSIX exit status keeps only the low 8 bits of a code,
    /// while Windows keeps 32 (1223 for a declined prompt); the stand-in
    /// writes its full code aside and this runner reports that one.
    ProcessRunner& runner() { return m_runner; }
    /// Elevation as the code under test asks for it: the consent wrapper,
    /// run by the stand-in (by its absolute path) through runner().
    ElevatedRunner& elevatedRunner() { return m_elevatedRunner; }

    QJsonObject state() const;
    void setState(const QJsonObject& state);
    void update(const std::function<void(QJsonObject&)>& change);

    void setAdmin(bool admin);
    void setConsent(bool given);
    void setAdapters(const QJsonArray& adapters);
    QJsonArray adapters() const;
    /// The adapter with interface `index` (empty when there is none).
    QJsonObject adapter(int index) const;
    void setFault(const QString& kind, const QJsonObject& fault);
    void clearFaults();
    /// What listens on port 53: the process, the address it listens on and
    /// the Windows services it runs (as Win32_Service names them).
    void setPortHolder(std::optional<std::pair<qint64, QString>> holder,
                       const QString& address = QStringLiteral("0.0.0.0"),
                       const QStringList& services = {});
    int cacheClears() const;

    QList<PowerShellRun> runs() const;
    void clearRuns();

    /// An adapter row for the state's table: `ipv4` and `ipv6` are the
    /// servers in effect, empty DHCP lists when not given. A family whose
    /// servers equal DHCP's is automatic in the registry (staticIpv4 or
    /// staticIpv6 empty), any other is static; change the row's static*,
    /// "tcpip" or "ipv6Enabled" keys for other set-ups.
    static QJsonObject adapterRow(int index, const QString& alias, const QString& status,
                                  const QStringList& ipv4, const QStringList& ipv6,
                                  const QStringList& dhcpIpv4 = {},
                                  const QStringList& dhcpIpv6 = {});
    /// The GUID the stand-in gives interface `index` when its row names none.
    static QString guidOf(int index);

private:
    class FullExitCodeRunner : public ProcessRunner {
    public:
        explicit FullExitCodeRunner(QString exitPath)
            : m_exitPath(std::move(exitPath)) {}
        QCoro::Task<ProcessResult> run(QString program, QStringList arguments,
                                       std::optional<std::chrono::milliseconds> limit) override;

    private:
        QProcessRunner m_inner;
        QString m_exitPath;
    };

    QTemporaryDir m_dir;
    QString m_statePath;
    QString m_logPath;
    QString m_exitPath;
    FullExitCodeRunner m_runner;
    PowerShellConsentRunner m_elevatedRunner{m_runner, program()};
};

} // namespace pelmora::test
