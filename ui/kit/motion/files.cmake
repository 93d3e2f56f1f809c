set(kit_motion_sources motion/motion.h motion/motion.cpp motion/kit_format.h motion/kit_format.cpp)
set(kit_motion_qml
    motion/VPressable.qml
    motion/VEntrance.qml
    motion/VEntranceColumn.qml
    motion/VCountUp.qml
    motion/VMoneyCountUp.qml
    motion/VPageTransitions.qml)
