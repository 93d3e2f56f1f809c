#pragma once

namespace pelmora {

/// The system's request that applications turn animations off (an
/// accessibility setting). Read once when asked; a system that says
/// nothing, or a setting that cannot be read, means animations stay on.
class ReduceMotionSetting {
public:
    virtual ~ReduceMotionSetting() = default;

    /// True when the system asks for reduced motion.
    virtual bool reduceMotion() const = 0;
};

} // namespace pelmora
