# Compiler settings every target of the project shares.
add_library(pelmora_build_settings INTERFACE)
if(MSVC)
    target_compile_options(pelmora_build_settings INTERFACE /W4 /permissive- /utf-8)
    if(PELMORA_WERROR)
        target_compile_options(pelmora_build_settings INTERFACE /WX)
    endif()
else()
    target_compile_options(pelmora_build_settings INTERFACE -Wall -Wextra)
    if(PELMORA_WERROR)
        target_compile_options(pelmora_build_settings INTERFACE -Werror)
    endif()
    # Coverage for libFuzzer on every library the fuzz targets link.
    if(PELMORA_FUZZ)
        target_compile_options(pelmora_build_settings INTERFACE -fsanitize=fuzzer-no-link)
    endif()
    if(PELMORA_SANITIZE)
        target_compile_options(pelmora_build_settings INTERFACE
            -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
        target_link_options(pelmora_build_settings INTERFACE -fsanitize=address,undefined)
        # Clang 14's check of indirect calls' function types cannot compile
        # coroutines ("Cannot represent a difference across sections").
        if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
            target_compile_options(pelmora_build_settings INTERFACE -fno-sanitize=function)
        endif()
    endif()
endif()
target_compile_definitions(pelmora_build_settings INTERFACE
    QT_NO_CAST_FROM_ASCII QT_NO_NARROWING_CONVERSIONS_IN_CONNECT QT_NO_KEYWORDS)
