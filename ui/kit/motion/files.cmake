set(kit_motion_sources motion/motion.h motion/motion.cpp motion/kit_format.h motion/kit_format.cpp)
set_source_files_properties(motion/Motion.qml PROPERTIES QT_QML_SINGLETON_TYPE TRUE)
set(kit_motion_qml
    motion/Motion.qml
    motion/VPressable.qml
    motion/VEntrance.qml
    motion/VEntranceColumn.qml
    motion/VCountUp.qml
    motion/VMoneyCountUp.qml
    motion/VPageTransitions.qml)
