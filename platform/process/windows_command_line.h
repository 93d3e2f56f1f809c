#pragma once

#include <QString>
#include <QStringList>

namespace pelmora {

/// `arguments` as one Windows command line, which the started program
/// splits back into the same arguments (the rules of CommandLineToArgvW and
/// of the C runtime): an argument that is empty or holds a space, a tab or a
/// double quote is put in double quotes, its double quotes escaped with a
/// backslash and the backslashes before them (and before the closing
/// quote) doubled; any other argument is written as it is.
QString windowsCommandLine(const QStringList& arguments);

} // namespace pelmora
