# The Windows installer: an MSI built by CPack's WiX (v3) generator on a
# Windows build machine (`cpack --preset windows`; the CI workflow in
# .github/workflows/windows.yml does it).
#
# Why WiX rather than NSIS: the Start-menu shortcut must carry the
# notices' identity (System.AppUserModel.ID), which WiX sets natively
# (ShortcutProperty) and NSIS only through third-party plugins; an MSI is
# also what administrators deploy per machine, and its custom actions run
# the program's restore before the files go.
#
# Read with pelmora.wxs (the shortcut and the uninstall step) and
# patch.xml (per-machine scope). Included by cmake/PelmoraPackaging.cmake.

# The Qt runtime beside the program: Qt's deploy script runs windeployqt for
# the executable, with the QML imports found in the program's QML sources.
qt_generate_deploy_qml_app_script(TARGET pelmora OUTPUT_SCRIPT pelmora_deploy_script)
install(SCRIPT ${pelmora_deploy_script})

set(CPACK_GENERATOR "WIX")
set(CPACK_PACKAGE_INSTALL_DIRECTORY "Pelmora DNS")
# Fixed, so that a newer installer replaces an older installation.
set(CPACK_WIX_UPGRADE_GUID "DBBF7D74-9E94-4014-916A-3239A011FB86")
set(CPACK_WIX_PROPERTY_ARPURLINFOABOUT "${PELMORA_WEB_URL}")
set(CPACK_WIX_EXTRA_SOURCES ${CMAKE_CURRENT_LIST_DIR}/pelmora.wxs)
set(CPACK_WIX_PATCH_FILE ${CMAKE_CURRENT_LIST_DIR}/patch.xml)
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/packaging/windows/LICENSE.txt)
