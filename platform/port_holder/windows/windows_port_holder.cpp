#include "platform/port_holder/windows/windows_port_holder.h"

#include "platform/process/process_runner.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <cmath>

namespace pelmora {
namespace {

// Beyond 2^53 a JSON number no longer names one integer.
constexpr double kMaxExactInteger = 9007199254740992.0;

} // namespace

WindowsPortHolder::WindowsPortHolder(ProcessRunner& runner, QString program,
                                     std::chrono::milliseconds limit)
    : m_runner(runner)
    , m_program(std::move(program))
    , m_limit(limit) {}

QString WindowsPortHolder::script() {
    return QStringLiteral(
        "$ErrorActionPreference = 'SilentlyContinue'\n"
        "$owner = (Get-NetTCPConnection -LocalPort 53 -State Listen | Select-Object -First "
        "1).OwningProcess\n"
        "if (-not $owner) { $owner = (Get-NetUDPEndpoint -LocalPort 53 | Select-Object -First "
        "1).OwningProcess }\n"
        "if (-not $owner) { exit 0 }\n"
        "$p = Get-Process -Id $owner\n"
        "if (-not $p) { exit 0 }\n"
        "[Console]::Out.WriteLine((ConvertTo-Json -Compress @{ pid = $owner; name = "
        "$p.ProcessName }))\n");
}

QCoro::Task<std::optional<PortHolder>> WindowsPortHolder::forPort() {
    // Built outside the co_await expression: GCC 12 miscompiles string
    // literals in a co_await's temporaries ("array used as initializer").
    const QStringList arguments{QStringLiteral("-NoProfile"), QStringLiteral("-NonInteractive"),
                                QStringLiteral("-Command"), script()};
    const ProcessResult result = co_await m_runner.run(m_program, arguments, m_limit);
    if (!result.started) {
        logUnidentified(result.error);
        co_return std::nullopt;
    }
    if (result.timedOut) {
        logUnidentified(
            QStringLiteral("PowerShell did not finish within %1 ms").arg(m_limit.count()));
        co_return std::nullopt;
    }

    const QString output = result.standardOutput.trimmed();
    if (output.isEmpty())
        co_return std::nullopt;
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(output.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError) {
        logUnidentified(error.errorString());
        co_return std::nullopt;
    }
    if (!document.isObject())
        co_return std::nullopt;
    const QJsonObject object = document.object();
    const QJsonValue pid = object.value(QLatin1String("pid"));
    const QJsonValue name = object.value(QLatin1String("name"));
    if (!pid.isDouble() || std::fabs(pid.toDouble()) > kMaxExactInteger)
        co_return std::nullopt;
    if (!name.isString() || name.toString().isEmpty())
        co_return std::nullopt;
    co_return PortHolder{name.toString(), static_cast<qint64>(std::trunc(pid.toDouble()))};
}

} // namespace pelmora
