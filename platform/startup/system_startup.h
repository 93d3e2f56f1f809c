#pragma once

#include "platform/startup/windows_startup.h"

#include <memory>

namespace pelmora {

/// This system's start-at-sign-in entry for the running executable: the Run
/// key on Windows, an XDG autostart entry elsewhere.
std::unique_ptr<WindowsStartup> createSystemStartup();

} // namespace pelmora
