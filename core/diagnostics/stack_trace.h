#pragma once

#include <QStringList>

namespace pelmora {

/// The calling thread's stack at this point, one frame a line, innermost
/// first, without this function's own frames. Function names always; file
/// and line where debug information is present.
QStringList currentStackTrace();

} // namespace pelmora
