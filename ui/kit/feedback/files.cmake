set(kit_feedback_sources)
set(kit_feedback_qml)
set(kit_feedback_resources)
