/*
 * Builds what every PowerShell run shares: the executable's path, the argument list with its UTF-8
 * line, single-quoted literals, and the clean-up of output (a leading mark, wrapped arrays) before
 * parsing.
 */
#include "platform/process/powershell.h"

#include <QDir>
#include <QJsonObject>

namespace pelmora::PowerShell {

QString systemProgram() {
#ifdef Q_OS_WIN
    QString root = qEnvironmentVariable("SystemRoot");
    if (root.isEmpty())
        root = QStringLiteral("C:\\Windows");
    // Trailing separators are dropped so "C:\Windows\" does not give a doubled backslash before
    // System32.
    while (root.endsWith(QLatin1Char('\\')) || root.endsWith(QLatin1Char('/')))
        root.chop(1);
    return QDir::toNativeSeparators(root + QStringLiteral("\\System32\\WindowsPowerShell\\v1.0\\"
                                                          "powershell.exe"));
#else
    return QStringLiteral("powershell");
#endif
}

QString withUtf8Output(const QString& script) {
    // The false argument selects the UTF-8 encoder that writes no byte-order mark.
    return QStringLiteral("[Console]::OutputEncoding = [System.Text.UTF8Encoding]::new($false)\n") +
           script;
}

QStringList commandArguments(const QString& script) {
    return {QStringLiteral("-NoProfile"),       QStringLiteral("-NonInteractive"),
            QStringLiteral("-ExecutionPolicy"), QStringLiteral("Bypass"),
            QStringLiteral("-Command"),         withUtf8Output(script)};
}

QString singleQuoted(const QString& text) {
    QString quoted(QLatin1Char('\''));
    for (QChar c : text) {
        quoted += c;
        // Each quote is written twice, so it's becomes 'it''s'; every other character goes through
        // once.
        if (c == QLatin1Char('\'') || c == QChar(0x2018) || c == QChar(0x2019) ||
            c == QChar(0x201A) || c == QChar(0x201B))
            quoted += c;
    }
    return quoted + QLatin1Char('\'');
}

QString withoutByteOrderMark(QString text) {
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    return text;
}

std::optional<QJsonArray> array(const QJsonValue& value) {
    if (value.isArray())
        return value.toArray();
    if (!value.isObject())
        return std::nullopt;
    const QJsonObject object = value.toObject();
    const QJsonValue elements = object.value(QLatin1String("value"));
    // Exactly two keys: an object that merely has a value array beside other fields is not taken
    // for the wrapped form.
    if (object.size() == 2 && elements.isArray() && object.value(QLatin1String("Count")).isDouble())
        return elements.toArray();
    return std::nullopt;
}

} // namespace pelmora::PowerShell
