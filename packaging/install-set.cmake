# The install set: every target and file an installation holds, with where
# it goes on Linux and on Windows. One table for both systems, so that
# nothing installed on one is forgotten on the other; an item one system
# does without says why. scripts/check-install-sets compares it with what
# the Linux build really installs and with the Windows recipe.
#
#   pelmora_install_item(NAME
#       TARGET target | FILES file... | PROGRAM file
#       LINUX destination [LINUX_RENAME name]
#       WINDOWS destination [WINDOWS_RENAME name] | WINDOWS_NONE "why not")
#
# Destinations are relative to the installation's root (/usr on Linux, the
# program's folder under Program Files on Windows); LINUX_NONE is allowed
# too, for what only Windows installs.
include_guard(GLOBAL)

function(pelmora_install_item name)
    cmake_parse_arguments(PARSE_ARGV 1 I ""
        "TARGET;PROGRAM;LINUX;LINUX_RENAME;LINUX_NONE;WINDOWS;WINDOWS_RENAME;WINDOWS_NONE"
        "FILES")
    if(NOT I_LINUX AND NOT I_LINUX_NONE)
        message(FATAL_ERROR "install item ${name}: no LINUX destination and no LINUX_NONE reason")
    endif()
    if(NOT I_WINDOWS AND NOT I_WINDOWS_NONE)
        message(FATAL_ERROR "install item ${name}: no WINDOWS destination and no WINDOWS_NONE reason")
    endif()
    # One line per item for the check, written out by pelmora_write_install_set.
    if(I_TARGET AND TARGET ${I_TARGET})
        set(sources "target:$<TARGET_FILE_NAME:${I_TARGET}>")
    elseif(I_TARGET)
        set(sources "target:")
    elseif(I_PROGRAM)
        set(sources "${I_PROGRAM}")
    else()
        string(REPLACE ";" "|" sources "${I_FILES}")
    endif()
    set_property(GLOBAL APPEND_STRING PROPERTY PELMORA_INSTALL_SET
        "${name}\t${sources}\t${I_LINUX}\t${I_LINUX_RENAME}\t${I_LINUX_NONE}\t${I_WINDOWS}\t${I_WINDOWS_RENAME}\t${I_WINDOWS_NONE}\n")
    if(CMAKE_SYSTEM_NAME STREQUAL "Linux")
        set(dest "${I_LINUX}")
        set(rename "${I_LINUX_RENAME}")
    elseif(WIN32)
        set(dest "${I_WINDOWS}")
        set(rename "${I_WINDOWS_RENAME}")
    else()
        set(dest "")
    endif()
    if(dest)
        set(renaming)
        if(rename)
            set(renaming RENAME "${rename}")
        endif()
        if(I_TARGET)
            if(rename)
                install(PROGRAMS $<TARGET_FILE:${I_TARGET}> DESTINATION "${dest}" ${renaming})
            else()
                install(TARGETS ${I_TARGET} RUNTIME DESTINATION "${dest}")
            endif()
        elseif(I_PROGRAM)
            install(PROGRAMS "${I_PROGRAM}" DESTINATION "${dest}" ${renaming})
        else()
            install(FILES ${I_FILES} DESTINATION "${dest}" ${renaming})
        endif()
    endif()
endfunction()

# Writes the table to FILE (tab-separated: name, sources, Linux destination,
# Linux name, why not on Linux, Windows destination, Windows name, why not on
# Windows), for scripts/check-install-sets.
function(pelmora_write_install_set file)
    get_property(rows GLOBAL PROPERTY PELMORA_INSTALL_SET)
    # Generated, so that a target's row names its file.
    file(GENERATE OUTPUT "${file}" CONTENT "${rows}")
endfunction()
