#include "platform/dns_switch/windows/windows_dns_switcher.h"

#include "platform/dns_switch/windows/windows_dns_scripts.h"
#include "platform/process/process_runner.h"

#include <QHostAddress>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLoggingCategory>
#include <cmath>
#include <stdexcept>

Q_LOGGING_CATEGORY(lcWindowsDns, "pelmora.windowsdns")

namespace pelmora {
namespace {

namespace Scripts = WindowsDnsScripts;

const QLatin1StringView kInterfaceIndex{"InterfaceIndex"};
const QLatin1StringView kServerAddresses{"ServerAddresses"};

// Windows interface indexes are 32-bit unsigned numbers.
constexpr double kMaxInterfaceIndex = 4294967295.0;
// Beyond 2^53 a JSON number no longer names one integer.
constexpr double kMaxExactInteger = 9007199254740992.0;

QString compactJson(const QJsonObject& object) {
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

// A saved server address in canonical form, or none when it is not an IP
// address. A scope (zone) is kept only when it is a number, the only form
// Windows reports; a named scope could carry any character. IPv4 is taken
// only in dotted-decimal form: the shorthand and octal forms the parser
// also accepts ("127.1", "010.1.1.1") would silently name another address.
std::optional<QString> canonicalAddress(const QJsonValue& value) {
    if (!value.isString())
        return std::nullopt;
    const QString text = value.toString().trimmed();
    QHostAddress address;
    if (!address.setAddress(text))
        return std::nullopt;
    const QString canonical = address.toString();
    if (address.protocol() == QAbstractSocket::IPv4Protocol && canonical != text)
        return std::nullopt;
    const QString scope = address.scopeId();
    for (QChar c : scope) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
    }
    return canonical;
}

// The interface index of a saved entry when it is a whole number Windows
// can name, else none.
std::optional<quint32> savedInterfaceIndex(const QJsonValue& value) {
    if (!value.isDouble())
        return std::nullopt;
    const double number = value.toDouble();
    if (number < 0 || number > kMaxInterfaceIndex || std::trunc(number) != number)
        return std::nullopt;
    return static_cast<quint32>(number);
}

} // namespace

WindowsDnsSwitcher::WindowsDnsSwitcher(SavedDnsConfiguration& saved, ProcessRunner& runner,
                                       QString program)
    : m_saved(saved)
    , m_runner(runner)
    , m_program(std::move(program)) {}

QCoro::Task<ProcessResult> WindowsDnsSwitcher::_run(QString script, bool elevated) {
    QStringList arguments;
    if (elevated && !co_await isElevated()) {
        arguments = {QStringLiteral("-NoProfile"), QStringLiteral("-Command"),
                     Scripts::consentWrapper(Scripts::encodeCommand(script))};
    } else {
        arguments = {QStringLiteral("-NoProfile"), QStringLiteral("-NonInteractive"),
                     QStringLiteral("-Command"), script};
    }
    ProcessResult result = co_await m_runner.run(m_program, arguments);
    if (!result.started) {
        qCWarning(lcWindowsDns, "windows dns: powershell failed: %s", qUtf8Printable(result.error));
        result.standardError = result.error;
    }
    co_return result;
}

QCoro::Task<bool> WindowsDnsSwitcher::isElevated() {
    if (m_elevated)
        co_return *m_elevated;
    const QString script = Scripts::isElevated();
    const ProcessResult result = co_await _run(script);
    m_elevated = result.standardOutput.trimmed() == QLatin1String("yes");
    co_return *m_elevated;
}

QList<WindowsDnsSwitcher::AdapterDns> WindowsDnsSwitcher::parseConfiguration(const QString& json) {
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(json.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError)
        throw std::runtime_error(error.errorString().toStdString());
    QJsonArray elements;
    if (document.isObject())
        elements.append(document.object());
    else if (document.isArray())
        elements = document.array();
    else
        throw std::runtime_error("not a JSON array or object");

    QList<AdapterDns> entries;
    for (const QJsonValue& element : std::as_const(elements)) {
        if (!element.isObject())
            continue;
        const QJsonObject object = element.toObject();
        AdapterDns entry;
        const QJsonValue index = object.value(kInterfaceIndex);
        if (index.isDouble()) {
            const double number = std::trunc(index.toDouble());
            if (std::fabs(number) > kMaxExactInteger)
                throw std::runtime_error("InterfaceIndex is out of range");
            entry.interfaceIndex = static_cast<qint64>(number);
        } else if (!index.isUndefined() && !index.isNull()) {
            throw std::runtime_error("InterfaceIndex is not a number");
        }
        const QJsonValue servers = object.value(kServerAddresses);
        if (servers.isArray()) {
            for (const QJsonValue& server : servers.toArray()) {
                if (server.isString() && !server.toString().isEmpty())
                    entry.serverAddresses.append(server.toString());
            }
        } else if (!servers.isUndefined() && !servers.isNull()) {
            throw std::runtime_error("ServerAddresses is not a list");
        }
        entries.append(entry);
    }
    return entries;
}

QCoro::Task<QList<WindowsDnsSwitcher::AdapterDns>> WindowsDnsSwitcher::_current() {
    const QString script = Scripts::currentConfiguration();
    const ProcessResult result = co_await _run(script);
    if (result.exitCode != 0) {
        m_lastError =
            QStringLiteral("Get-DnsClientServerAddress: ") + result.standardError.trimmed();
        co_return {};
    }
    const QString output = result.standardOutput.trimmed();
    if (output.isEmpty())
        co_return {};
    try {
        co_return parseConfiguration(output);
    } catch (const std::runtime_error& e) {
        const QString error = QString::fromStdString(e.what());
        m_lastError = QStringLiteral("could not parse adapter list: ") + error;
        qCWarning(lcWindowsDns, "windows dns: could not read current configuration: %s",
                  qUtf8Printable(error));
        co_return {};
    }
}

QCoro::Task<DnsSwitchOutcome> WindowsDnsSwitcher::pointAt(QString address, bool addIPv6) {
    m_lastError.reset();
    const QString servers = Scripts::serverList(address, addIPv6);

    const QList<AdapterDns> before = co_await _current();
    if (before.isEmpty()) {
        qCWarning(lcWindowsDns, "windows dns: no adapters found to reconfigure");
        co_return DnsSwitchOutcome::noAdapters;
    }

    // Saved durably before any script changes anything: a crash from here
    // on leaves it for the next start to restore.
    QJsonArray saved;
    for (const AdapterDns& entry : before) {
        QJsonObject object;
        object.insert(kInterfaceIndex, entry.interfaceIndex);
        object.insert(kServerAddresses, QJsonArray::fromStringList(entry.serverAddresses));
        saved.append(object);
    }
    if (const auto error =
            m_saved.save(QString::fromUtf8(QJsonDocument(saved).toJson(QJsonDocument::Compact)))) {
        forget();
        m_lastError = QStringLiteral("could not save the previous configuration: %1").arg(*error);
        qCWarning(lcWindowsDns, "windows dns: %s", qUtf8Printable(*m_lastError));
        co_return DnsSwitchOutcome::failed;
    }

    const QString script = Scripts::pointAt(servers);
    const ProcessResult changed = co_await _run(script, true);
    if (changed.exitCode != 0) {
        forget();
        const QString error = changed.standardError.trimmed();
        m_lastError =
            !error.isEmpty()
                ? error
                : QStringLiteral("Set-DnsClientServerAddress exited %1").arg(changed.exitCode);
        qCWarning(lcWindowsDns, "windows dns: switching to %s failed: %s", qUtf8Printable(address),
                  qUtf8Printable(*m_lastError));
        co_return changed.exitCode == 1223 ? DnsSwitchOutcome::notElevated
                                           : DnsSwitchOutcome::failed;
    }

    const QList<AdapterDns> after = co_await _current();
    for (const AdapterDns& entry : after) {
        if (entry.serverAddresses.contains(address)) {
            qCInfo(lcWindowsDns, "windows dns: adapters now resolve through %s",
                   qUtf8Printable(servers));
            co_return DnsSwitchOutcome::ok;
        }
    }
    forget();
    m_lastError =
        QStringLiteral("adapters still do not resolve through %1 after the change").arg(address);
    qCWarning(lcWindowsDns, "windows dns: %s", qUtf8Printable(*m_lastError));
    co_return DnsSwitchOutcome::failed;
}

WindowsDnsSwitcher::RestorePlan WindowsDnsSwitcher::planRestore(const QString& saved) {
    RestorePlan plan;
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(saved.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError)
        plan.unreadable = error.errorString();
    else if (!document.isArray())
        plan.unreadable = QStringLiteral("not a JSON array");

    if (!plan.unreadable) {
        const QJsonArray entries = document.array();
        qsizetype accepted = 0;
        QString serverLines;
        for (qsizetype i = 0; i < entries.size() && !plan.unreadable; ++i) {
            const QJsonValue element = entries.at(i);
            if (!element.isObject()) {
                plan.unreadable = QStringLiteral("entry %1 is not an object").arg(i + 1);
                break;
            }
            const QJsonObject object = element.toObject();
            const auto skip = [&](const QString& reason) {
                plan.skipped.append(
                    QStringLiteral("entry %1 %2: %3").arg(i + 1).arg(compactJson(object), reason));
            };
            const std::optional<quint32> index = savedInterfaceIndex(object.value(kInterfaceIndex));
            if (!index) {
                skip(QStringLiteral("InterfaceIndex is not a whole number from 0 to 4294967295"));
                continue;
            }
            const QJsonValue serverList = object.value(kServerAddresses);
            if (!serverList.isArray()) {
                skip(QStringLiteral("ServerAddresses is not a list"));
                continue;
            }
            QStringList servers;
            bool trusted = true;
            for (const QJsonValue& server : serverList.toArray()) {
                const std::optional<QString> canonical = canonicalAddress(server);
                if (!canonical) {
                    trusted = false;
                    break;
                }
                servers.append(*canonical);
            }
            if (!trusted) {
                skip(QStringLiteral("a server address is not an IP address"));
                continue;
            }
            if (servers.isEmpty())
                plan.script += Scripts::restoreResetLine(*index);
            else
                serverLines += Scripts::restoreServersLine(*index, servers);
            ++accepted;
        }
        // A reset takes an adapter's IPv4 and IPv6 servers back to automatic
        // together, so every reset runs before any static list is put back:
        // an adapter with static IPv4 servers and automatic IPv6 keeps its
        // IPv4 servers instead of losing them to its own IPv6 reset.
        plan.script += serverLines;
        // An array whose every entry was rejected is not ours to trust any
        // more than unreadable text; the same reset covers both.
        if (!plan.unreadable && accepted == 0 && !entries.isEmpty())
            plan.unreadable = QStringLiteral("no saved entry could be trusted");
    }

    if (plan.unreadable)
        plan.script = Scripts::restoreFallbackLine();
    plan.script += Scripts::clearCacheLine();
    return plan;
}

QCoro::Task<void> WindowsDnsSwitcher::restore() {
    const std::optional<QString> saved = m_saved.read();
    if (!saved)
        co_return;
    const RestorePlan plan = planRestore(*saved);
    for (const QString& skipped : plan.skipped)
        qCWarning(lcWindowsDns, "windows dns: skipping saved %s", qUtf8Printable(skipped));
    if (plan.unreadable)
        qCWarning(lcWindowsDns, "windows dns: saved configuration unreadable: %s",
                  qUtf8Printable(*plan.unreadable));

    const ProcessResult result = co_await _run(plan.script, true);
    if (result.exitCode != 0)
        qCWarning(lcWindowsDns, "windows dns: restore exited %d", result.exitCode);
    // Forgotten whatever happened: a restore is never retried.
    forget();
}

QCoro::Task<void> WindowsDnsSwitcher::restoreIfDirty() {
    if (!m_saved.read())
        co_return;
    qCInfo(lcWindowsDns, "windows dns: found a configuration left over from a previous run");
    co_await restore();
}

void WindowsDnsSwitcher::forget() {
    if (const auto error = m_saved.forget())
        qCWarning(lcWindowsDns, "windows dns: could not forget the saved configuration: %s",
                  qUtf8Printable(*error));
}

} // namespace pelmora
