#include "platform/dns_switch/windows/windows_dns_switcher.h"

#include "platform/dns_switch/windows/windows_dns_scripts.h"
#include "platform/process/powershell.h"
#include "platform/process/process_runner.h"

#include <QDateTime>
#include <QHostAddress>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLoggingCategory>
#include <QNetworkInterface>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <stdexcept>

Q_LOGGING_CATEGORY(lcWindowsDns, "pelmora.windowsdns")

namespace pelmora {
namespace {

namespace Scripts = WindowsDnsScripts;

const QLatin1StringView kInterfaceIndex{"InterfaceIndex"};
const QLatin1StringView kServerAddresses{"ServerAddresses"};
const QLatin1StringView kInterfaceGuid{"InterfaceGuid"};
const QLatin1StringView kIPv4{"IPv4"};
const QLatin1StringView kIPv6{"IPv6"};
const QLatin1StringView kFormat{"format"};
const QLatin1StringView kAdapters{"adapters"};
// The saved format that lists, per changed adapter, its static servers per
// family; earlier versions saved an array of {InterfaceIndex, ServerAddresses}.
constexpr int kSavedFormat = 2;
constexpr int kDeclined = 1223;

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

// The GUID in its canonical {8-4-4-4-12 hex digits} form, else none.
std::optional<QString> canonicalGuid(const QJsonValue& value) {
    static const QRegularExpression form(QRegularExpression::anchoredPattern(QStringLiteral(
        "\\{[0-9A-Fa-f]{8}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{12}\\}")));
    if (!value.isString() || !form.match(value.toString()).hasMatch())
        return std::nullopt;
    return value.toString();
}

// A list of server addresses in canonical form, or none when any of them
// is not an IP address.
std::optional<QStringList> canonicalAddresses(const QJsonArray& values) {
    QStringList servers;
    for (const QJsonValue& value : values) {
        const std::optional<QString> canonical = canonicalAddress(value);
        if (!canonical)
            return std::nullopt;
        servers.append(*canonical);
    }
    return servers;
}

// The registry's NameServer text (servers separated by commas or spaces;
// empty for automatic DNS) as canonical addresses, or none when any of
// them is not an IP address.
std::optional<QStringList> registryServers(const QString& text) {
    static const QRegularExpression separators(QStringLiteral("[,\\s]+"));
    QJsonArray values;
    for (const QString& part : text.split(separators, Qt::SkipEmptyParts))
        values.append(part);
    return canonicalAddresses(values);
}

// The elements of PowerShell's JSON: an array (also in Windows PowerShell
// 5.1's wrapped form), or a single object as a one-element array.
QJsonArray elementsOf(const QJsonDocument& document) {
    const QJsonValue value = document.isArray()    ? QJsonValue(document.array())
                             : document.isObject() ? QJsonValue(document.object())
                                                   : QJsonValue();
    if (const std::optional<QJsonArray> elements = PowerShell::array(value))
        return *elements;
    if (value.isObject())
        return QJsonArray{value};
    throw std::runtime_error("not a JSON array or object");
}

QJsonValue savedFamily(const std::optional<QStringList>& servers) {
    return QJsonArray::fromStringList(servers.value_or(QStringList()));
}

QJsonObject savedAdapter(const Scripts::AdapterSettings& adapter) {
    QJsonObject object{{kInterfaceIndex, static_cast<qint64>(adapter.index)},
                       {kInterfaceGuid, adapter.guid}};
    if (adapter.ipv4)
        object.insert(kIPv4, savedFamily(adapter.ipv4));
    if (adapter.ipv6)
        object.insert(kIPv6, savedFamily(adapter.ipv6));
    return object;
}

QString savedText(const QJsonArray& adapters) {
    return compactJson(QJsonObject{{kFormat, kSavedFormat}, {kAdapters, adapters}});
}

// The adapters of a saved configuration in the current format; empty for
// anything else.
QJsonArray savedAdapters(const std::optional<QString>& text) {
    if (!text)
        return {};
    const QJsonDocument document = QJsonDocument::fromJson(text->toUtf8());
    if (!document.isObject() || document.object().value(kFormat) != kSavedFormat)
        return {};
    return document.object().value(kAdapters).toArray();
}

// The interfaces that are up and running, loopback excluded, by name.
QStringList activeInterfaces() {
    QStringList names;
    const QList<QNetworkInterface> interfaces = QNetworkInterface::allInterfaces();
    for (const QNetworkInterface& interface : interfaces) {
        const auto flags = interface.flags();
        if (flags.testFlag(QNetworkInterface::IsUp) &&
            flags.testFlag(QNetworkInterface::IsRunning) &&
            !flags.testFlag(QNetworkInterface::IsLoopBack))
            names.append(interface.name());
    }
    names.sort();
    return names;
}

// Adds to `into`, once each, the servers in effect on the switched
// `adapters` (as `readings` report them) that are plain IP addresses other
// than the forwarder's own.
void addNetworkServers(QStringList& into, const QList<WindowsDnsSwitcher::AdapterReading>& readings,
                       const QList<Scripts::AdapterSettings>& adapters, const QString& forwarder) {
    for (const WindowsDnsSwitcher::AdapterReading& reading : readings) {
        const std::optional<QString> guid = canonicalGuid(reading.interfaceGuid);
        const bool switched = std::any_of(
            adapters.cbegin(), adapters.cend(),
            [&guid](const Scripts::AdapterSettings& adapter) { return adapter.guid == guid; });
        if (!switched)
            continue;
        for (const QString& server : reading.servers4 + reading.servers6) {
            const std::optional<QString> canonical = canonicalAddress(QJsonValue(server));
            if (canonical && *canonical != forwarder && *canonical != QLatin1String("::1") &&
                !into.contains(*canonical))
                into.append(*canonical);
        }
    }
}

} // namespace

WindowsDnsSwitcher::WindowsDnsSwitcher(SavedDnsConfiguration& saved, ProcessRunner& runner,
                                       ElevatedRunner& elevatedRunner, QString program,
                                       std::chrono::milliseconds consentLimit)
    : m_saved(saved)
    , m_runner(runner)
    , m_elevatedRunner(elevatedRunner)
    , m_program(std::move(program))
    , m_consentLimit(consentLimit)
    , m_listing(activeInterfaces) {}

QCoro::Task<ProcessResult> WindowsDnsSwitcher::_run(QString script, bool elevated) {
    if (elevated) {
        auto asking = isElevated();
        const bool administrator = co_await std::move(asking);
        if (!administrator) {
            auto prompting = _runThroughPrompt(script);
            ProcessResult prompted = co_await std::move(prompting);
            co_return prompted;
        }
    }
    auto running = m_runner.run(m_program, PowerShell::commandArguments(script));
    ProcessResult result = co_await std::move(running);
    if (!result.started) {
        qCWarning(lcWindowsDns, "windows dns: powershell failed: %s", qUtf8Printable(result.error));
        result.standardError = result.error;
    }
    co_return result;
}

QCoro::Task<ProcessResult> WindowsDnsSwitcher::_runThroughPrompt(QString script) {
    // The elevated PowerShell is the same executable, by the same path; its
    // script sets UTF-8 too, though only its exit code comes back. It starts
    // with the deadline of this run, so a prompt accepted after the wait was
    // given up changes nothing.
    const QDateTime deadline =
        QDateTime::currentDateTimeUtc().addMSecs(static_cast<qint64>(m_consentLimit.count()));
    const QString guarded = PowerShell::withUtf8Output(Scripts::deadlineGuard(deadline) + script);
    const QStringList arguments{
        QStringLiteral("-NoProfile"),       QStringLiteral("-NonInteractive"),
        QStringLiteral("-ExecutionPolicy"), QStringLiteral("Bypass"),
        QStringLiteral("-EncodedCommand"),  Scripts::encodeCommand(guarded)};
    consentPrompt(true);
    auto running = m_elevatedRunner.run(m_program, arguments, m_consentLimit);
    const ElevatedResult elevated = co_await std::move(running);
    consentPrompt(false);

    // In the terms of a PowerShell run: exit 1223 for a decline, -1 and not
    // started when nothing could be started.
    ProcessResult result;
    switch (elevated.ending) {
    case ElevatedResult::Ending::finished:
        result.started = true;
        result.exitCode = elevated.exitCode;
        result.standardError = elevated.error;
        break;
    case ElevatedResult::Ending::declined:
        result.started = true;
        result.exitCode = kDeclined;
        result.standardError = QStringLiteral("declined");
        break;
    case ElevatedResult::Ending::failedToStart:
        result.error =
            elevated.error.isEmpty() ? QStringLiteral("the elevated start failed") : elevated.error;
        result.standardError = result.error;
        qCWarning(lcWindowsDns, "windows dns: elevated powershell failed: %s",
                  qUtf8Printable(result.error));
        break;
    case ElevatedResult::Ending::timedOut:
        result.started = true;
        result.timedOut = true;
        result.error = elevated.error;
        result.standardError =
            QStringLiteral("the administrator consent prompt was not answered within %1 ms")
                .arg(m_consentLimit.count());
        break;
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
    const QJsonArray elements = elementsOf(document);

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
        if (const std::optional<QJsonArray> serverList = PowerShell::array(servers)) {
            for (const QJsonValue& server : *serverList) {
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

QList<WindowsDnsSwitcher::AdapterReading>
WindowsDnsSwitcher::parseAdapterSettings(const QString& json) {
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(json.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError)
        throw std::runtime_error(error.errorString().toStdString());
    const QJsonArray elements = elementsOf(document);

    const auto text = [](const QJsonObject& object, QLatin1StringView key) {
        const QJsonValue value = object.value(key);
        if (value.isString())
            return value.toString();
        if (!value.isUndefined() && !value.isNull())
            throw std::runtime_error(QString(key).toStdString() + " is not text");
        return QString();
    };
    const auto flag = [](const QJsonObject& object, QLatin1StringView key) {
        const QJsonValue value = object.value(key);
        if (!value.isBool() && !value.isUndefined() && !value.isNull())
            throw std::runtime_error(QString(key).toStdString() + " is not true or false");
        return value.toBool();
    };
    QList<AdapterReading> adapters;
    for (const QJsonValue& element : std::as_const(elements)) {
        if (!element.isObject())
            continue;
        const QJsonObject object = element.toObject();
        AdapterReading adapter;
        const QJsonValue index = object.value(kInterfaceIndex);
        if (index.isDouble()) {
            const double number = std::trunc(index.toDouble());
            if (std::fabs(number) > kMaxExactInteger)
                throw std::runtime_error("InterfaceIndex is out of range");
            adapter.interfaceIndex = static_cast<qint64>(number);
        } else if (!index.isUndefined() && !index.isNull()) {
            throw std::runtime_error("InterfaceIndex is not a number");
        }
        adapter.interfaceGuid = text(object, kInterfaceGuid);
        adapter.ipv4 = flag(object, kIPv4);
        adapter.ipv6 = flag(object, kIPv6);
        adapter.nameServer4 = text(object, QLatin1StringView("NameServer4"));
        adapter.nameServer6 = text(object, QLatin1StringView("NameServer6"));
        for (const auto& [key, servers] :
             {std::pair{QLatin1StringView("Servers4"), &adapter.servers4},
              std::pair{QLatin1StringView("Servers6"), &adapter.servers6}}) {
            const std::optional<QJsonArray> list = PowerShell::array(object.value(key));
            for (const QJsonValue& server : list.value_or(QJsonArray())) {
                if (server.isString() && !server.toString().isEmpty())
                    servers->append(server.toString());
            }
        }
        adapters.append(adapter);
    }
    return adapters;
}

QCoro::Task<std::optional<QList<WindowsDnsSwitcher::AdapterReading>>>
WindowsDnsSwitcher::_adapterSettings() {
    const QString script = Scripts::adapterSettings();
    const ProcessResult result = co_await _run(script);
    if (result.exitCode != 0) {
        m_lastError = QStringLiteral("Get-NetAdapter: ") + result.standardError.trimmed();
        co_return std::nullopt;
    }
    const QString output = result.standardOutput.trimmed();
    if (output.isEmpty())
        co_return QList<AdapterReading>();
    try {
        co_return parseAdapterSettings(output);
    } catch (const std::runtime_error& e) {
        const QString error = QString::fromStdString(e.what());
        m_lastError = QStringLiteral("could not parse adapter list: ") + error;
        qCWarning(lcWindowsDns, "windows dns: could not read current configuration: %s",
                  qUtf8Printable(error));
        co_return std::nullopt;
    }
}

bool WindowsDnsSwitcher::declined(const ProcessResult& result) const {
    return result.exitCode == kDeclined && !m_elevated.value_or(false);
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

QList<Scripts::AdapterSettings>
WindowsDnsSwitcher::switchable(const QList<AdapterReading>& readings,
                               const QStringList& skip) const {
    QList<Scripts::AdapterSettings> adapters;
    const bool addIPv6 = m_target ? m_target->second : true;
    for (const AdapterReading& reading : readings) {
        const auto leaveAlone = [&](const char* reason) {
            qCWarning(lcWindowsDns, "windows dns: leaving interface %lld alone: %s",
                      static_cast<long long>(reading.interfaceIndex), reason);
        };
        // Without a family the switch would set, the adapter is not changed
        // (no TCP/IP binding, or only IPv6 when ::1 is not wanted).
        if (!reading.ipv4 && !(reading.ipv6 && addIPv6))
            continue;
        const std::optional<quint32> index =
            savedInterfaceIndex(QJsonValue(static_cast<double>(reading.interfaceIndex)));
        const std::optional<QString> guid = canonicalGuid(reading.interfaceGuid);
        if (!index || !guid) {
            leaveAlone("its index or GUID is not one Windows gives");
            continue;
        }
        if (skip.contains(*guid, Qt::CaseInsensitive))
            continue;
        Scripts::AdapterSettings adapter{*index, *guid, std::nullopt, std::nullopt};
        if (reading.ipv4)
            adapter.ipv4 = registryServers(reading.nameServer4);
        if (reading.ipv6)
            adapter.ipv6 = registryServers(reading.nameServer6);
        if ((reading.ipv4 && !adapter.ipv4) || (reading.ipv6 && !adapter.ipv6)) {
            // What cannot be saved is not changed.
            leaveAlone("its static DNS servers are not IP addresses");
            continue;
        }
        adapters.append(adapter);
    }
    return adapters;
}

QCoro::Task<DnsSwitchOutcome> WindowsDnsSwitcher::_switch(QList<Scripts::AdapterSettings> adapters,
                                                          bool* nothingChanged) {
    const auto [address, addIPv6] = *m_target;
    const QString script = Scripts::pointAt(address, addIPv6, adapters);
    const ProcessResult changed = co_await _run(script, true);
    *nothingChanged = false;
    if (changed.exitCode == 0)
        co_return DnsSwitchOutcome::ok;
    // The script puts back what it changed before it fails; when it never
    // ran, nothing changed. A prompt left unanswered may still be accepted
    // later.
    *nothingChanged = !changed.started || declined(changed);
    const QString error = changed.standardError.trimmed();
    m_lastError =
        !error.isEmpty()
            ? error
            : QStringLiteral("Set-DnsClientServerAddress exited %1").arg(changed.exitCode);
    qCWarning(lcWindowsDns, "windows dns: switching to %s failed: %s", qUtf8Printable(address),
              qUtf8Printable(*m_lastError));
    if (changed.timedOut)
        co_return DnsSwitchOutcome::permissionTimedOut;
    co_return changed.exitCode == kDeclined ? DnsSwitchOutcome::notElevated
                                            : DnsSwitchOutcome::failed;
}

QCoro::Task<DnsSwitchOutcome> WindowsDnsSwitcher::pointAt(QString address, bool addIPv6) {
    m_lastError.reset();
    m_target = {address, addIPv6};

    // What the switch will change, and what each of those adapters had.
    // The listing is taken first: an adapter that comes up after it is
    // seen by the next follow.
    const QStringList listed = m_listing();
    const std::optional<QList<AdapterReading>> readings = co_await _adapterSettings();
    const QList<AdapterReading> all = readings.value_or(QList<AdapterReading>());
    const QList<Scripts::AdapterSettings> adapters = switchable(all, {});
    if (adapters.isEmpty()) {
        m_target.reset();
        qCWarning(lcWindowsDns, "windows dns: no adapters found to reconfigure");
        co_return DnsSwitchOutcome::noAdapters;
    }

    // Saved durably before any script changes anything: a crash from here
    // on leaves it for the next start to restore.
    QJsonArray saved;
    for (const Scripts::AdapterSettings& adapter : adapters)
        saved.append(savedAdapter(adapter));
    if (const auto error = m_saved.save(savedText(saved))) {
        forget();
        m_target.reset();
        m_lastError = QStringLiteral("could not save the previous configuration: %1").arg(*error);
        qCWarning(lcWindowsDns, "windows dns: %s", qUtf8Printable(*m_lastError));
        co_return DnsSwitchOutcome::failed;
    }

    bool nothingChanged = false;
    const DnsSwitchOutcome outcome = co_await _switch(adapters, &nothingChanged);
    if (outcome != DnsSwitchOutcome::ok) {
        // Only a restore that succeeds lets the saved configuration go,
        // unless the script never ran.
        if (nothingChanged)
            forget();
        m_target.reset();
        co_return outcome;
    }

    const QList<AdapterDns> after = co_await _current();
    for (const AdapterDns& entry : after) {
        if (entry.serverAddresses.contains(address)) {
            qCInfo(lcWindowsDns, "windows dns: adapters now resolve through %s%s",
                   qUtf8Printable(address), addIPv6 ? " and ::1" : "");
            m_listed = listed;
            m_networkServers.clear();
            addNetworkServers(m_networkServers, all, adapters, address);
            co_return DnsSwitchOutcome::ok;
        }
    }
    // Something may have changed all the same: put it back now rather than
    // leave adapters pointing at a forwarder about to stop.
    const QString notSwitched =
        QStringLiteral("adapters still do not resolve through %1 after the change").arg(address);
    qCWarning(lcWindowsDns, "windows dns: %s", qUtf8Printable(notSwitched));
    const DnsRestoreOutcome putBack = co_await restore();
    m_target.reset();
    m_lastError = putBack == DnsRestoreOutcome::restored
                      ? notSwitched
                      : notSwitched +
                            QStringLiteral("; putting the previous servers back failed: ") +
                            m_lastError.value_or(QStringLiteral("declined"));
    co_return DnsSwitchOutcome::failed;
}

QCoro::Task<DnsFollowOutcome> WindowsDnsSwitcher::follow() {
    const std::optional<QString> savedBefore = m_saved.read();
    if (!m_target || !savedBefore)
        co_return DnsFollowOutcome::unchanged;
    const QStringList listed = m_listing();
    if (listed == m_listed)
        co_return DnsFollowOutcome::unchanged;
    const auto [address, addIPv6] = *m_target;

    const std::optional<QList<AdapterReading>> readings = co_await _adapterSettings();
    if (!readings)
        co_return DnsFollowOutcome::failed; // read again at the next call
    m_listed = listed;
    const QJsonArray saved = savedAdapters(savedBefore);
    QStringList known;
    for (const QJsonValue& entry : saved)
        known.append(entry.toObject().value(kInterfaceGuid).toString());
    QList<Scripts::AdapterSettings> adapters;
    for (const Scripts::AdapterSettings& adapter : switchable(*readings, known)) {
        // An adapter that already names the forwarder is ours from an
        // earlier switch: saving that would put the forwarder back for good.
        const QStringList now =
            adapter.ipv4.value_or(QStringList()) + adapter.ipv6.value_or(QStringList());
        if (now.contains(address) || now.contains(QStringLiteral("::1")))
            continue;
        adapters.append(adapter);
    }
    if (adapters.isEmpty())
        co_return DnsFollowOutcome::unchanged;
    m_lastError.reset();
    QJsonArray merged = saved;
    for (const Scripts::AdapterSettings& adapter : std::as_const(adapters))
        merged.append(savedAdapter(adapter));
    if (const auto error = m_saved.save(savedText(merged))) {
        m_lastError =
            QStringLiteral("could not save the new adapters' configuration: %1").arg(*error);
        qCWarning(lcWindowsDns, "windows dns: %s", qUtf8Printable(*m_lastError));
        co_return DnsFollowOutcome::failed;
    }
    bool nothingChanged = false;
    const DnsSwitchOutcome outcome = co_await _switch(adapters, &nothingChanged);
    if (outcome == DnsSwitchOutcome::ok) {
        qCInfo(lcWindowsDns, "windows dns: %lld adapter(s) that came up now resolve through %s",
               static_cast<long long>(adapters.size()), qUtf8Printable(address));
        addNetworkServers(m_networkServers, *readings, adapters, address);
        co_return DnsFollowOutcome::extended;
    }
    // The script put back what it changed, or never ran: the new adapters
    // leave the saved configuration again. A prompt left unanswered may
    // still be accepted; their entries then stay, harmless to restore.
    if (outcome != DnsSwitchOutcome::permissionTimedOut) {
        if (const auto error = m_saved.save(*savedBefore))
            qCWarning(lcWindowsDns, "windows dns: could not save the configuration back: %s",
                      qUtf8Printable(*error));
    }
    co_return followOutcomeOf(outcome);
}

namespace {

using RestorePlan = WindowsDnsSwitcher::RestorePlan;

// The saved format of earlier versions, an array of {InterfaceIndex,
// ServerAddresses}: restored line by line, exactly as those versions did.
void planArrayRestore(const QJsonArray& entries, RestorePlan& plan) {
    qsizetype accepted = 0;
    QString serverLines;
    for (qsizetype i = 0; i < entries.size(); ++i) {
        const QJsonValue element = entries.at(i);
        if (!element.isObject()) {
            plan.unreadable = QStringLiteral("entry %1 is not an object").arg(i + 1);
            return;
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
        const std::optional<QStringList> servers = canonicalAddresses(serverList.toArray());
        if (!servers) {
            skip(QStringLiteral("a server address is not an IP address"));
            continue;
        }
        if (servers->isEmpty())
            plan.script += Scripts::restoreResetLine(*index);
        else
            serverLines += Scripts::restoreServersLine(*index, *servers);
        ++accepted;
    }
    // A reset takes an adapter's IPv4 and IPv6 servers back to automatic
    // together, so every reset runs before any static list is put back:
    // an adapter with static IPv4 servers and automatic IPv6 keeps its
    // IPv4 servers instead of losing them to its own IPv6 reset.
    plan.script += serverLines;
    // An array whose every entry was rejected is not ours to trust any
    // more than unreadable text; the same reset covers both.
    if (accepted == 0 && !entries.isEmpty())
        plan.unreadable = QStringLiteral("no saved entry could be trusted");
    if (!plan.unreadable)
        plan.script += Scripts::clearCacheLine();
}

// The saved format that lists each changed adapter with its GUID and its
// static servers per bound family.
void planAdapterRestore(const QJsonArray& entries, RestorePlan& plan) {
    QList<Scripts::AdapterSettings> adapters;
    for (qsizetype i = 0; i < entries.size(); ++i) {
        const QJsonValue element = entries.at(i);
        if (!element.isObject()) {
            plan.unreadable = QStringLiteral("adapter %1 is not an object").arg(i + 1);
            return;
        }
        const QJsonObject object = element.toObject();
        const auto skip = [&](const QString& reason) {
            plan.skipped.append(
                QStringLiteral("adapter %1 %2: %3").arg(i + 1).arg(compactJson(object), reason));
        };
        const std::optional<quint32> index = savedInterfaceIndex(object.value(kInterfaceIndex));
        if (!index) {
            skip(QStringLiteral("InterfaceIndex is not a whole number from 0 to 4294967295"));
            continue;
        }
        const std::optional<QString> guid = canonicalGuid(object.value(kInterfaceGuid));
        if (!guid) {
            skip(QStringLiteral("InterfaceGuid is not a GUID in its canonical form"));
            continue;
        }
        Scripts::AdapterSettings adapter{*index, *guid, std::nullopt, std::nullopt};
        bool trusted = true;
        for (const auto& [key, family] :
             {std::pair{kIPv4, &adapter.ipv4}, std::pair{kIPv6, &adapter.ipv6}}) {
            const QJsonValue value = object.value(key);
            if (value.isUndefined())
                continue;
            *family = value.isArray() ? canonicalAddresses(value.toArray()) : std::nullopt;
            trusted = trusted && family->has_value();
        }
        if (!trusted) {
            skip(QStringLiteral("a family is not a list of IP addresses"));
            continue;
        }
        if (!adapter.ipv4 && !adapter.ipv6) {
            skip(QStringLiteral("no address family to put back"));
            continue;
        }
        adapters.append(adapter);
    }
    if (adapters.isEmpty() && !entries.isEmpty())
        plan.unreadable = QStringLiteral("no saved adapter could be trusted");
    else
        plan.script = Scripts::restoreAdapters(adapters);
}

} // namespace

WindowsDnsSwitcher::RestorePlan WindowsDnsSwitcher::planRestore(const QString& saved) {
    RestorePlan plan;
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(saved.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError) {
        plan.unreadable = error.errorString();
    } else if (document.isArray()) {
        planArrayRestore(document.array(), plan);
    } else if (document.isObject() && document.object().value(kFormat) == kSavedFormat &&
               document.object().value(kAdapters).isArray()) {
        planAdapterRestore(document.object().value(kAdapters).toArray(), plan);
    } else {
        plan.unreadable = QStringLiteral("not a saved configuration this version knows");
    }
    if (plan.unreadable)
        plan.script = Scripts::restoreFallbackLine() + Scripts::clearCacheLine();
    return plan;
}

QCoro::Task<DnsRestoreOutcome> WindowsDnsSwitcher::restore() {
    const std::optional<QString> saved = m_saved.read();
    if (!saved)
        co_return DnsRestoreOutcome::nothingSaved;
    m_lastError.reset();
    const RestorePlan plan = planRestore(*saved);
    for (const QString& skipped : plan.skipped)
        qCWarning(lcWindowsDns, "windows dns: skipping saved %s", qUtf8Printable(skipped));
    if (plan.unreadable)
        qCWarning(lcWindowsDns, "windows dns: saved configuration unreadable: %s",
                  qUtf8Printable(*plan.unreadable));

    const ProcessResult result = co_await _run(plan.script, true);
    if (result.exitCode != 0) {
        // Kept: the next restore, at the latest restoreIfDirty at the next
        // start, tries again.
        const QString error = result.standardError.trimmed();
        m_lastError =
            !error.isEmpty() ? error : QStringLiteral("restore exited %1").arg(result.exitCode);
        qCWarning(lcWindowsDns, "windows dns: restore exited %d", result.exitCode);
        co_return declined(result) ? DnsRestoreOutcome::declined : DnsRestoreOutcome::failed;
    }
    forget();
    m_target.reset();
    m_networkServers.clear();
    co_return DnsRestoreOutcome::restored;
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
