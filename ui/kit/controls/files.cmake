set(kit_controls_sources)
set(kit_controls_qml)
set(kit_controls_resources)
