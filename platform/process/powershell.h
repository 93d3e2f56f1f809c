#pragma once

#include <QJsonArray>
#include <QJsonValue>
#include <QString>
#include <QStringList>
#include <optional>

/// How this program starts Windows PowerShell and reads what it prints,
/// the same for every script it runs.
namespace pelmora::PowerShell {

/// Windows PowerShell by its absolute path in the system folder,
/// %SystemRoot%\System32\WindowsPowerShell\v1.0\powershell.exe (C:\Windows
/// when SystemRoot is not set), so neither the program's folder nor the
/// current one is ever searched for a "powershell" first. Elsewhere (tests
/// of the Windows code) plain "powershell", found on PATH.
QString systemProgram();

/// `script` with the line every script starts with in front of it:
/// PowerShell then writes its standard output and standard error in UTF-8
/// without a byte-order mark, instead of the console's OEM code page (which
/// cannot write Persian).
QString withUtf8Output(const QString& script);

/// The arguments that run `script` (its UTF-8 line added) without a
/// profile, without prompts and whatever the execution policy:
/// -NoProfile -NonInteractive -ExecutionPolicy Bypass -Command <script>.
QStringList commandArguments(const QString& script);

/// `text` as a single-quoted PowerShell string. PowerShell ends such a
/// string at any of its single quotes (the typographic ones too); each is
/// doubled, which stands for itself.
QString singleQuoted(const QString& text);

/// `text` without a leading byte-order mark (U+FEFF).
QString withoutByteOrderMark(QString text);

/// A JSON array as PowerShell prints it: the array itself, or Windows
/// PowerShell 5.1's wrapped form {"value":[…],"Count":n}; none for
/// anything else.
std::optional<QJsonArray> array(const QJsonValue& value);

} // namespace pelmora::PowerShell
