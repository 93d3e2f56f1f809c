/*
 * Keeps a per-user XDG autostart entry that starts this executable with the minimised argument.
 * write() creates or deletes the entry file, building its Exec value with execValue. isEnabled()
 * reads the file back and takes the Exec value of the [Desktop Entry] group. It splits that value
 * with execArguments, the inverse of execValue's escaping, and reports enabled only when
 * StartupEntry says some argument names m_executablePath.
 */
#include "platform/startup/linux/xdg_autostart_startup.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QStandardPaths>
#include <algorithm>
#include <optional>

namespace pelmora {

namespace {

const QString& entryFileName() {
    static const QString name = QStringLiteral("pelmora-dns.desktop");
    return name;
}

const QString& entryGroup() {
    static const QString group = QStringLiteral("[Desktop Entry]");
    return group;
}

/// The file's name and what went wrong with it, for the log.
QString fileError(const QFileDevice& file) {
    return file.fileName() + QLatin1String(": ") + file.errorString();
}

/// Undoes the escapes every desktop-entry string value may hold.
QString unescapeString(const QString& value) {
    QString out;
    out.reserve(value.size());
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value.at(i);
        // A lone backslash at the end is kept as it is.
        if (c != QLatin1Char('\\') || i + 1 == value.size()) {
            out += c;
            continue;
        }
        const QChar next = value.at(++i);
        switch (next.unicode()) {
        case 's':
            out += QLatin1Char(' ');
            break;
        case 'n':
            out += QLatin1Char('\n');
            break;
        case 't':
            out += QLatin1Char('\t');
            break;
        case 'r':
            out += QLatin1Char('\r');
            break;
        case '\\':
            out += QLatin1Char('\\');
            break;
        default:
            // Unknown escapes keep their backslash, so \x stays the two characters \x.
            out += QLatin1Char('\\') + next;
            break;
        }
    }
    return out;
}

/// The Exec value of the entry's main group in `text`, if it has one.
std::optional<QString> execLine(const QString& text) {
    bool inEntry = false;
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (const QString& raw : lines) {
        const QString line = raw.trimmed();
        if (line.startsWith(QLatin1Char('['))) {
            // Any other group header ends the main group, so Exec keys elsewhere are ignored.
            inEntry = line == entryGroup();
            continue;
        }
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        // equals > 0 skips lines that start with '='; the first Exec key of the group wins, and
        // spaces around the key are allowed.
        if (inEntry && equals > 0 && line.first(equals).trimmed() == QLatin1String("Exec"))
            return line.sliced(equals + 1).trimmed();
    }
    return std::nullopt;
}

} // namespace

XdgAutostartStartup::XdgAutostartStartup(QString autostartDir, QString executablePath)
    : m_dir(std::move(autostartDir))
    , m_executablePath(std::move(executablePath)) {}

QString XdgAutostartStartup::defaultAutostartDir() {
    // GenericConfigLocation honours XDG_CONFIG_HOME and falls back to ~/.config.
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/autostart");
}

QString XdgAutostartStartup::entryPath() const {
    return m_dir + QLatin1Char('/') + entryFileName();
}

QString XdgAutostartStartup::execValue(const QString& executablePath) {
    // Inside a quoted argument the characters " ` $ \ take a backslash; a
    // literal % is doubled (it would start a field code); then the value
    // as a whole follows the string rules, which double every backslash and
    // spell out control characters.
    QString quoted;
    for (const QChar c : executablePath) {
        if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$') ||
            c == QLatin1Char('\\'))
            quoted += QLatin1Char('\\');
        else if (c == QLatin1Char('%'))
            quoted += QLatin1Char('%');
        quoted += c;
    }
    // Example: /home/x$y/app is first quoted to /home/x\$y/app; the string stage then doubles the
    // backslash, giving "/home/x\\$y/app" followed by the minimised argument.
    const QString command =
        QLatin1Char('"') + quoted + QLatin1String("\" ") + QString(minimisedArgument);
    QString value;
    for (const QChar c : command) {
        switch (c.unicode()) {
        case '\\':
            value += QLatin1String("\\\\");
            break;
        case '\n':
            value += QLatin1String("\\n");
            break;
        case '\t':
            value += QLatin1String("\\t");
            break;
        case '\r':
            value += QLatin1String("\\r");
            break;
        default:
            value += c;
            break;
        }
    }
    return value;
}

// Reverses execValue: string escapes are undone first, then the command is split on spaces and
// tabs outside double quotes, and %% becomes % last.
QStringList XdgAutostartStartup::execArguments(const QString& value) {
    const QString command = unescapeString(value);
    QStringList arguments;
    QString current;
    bool inArgument = false;
    bool quoted = false;
    for (qsizetype i = 0; i < command.size(); ++i) {
        const QChar c = command.at(i);
        if (quoted) {
            // Inside quotes a backslash takes the next character literally; a backslash that is
            // the last character is kept.
            if (c == QLatin1Char('\\') && i + 1 < command.size())
                current += command.at(++i);
            else if (c == QLatin1Char('"'))
                quoted = false;
            else
                current += c;
        } else if (c == QLatin1Char('"')) {
            quoted = true;
            // Marked as an argument at the opening quote, so "" yields an empty argument.
            inArgument = true;
        } else if (c == QLatin1Char(' ') || c == QLatin1Char('\t')) {
            // Runs of spaces produce no empty arguments.
            if (inArgument)
                arguments += current;
            current.clear();
            inArgument = false;
        } else {
            current += c;
            inArgument = true;
        }
    }
    if (inArgument)
        arguments += current;
    for (QString& argument : arguments)
        argument.replace(QLatin1String("%%"), QLatin1String("%"));
    return arguments;
}

bool XdgAutostartStartup::isEnabled() const {
    QFile file(entryPath());
    // A missing file means disabled and is not logged; an unreadable one is logged.
    if (!file.exists())
        return false;
    if (!file.open(QIODevice::ReadOnly)) {
        StartupEntry::logReadFailure(fileError(file));
        return false;
    }
    const std::optional<QString> exec = execLine(QString::fromUtf8(file.readAll()));
    if (!exec)
        return false;
    const QStringList arguments = execArguments(*exec);
    // Any argument may name the executable, so an Exec line with other words before it still
    // counts as enabled.
    return std::any_of(arguments.cbegin(), arguments.cend(), [this](const QString& argument) {
        return StartupEntry::namesExecutable(argument, m_executablePath);
    });
}

QCoro::Task<bool> XdgAutostartStartup::setEnabled(bool enable) {
    // write() is synchronous; the task completes with its result at once.
    co_return write(enable);
}

bool XdgAutostartStartup::write(bool enable) {
    if (!enable) {
        QFile file(entryPath());
        // Disabling succeeds when the file is already gone.
        if (!file.exists() || file.remove())
            return true;
        StartupEntry::logWriteFailure(fileError(file));
        return false;
    }
    if (!QDir().mkpath(m_dir)) {
        StartupEntry::logWriteFailure(m_dir + QLatin1String(": the folder could not be created"));
        return false;
    }
    const QString entry = entryGroup() +
                          QLatin1String("\nType=Application\nName=Pelmora DNS\nExec=") +
                          execValue(m_executablePath) +
                          QLatin1String("\nTerminal=false\nX-GNOME-Autostart-enabled=true\n");
    // QSaveFile writes a temporary file and replaces the entry only on commit, so a failed write
    // leaves the old entry intact.
    QSaveFile file(entryPath());
    if (!file.open(QIODevice::WriteOnly)) {
        StartupEntry::logWriteFailure(fileError(file));
        return false;
    }
    const QByteArray bytes = entry.toUtf8();
    // A short write is treated as a failure too; without commit the temporary file is discarded.
    if (file.write(bytes) != bytes.size() || !file.commit()) {
        StartupEntry::logWriteFailure(fileError(file));
        return false;
    }
    return true;
}

} // namespace pelmora
