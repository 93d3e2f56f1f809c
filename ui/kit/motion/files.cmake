set(kit_motion_sources motion/motion.h motion/motion.cpp)
set(kit_motion_qml motion/VPressable.qml)
