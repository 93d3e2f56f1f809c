/*
 * Reads the Windows client-area animation flag; a failed query counts as animations on, so it
 * returns false.
 */
#include "platform/reduce_motion/windows/client_area_animation_win32.h"

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

namespace pelmora {

bool windowsAnimationsOff() {
    BOOL animate = TRUE;
    if (!SystemParametersInfoW(SPI_GETCLIENTAREAANIMATION, 0, &animate, 0))
        return false;
    return animate == FALSE;
}

} // namespace pelmora
