/*
 * Picks the start-at-sign-in implementation at compile time, the Run key on Windows and an XDG
 * autostart entry elsewhere, and hands it back as a WindowsStartup owned by the caller.
 */
#include "platform/startup/system_startup.h"

#ifdef Q_OS_WIN
#include "platform/startup/windows/run_key_startup.h"
#else
#include "platform/startup/linux/xdg_autostart_startup.h"
#endif

namespace pelmora {

std::unique_ptr<WindowsStartup> createSystemStartup() {
#ifdef Q_OS_WIN
    return std::make_unique<RunKeyStartup>();
#else
    return std::make_unique<XdgAutostartStartup>();
#endif
}

std::unique_ptr<WindowsStartup> createSystemStartup(const QString& executablePath) {
#ifdef Q_OS_WIN
    // On Windows the Run key always names the running executable, so the given path is ignored
    // there.
    Q_UNUSED(executablePath);
    return std::make_unique<RunKeyStartup>();
#else
    return std::make_unique<XdgAutostartStartup>(XdgAutostartStartup::defaultAutostartDir(),
                                                 executablePath);
#endif
}

} // namespace pelmora
