#pragma once

// Qt-free: the Win32 side of the reduce-motion setting, compiled on its own
// by scripts/check-windows wherever a cross compiler is at hand.

namespace pelmora {

/// True when Windows has "Show animations in Windows" turned off
/// (SPI_GETCLIENTAREAANIMATION reports FALSE); false when animations are on
/// or the setting cannot be read.
bool windowsAnimationsOff();

} // namespace pelmora
