#include "platform/port_holder/windows/windows_port_holder.h"

#include "platform/process/powershell.h"
#include "platform/process/process_runner.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>
#include <cmath>

namespace pelmora {
namespace {

// Beyond 2^53 a JSON number no longer names one integer.
constexpr double kMaxExactInteger = 9007199254740992.0;

// Services known to answer DNS on port 53 of a host; when a service host
// runs several services, one of these is the likely holder.
bool servesDns(const QString& service) {
    static const QStringList known{QStringLiteral("sharedaccess"), QStringLiteral("icssvc"),
                                   QStringLiteral("hns"), QStringLiteral("vmcompute")};
    return known.contains(service.toLower());
}

// The service named in `services` (text, or a list of texts, also in
// Windows PowerShell 5.1's wrapped form): one known to
// serve DNS first, else the first listed; none when there is no usable name.
std::optional<QString> serviceOf(const QJsonValue& services) {
    QStringList names;
    if (services.isString())
        names.append(services.toString());
    for (const QJsonValue& value : PowerShell::array(services).value_or(QJsonArray())) {
        if (value.isString())
            names.append(value.toString());
    }
    names.removeAll(QString());
    for (const QString& name : std::as_const(names)) {
        if (servesDns(name))
            return name;
    }
    if (names.isEmpty())
        return std::nullopt;
    return names.first();
}

} // namespace

WindowsPortHolder::WindowsPortHolder(ProcessRunner& runner, QString program,
                                     std::chrono::milliseconds limit)
    : m_runner(runner)
    , m_program(std::move(program))
    , m_limit(limit) {}

QString WindowsPortHolder::script() {
    return QStringLiteral(
        "$ErrorActionPreference = 'SilentlyContinue'\n"
        "$bound = @('0.0.0.0', '::', '127.0.0.1', '127.0.0.2', '127.0.0.53', '::1')\n"
        "$owner = (Get-NetTCPConnection -LocalPort 53 -State Listen | Where-Object { $bound "
        "-contains $_.LocalAddress } | Select-Object -First 1).OwningProcess\n"
        "if (-not $owner) { $owner = (Get-NetUDPEndpoint -LocalPort 53 | Where-Object { $bound "
        "-contains $_.LocalAddress } | Select-Object -First 1).OwningProcess }\n"
        "if (-not $owner) { exit 0 }\n"
        "$p = Get-Process -Id $owner\n"
        "if (-not $p) { exit 0 }\n"
        "$services = [string[]]@(Get-CimInstance Win32_Service -Filter \"ProcessId = $owner\" | "
        "ForEach-Object { $_.Name })\n"
        "[Console]::Out.WriteLine((ConvertTo-Json -Compress @{ pid = $owner; name = "
        "$p.ProcessName; services = $services }))\n");
}

QCoro::Task<std::optional<PortHolder>> WindowsPortHolder::forPort() {
    // Built outside the co_await expression: GCC 12 miscompiles string
    // literals in a co_await's temporaries ("array used as initializer").
    const QStringList arguments = PowerShell::commandArguments(script());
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
    co_return PortHolder{name.toString(), static_cast<qint64>(std::trunc(pid.toDouble())),
                         serviceOf(object.value(QLatin1String("services")))};
}

} // namespace pelmora
