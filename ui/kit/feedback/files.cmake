set(kit_feedback_sources
    feedback/async_state.h
    feedback/async_value.h feedback/async_value.cpp
    feedback/feedback_texts.h
    feedback/kit_clock.h feedback/kit_clock.cpp
    feedback/snacks.h feedback/snacks.cpp
    feedback/tones.h)
set(kit_feedback_qml
    feedback/VProgressLine.qml
    feedback/AsyncView.qml
    feedback/EmptyView.qml
    feedback/LoadFollower.qml
    feedback/ErrorView.qml
    feedback/InlineMessage.qml
    feedback/Skeleton.qml
    feedback/SkeletonList.qml
    feedback/StaleBanner.qml
    feedback/VRefresh.qml
    feedback/VRefreshAction.qml
    feedback/VSnack.qml)
set(kit_feedback_resources)
