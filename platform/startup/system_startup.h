#pragma once

#include "platform/startup/windows_startup.h"

#include <QString>
#include <memory>

namespace pelmora {

/// This system's start-at-sign-in entry for the running executable: the Run
/// key on Windows, an XDG autostart entry elsewhere.
std::unique_ptr<WindowsStartup> createSystemStartup();
/// The same, naming `executablePath` as what starts the program (elsewhere
/// than Windows, where a launcher may start it).
std::unique_ptr<WindowsStartup> createSystemStartup(const QString& executablePath);

} // namespace pelmora
