# What an installation holds, and the package that carries it.
#
# Linux (a .deb through CPack, `scripts/package`): the program under libexec
# started by its launcher in bin (which is given the right to listen on
# port 53 at install), the privileged DNS helper in
# libexec with the polkit policy naming it, the desktop entry, the logo in
# the hicolor icon theme's sizes, and the licences.
#
# Windows: see packaging/windows/ (the installer's recipe, built on a
# Windows machine).
include(GNUInstallDirs)

set(PELMORA_PACKAGE_NAME "pelmora-dns")

if(UNIX AND NOT APPLE)
    # /usr/bin/PelmoraDNS is the launcher, which carries the port-53 right
    # and starts the program from libexec (see app/launcher).
    install(TARGETS pelmora RUNTIME DESTINATION ${CMAKE_INSTALL_LIBEXECDIR}/pelmora-dns)
    install(PROGRAMS $<TARGET_FILE:pelmora-launcher> DESTINATION ${CMAKE_INSTALL_BINDIR}
        RENAME PelmoraDNS)
    install(TARGETS pelmora-dns-helper
        RUNTIME DESTINATION ${CMAKE_INSTALL_LIBEXECDIR}/pelmora-dns
        PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
                    WORLD_READ WORLD_EXECUTE)

    configure_file(${PROJECT_SOURCE_DIR}/packaging/linux/org.pelmora.dns.policy.in
        ${PROJECT_BINARY_DIR}/packaging/org.pelmora.dns.policy @ONLY)
    install(FILES ${PROJECT_BINARY_DIR}/packaging/org.pelmora.dns.policy
        DESTINATION ${CMAKE_INSTALL_DATADIR}/polkit-1/actions)
    install(FILES ${PROJECT_SOURCE_DIR}/packaging/linux/pelmora-dns.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)

    # The logo at the theme's usual sizes, scaled at build time.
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
        install(FILES ${_icon_dir}/${size}x${size}/pelmora-dns.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
    endforeach()

    set(_doc ${CMAKE_INSTALL_DATADIR}/doc/${PELMORA_PACKAGE_NAME})
    install(FILES ${PROJECT_SOURCE_DIR}/packaging/linux/copyright DESTINATION ${_doc})
    install(FILES ${PROJECT_SOURCE_DIR}/assets/fonts/vazirmatn/OFL.txt
        DESTINATION ${_doc}/licenses RENAME Vazirmatn-OFL.txt)
    install(FILES ${PROJECT_SOURCE_DIR}/assets/fonts/material-symbols/LICENSE
        DESTINATION ${_doc}/licenses RENAME MaterialSymbols-LICENSE.txt)

    set(CPACK_GENERATOR "DEB")
    set(CPACK_PACKAGE_NAME ${PELMORA_PACKAGE_NAME})
    set(CPACK_PACKAGE_VENDOR "Pelmora DNS")
    set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
    set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Private DNS over HTTPS for this computer")
    set(CPACK_PACKAGE_CONTACT "Pelmora DNS <support@pelmora.test>")
    set(CPACK_PACKAGING_INSTALL_PREFIX "/usr")
    set(CPACK_STRIP_FILES ON)
    set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
    set(CPACK_DEBIAN_PACKAGE_RELEASE ${PELMORA_BUILD_NUMBER})
    set(CPACK_DEBIAN_PACKAGE_SECTION "net")
    set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
    # Besides the libraries found by dpkg-shlibdeps: the QML modules the
    # screens import, pkexec and polkit for the DNS helper, setcap for the
    # install step.
    set(CPACK_DEBIAN_PACKAGE_DEPENDS
        "pkexec, polkitd, libcap2-bin, qml6-module-qtquick, qml6-module-qtquick-controls, \
qml6-module-qtquick-templates, qml6-module-qtquick-layouts, qml6-module-qtquick-shapes, \
qml6-module-qtquick-window, qml6-module-qtqml-models, qml6-module-qtqml-workerscript, \
qml6-module-qtqml, qt6-translations-l10n")
    set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA
        ${PROJECT_SOURCE_DIR}/packaging/linux/postinst ${PROJECT_SOURCE_DIR}/packaging/linux/prerm)
    set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
    include(CPack)
endif()
