/*
 * Picks the reduce-motion source at compile time: the Win32 animation setting on Windows,
 * otherwise a fresh GsettingsReduceMotion run on each call.
 */
#include "platform/reduce_motion/system_reduce_motion_setting.h"

#include <QtGlobal>

#ifdef Q_OS_WIN
#include "platform/reduce_motion/windows/client_area_animation_win32.h"
#else
#include "platform/reduce_motion/gsettings_reduce_motion.h"
#endif

namespace pelmora {

bool SystemReduceMotionSetting::reduceMotion() const {
#ifdef Q_OS_WIN
    return windowsAnimationsOff();
#else
    return GsettingsReduceMotion().reduceMotion();
#endif
}

} // namespace pelmora
