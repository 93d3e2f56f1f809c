# What an installation holds (packaging/install-set.cmake: one table for
# both systems) and the package that carries it.
#
# Linux (a .deb through CPack, `scripts/package`): the program under libexec
# started by its launcher in bin (which is given the right to listen on
# port 53 at install), the privileged DNS helper with the polkit policy
# naming it, the desktop entry, the logo in the hicolor icon theme's sizes,
# and the licences.
#
# Windows (an MSI through CPack's WiX generator, on a Windows build machine;
# see packaging/windows/): the program with the Qt runtime deployed beside
# it, the licences, the Start-menu shortcut carrying the notices' identity,
# and the uninstaller's restore of any DNS configuration left switched.
include(GNUInstallDirs)
include(${PROJECT_SOURCE_DIR}/packaging/install-set.cmake)

set(PELMORA_PACKAGE_NAME "pelmora-dns")
set(_doc ${CMAKE_INSTALL_DATADIR}/doc/${PELMORA_PACKAGE_NAME})
set(_libexec ${CMAKE_INSTALL_LIBEXECDIR}/pelmora-dns)

pelmora_install_item(program TARGET pelmora
    LINUX ${_libexec}
    WINDOWS .)
pelmora_install_item(launcher TARGET pelmora-launcher
    LINUX ${CMAKE_INSTALL_BINDIR} LINUX_RENAME PelmoraDNS
    WINDOWS_NONE "the port-53 right is Linux's; on Windows the program binds port 53 itself")
pelmora_install_item(dns-helper TARGET pelmora-dns-helper
    LINUX ${_libexec}
    WINDOWS_NONE "Windows asks for elevation itself (UAC) to change the adapters' DNS")
configure_file(${PROJECT_SOURCE_DIR}/packaging/linux/org.pelmora.dns.policy.in
    ${PROJECT_BINARY_DIR}/packaging/org.pelmora.dns.policy @ONLY)
pelmora_install_item(polkit-policy FILES ${PROJECT_BINARY_DIR}/packaging/org.pelmora.dns.policy
    LINUX ${CMAKE_INSTALL_DATADIR}/polkit-1/actions
    WINDOWS_NONE "polkit is Linux's; Windows asks for elevation itself (UAC)")
pelmora_install_item(desktop-entry FILES ${PROJECT_SOURCE_DIR}/packaging/linux/pelmora-dns.desktop
    LINUX ${CMAKE_INSTALL_DATADIR}/applications
    WINDOWS_NONE "the installer's Start-menu shortcut stands for it (packaging/windows)")
pelmora_install_item(copyright FILES ${PROJECT_SOURCE_DIR}/packaging/linux/copyright
    LINUX ${_doc}
    WINDOWS licenses WINDOWS_RENAME COPYRIGHT.txt)
pelmora_install_item(licence-vazirmatn FILES ${PROJECT_SOURCE_DIR}/assets/fonts/vazirmatn/OFL.txt
    LINUX ${_doc}/licenses LINUX_RENAME Vazirmatn-OFL.txt
    WINDOWS licenses WINDOWS_RENAME Vazirmatn-OFL.txt)
pelmora_install_item(licence-material-symbols
    FILES ${PROJECT_SOURCE_DIR}/assets/fonts/material-symbols/LICENSE
    LINUX ${_doc}/licenses LINUX_RENAME MaterialSymbols-LICENSE.txt
    WINDOWS licenses WINDOWS_RENAME MaterialSymbols-LICENSE.txt)

# The logo at the icon theme's usual sizes, scaled at build time. Windows
# takes the program's icon from its executable and the shortcut.
set(_icon_sizes 16 24 32 48 64 128 256 512)
set(_icon_dir ${PROJECT_BINARY_DIR}/packaging/icons)
set(_icon_files)
foreach(size IN LISTS _icon_sizes)
    list(APPEND _icon_files ${_icon_dir}/${size}x${size}/pelmora-dns.png)
endforeach()
add_custom_command(OUTPUT ${_icon_files}
    COMMAND pelmora-icon-sizes ${PROJECT_SOURCE_DIR}/assets/images/logo.png ${_icon_dir}
            ${_icon_sizes}
    DEPENDS pelmora-icon-sizes ${PROJECT_SOURCE_DIR}/assets/images/logo.png
    COMMENT "Scaling the logo for the icon theme")
add_custom_target(pelmora_icons ALL DEPENDS ${_icon_files})
foreach(size IN LISTS _icon_sizes)
    pelmora_install_item(icon-${size} FILES ${_icon_dir}/${size}x${size}/pelmora-dns.png
        LINUX ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
        WINDOWS_NONE "the icon theme is Linux's; Windows shows the executable's own icon")
endforeach()

pelmora_write_install_set(${PROJECT_BINARY_DIR}/packaging/install-set.tsv)

set(CPACK_PACKAGE_NAME ${PELMORA_PACKAGE_NAME})
set(CPACK_PACKAGE_VENDOR "Pelmora DNS")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Private DNS over HTTPS for this computer")
set(CPACK_PACKAGE_CONTACT "Pelmora DNS <support@pelmora.test>")
set(CPACK_STRIP_FILES ON)

if(CMAKE_SYSTEM_NAME STREQUAL "Linux")
    set(CPACK_GENERATOR "DEB")
    set(CPACK_PACKAGING_INSTALL_PREFIX "/usr")
    set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
    set(CPACK_DEBIAN_PACKAGE_RELEASE ${PELMORA_BUILD_NUMBER})
    set(CPACK_DEBIAN_PACKAGE_SECTION "net")
    set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
    # Besides the libraries found by dpkg-shlibdeps: the QML modules the
    # screens import, pkexec and polkit for the DNS helper, setcap for the
    # install step, Qt's own Persian texts.
    set(CPACK_DEBIAN_PACKAGE_DEPENDS
        "pkexec, polkitd, libcap2-bin, qml6-module-qtquick, qml6-module-qtquick-controls, \
qml6-module-qtquick-templates, qml6-module-qtquick-layouts, qml6-module-qtquick-shapes, \
qml6-module-qtquick-window, qml6-module-qtqml-models, qml6-module-qtqml-workerscript, \
qml6-module-qtqml, qt6-translations-l10n")
    set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA
        ${PROJECT_SOURCE_DIR}/packaging/linux/postinst ${PROJECT_SOURCE_DIR}/packaging/linux/prerm)
    set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
elseif(WIN32)
    include(${PROJECT_SOURCE_DIR}/packaging/windows/windows.cmake)
endif()
include(CPack)
