set(kit_controls_sources
    controls/icon_font.h controls/icon_font.cpp controls/button_variant.h)
set(kit_controls_qml
    controls/VIcon.qml
    controls/VSpinner.qml
    controls/VButton.qml
    controls/VCard.qml
    controls/VShadow.qml
    controls/VSection.qml
    controls/VChip.qml
    controls/VChevron.qml
    controls/VSegmented.qml
    controls/VSwitch.qml
    controls/VSwitchTile.qml
    controls/VPage.qml
    controls/VListPage.qml
    controls/VConfirmDialog.qml
    controls/VSheet.qml
    controls/VTextField.qml
    controls/VSelect.qml
    controls/VDialog.qml
    controls/VIconButton.qml
    controls/BrandMark.qml)
# The icon font and the logo live under assets/; inside the module they are
# fonts/MaterialSymbolsRounded.ttf and images/logo.png.
set(kit_controls_resources
    ../../assets/fonts/material-symbols/MaterialSymbolsRounded.ttf
    ../../assets/images/logo.png)
set_source_files_properties(../../assets/fonts/material-symbols/MaterialSymbolsRounded.ttf
    PROPERTIES QT_RESOURCE_ALIAS fonts/MaterialSymbolsRounded.ttf)
set_source_files_properties(../../assets/images/logo.png
    PROPERTIES QT_RESOURCE_ALIAS images/logo.png)
