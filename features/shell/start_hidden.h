#pragma once

#include "platform/startup/windows_startup.h"

#include <QStringList>

namespace pelmora {

/// Whether the window starts hidden: `arguments` (the program's own name
/// first, as in argv) hold `minimisedArgument` as a whole argument at any
/// position after the name, or the user chose to start minimised.
bool startsHidden(const QStringList& arguments, bool startMinimisedPreference);

} // namespace pelmora
