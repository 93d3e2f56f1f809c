/*
 * Binds ThreadedElevatedRunner to shellElevate, so the Win32 shell call runs on its own thread.
 */
#include "platform/process/windows/shell_elevated_runner.h"

#include "platform/process/windows/shell_elevation_win32.h"

namespace pelmora {

ShellElevatedRunner::ShellElevatedRunner(std::function<std::uintptr_t()> owner)
    : ThreadedElevatedRunner(std::move(owner), &shellElevate) {}

} // namespace pelmora
