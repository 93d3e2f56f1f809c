#pragma once

#include "platform/reduce_motion/reduce_motion_setting.h"

namespace pelmora {

/// This system's reduce-motion setting: on Windows "Show animations in
/// Windows" turned off; elsewhere the GNOME desktop's animations turned off
/// (GsettingsReduceMotion), and false where there is no such desktop.
class SystemReduceMotionSetting final : public ReduceMotionSetting {
public:
    bool reduceMotion() const override;
};

} // namespace pelmora
