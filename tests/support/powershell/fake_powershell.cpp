/*
 * Drives a fake PowerShell executable and shares its world with it through three files in a
 * private temporary folder. A JSON state file holds the admin flag, consent, adapter table, faults
 * and port holder. A JSON-lines log gets one entry per run, and a separate file holds the full
 * exit code. The constructor writes the first state and exports the three paths in environment
 * variables that child processes inherit, and the destructor removes those variables. Each setter
 * rewrites the whole state file through update().
 */
#include "tests/support/powershell/fake_powershell.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QSaveFile>
#include <stdexcept>

namespace pelmora::test {
namespace {

// Only a failed open throws; a file that is not a JSON object reads as an empty object, because a
// null document gives one.
QJsonObject readObject(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read the stand-in's state");
    return QJsonDocument::fromJson(file.readAll()).object();
}

void writeObject(const QString& path, const QJsonObject& object) {
    // QSaveFile replaces `path` only on commit, so the executable never reads a half-written
    // state.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw std::runtime_error("cannot write the stand-in's state");
    file.write(QJsonDocument(object).toJson());
    if (!file.commit())
        throw std::runtime_error("cannot write the stand-in's state");
}

// A value that is not an array gives an empty list, and a non-string item becomes an empty string.
QStringList toStringList(const QJsonValue& value) {
    QStringList list;
    for (const QJsonValue& item : value.toArray())
        list.append(item.toString());
    return list;
}

} // namespace

// Relies on member declaration order: m_dir exists before the paths taken from it, and m_exitPath
// before m_runner copies it.
FakePowerShell::FakePowerShell()
    : m_statePath(m_dir.filePath(QStringLiteral("state.json")))
    , m_logPath(m_dir.filePath(QStringLiteral("runs.jsonl")))
    , m_exitPath(m_dir.filePath(QStringLiteral("exit-code")))
    , m_runner(m_exitPath) {
    if (!m_dir.isValid())
        throw std::runtime_error("no temporary folder for the stand-in PowerShell");
    // The starting world has no administrator, consent given and no adapters.
    writeObject(m_statePath, QJsonObject{{QStringLiteral("admin"), false},
                                         {QStringLiteral("consent"), true},
                                         {QStringLiteral("adapters"), QJsonArray()}});
    // The variables are process-wide, so a second live instance would redirect the executable away
    // from the first one's files.
    qputenv("PELMORA_FAKE_PS_STATE", QFile::encodeName(m_statePath));
    qputenv("PELMORA_FAKE_PS_LOG", QFile::encodeName(m_logPath));
    qputenv("PELMORA_FAKE_PS_EXIT", QFile::encodeName(m_exitPath));
}

// Unsets the variables even if a later instance set them.
FakePowerShell::~FakePowerShell() {
    qunsetenv("PELMORA_FAKE_PS_STATE");
    qunsetenv("PELMORA_FAKE_PS_LOG");
    qunsetenv("PELMORA_FAKE_PS_EXIT");
}

QString FakePowerShell::program() {
    // PELMORA_FAKE_POWERSHELL must expand to a string literal when this file is compiled.
    return QStringLiteral(PELMORA_FAKE_POWERSHELL);
}

QString FakePowerShell::directory() {
    return QFileInfo(program()).absolutePath();
}

void FakePowerShell::putFirstOnPath() {
    const QByteArray path = qgetenv("PATH");
    const QByteArray first = QFile::encodeName(QDir::toNativeSeparators(directory()));
    // Repeated calls leave PATH unchanged once it begins with the folder and ':'; an empty PATH
    // becomes just the folder.
    if (path.startsWith(first + ':'))
        return;
    qputenv("PATH", path.isEmpty() ? first : first + ':' + path);
}

QCoro::Task<ProcessResult>
FakePowerShell::FullExitCodeRunner::run(QString program, QStringList arguments,
                                        std::optional<std::chrono::milliseconds> limit) {
    // Removing the file first keeps an earlier run's code from being read for this one.
    QFile::remove(m_exitPath);
    ProcessResult result = co_await m_inner.run(program, arguments, limit);
    QFile file(m_exitPath);
    if (result.started && !result.timedOut && file.open(QIODevice::ReadOnly)) {
        bool ok = false;
        const int full = file.readAll().trimmed().toInt(&ok);
        // The written code is taken only if its low 8 bits match the reported status. For example,
        // 1223 & 0xff is 199, so a reported 199 becomes 1223, while any mismatch keeps the
        // reported code.
        if (ok && (full & 0xff) == result.exitCode)
            result.exitCode = full;
    }
    co_return result;
}

QJsonObject FakePowerShell::state() const {
    return readObject(m_statePath);
}

void FakePowerShell::setState(const QJsonObject& state) {
    writeObject(m_statePath, state);
}

// Keys that `change` leaves alone are written back as they were read.
void FakePowerShell::update(const std::function<void(QJsonObject&)>& change) {
    QJsonObject s = state();
    change(s);
    setState(s);
}

void FakePowerShell::setAdmin(bool admin) {
    update([&](QJsonObject& s) { s.insert(QStringLiteral("admin"), admin); });
}

void FakePowerShell::setConsent(bool given) {
    update([&](QJsonObject& s) { s.insert(QStringLiteral("consent"), given); });
}

void FakePowerShell::setAdapters(const QJsonArray& adapters) {
    update([&](QJsonObject& s) { s.insert(QStringLiteral("adapters"), adapters); });
}

// A missing key gives an empty array.
QJsonArray FakePowerShell::adapters() const {
    return state().value(QLatin1String("adapters")).toArray();
}

QJsonObject FakePowerShell::adapter(int index) const {
    // Matches the row's "index" field, not its position, and returns the first match; a row
    // without "index" reads as 0.
    for (const QJsonValue& row : adapters()) {
        if (row.toObject().value(QLatin1String("index")).toInt() == index)
            return row.toObject();
    }
    return {};
}

void FakePowerShell::setFault(const QString& kind, const QJsonObject& fault) {
    update([&](QJsonObject& s) {
        // Faults are keyed by kind, so setting a kind again replaces its earlier fault.
        QJsonObject faults = s.value(QLatin1String("faults")).toObject();
        faults.insert(kind, fault);
        s.insert(QStringLiteral("faults"), faults);
    });
}

void FakePowerShell::clearFaults() {
    update([](QJsonObject& s) { s.remove(QStringLiteral("faults")); });
}

void FakePowerShell::setPortHolder(std::optional<std::pair<qint64, QString>> holder,
                                   const QString& address, const QStringList& services) {
    update([&](QJsonObject& s) {
        if (holder) {
            s.insert(
                QStringLiteral("portHolder"),
                QJsonObject{{QStringLiteral("pid"), holder->first},
                            {QStringLiteral("name"), holder->second},
                            {QStringLiteral("address"), address},
                            {QStringLiteral("services"), QJsonArray::fromStringList(services)}});
        } else {
            // Writes an explicit null rather than removing the key, and ignores `address` and
            // `services`.
            s.insert(QStringLiteral("portHolder"), QJsonValue::Null);
        }
    });
}

int FakePowerShell::cacheClears() const {
    // Zero when the key was never written.
    return state().value(QLatin1String("cacheClears")).toInt();
}

QList<PowerShellRun> FakePowerShell::runs() const {
    QList<PowerShellRun> runs;
    QFile file(m_logPath);
    // No log yet, or a cleared one, gives an empty list.
    if (!file.open(QIODevice::ReadOnly))
        return runs;
    while (!file.atEnd()) {
        const QByteArray line = file.readLine().trimmed();
        if (line.isEmpty())
            continue;
        // A line that is not a JSON object still yields a run with every field at its default.
        const QJsonObject entry = QJsonDocument::fromJson(line).object();
        PowerShellRun run;
        run.arguments = toStringList(entry.value(QLatin1String("argv")));
        run.kind = entry.value(QLatin1String("kind")).toString();
        run.elevated = entry.value(QLatin1String("elevated")).toBool();
        run.script = entry.value(QLatin1String("script")).toString();
        run.utf8 = entry.value(QLatin1String("utf8")).toBool();
        const QJsonObject inner = entry.value(QLatin1String("inner")).toObject();
        run.innerProgram = inner.value(QLatin1String("program")).toString();
        run.innerUtf8 = inner.value(QLatin1String("utf8")).toBool();
        run.innerArguments = toStringList(inner.value(QLatin1String("argv")));
        run.innerKind = inner.value(QLatin1String("kind")).toString();
        run.innerScript = inner.value(QLatin1String("script")).toString();
        run.deadline = entry.value(QLatin1String("deadline")).toString();
        run.innerDeadline = inner.value(QLatin1String("deadline")).toString();
        runs.append(run);
    }
    return runs;
}

void FakePowerShell::clearRuns() {
    // runs() is empty afterwards until the executable logs again.
    QFile::remove(m_logPath);
}

QJsonObject FakePowerShell::adapterRow(int index, const QString& alias, const QString& status,
                                       const QStringList& ipv4, const QStringList& ipv6,
                                       const QStringList& dhcpIpv4, const QStringList& dhcpIpv6) {
    return QJsonObject{
        {QStringLiteral("index"), index},
        {QStringLiteral("alias"), alias},
        {QStringLiteral("status"), status},
        {QStringLiteral("ipv4"), QJsonArray::fromStringList(ipv4)},
        {QStringLiteral("ipv6"), QJsonArray::fromStringList(ipv6)},
        {QStringLiteral("dhcpIpv4"), QJsonArray::fromStringList(dhcpIpv4)},
        {QStringLiteral("dhcpIpv6"), QJsonArray::fromStringList(dhcpIpv6)},
        {QStringLiteral("staticIpv4"),
         QJsonArray::fromStringList(ipv4 == dhcpIpv4 ? QStringList() : ipv4)},
        {QStringLiteral("staticIpv6"),
         QJsonArray::fromStringList(ipv6 == dhcpIpv6 ? QStringList() : ipv6)},
    };
}

QString FakePowerShell::guidOf(int index) {
    // Pads the index to 12 decimal digits, so index 7 gives
    // {00000000-0000-0000-0000-000000000007}.
    return QStringLiteral("{00000000-0000-0000-0000-%1}").arg(index, 12, 10, QLatin1Char('0'));
}

} // namespace pelmora::test
