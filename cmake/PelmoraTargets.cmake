# pelmora_add_library(NAME SOURCES ... [PUBLIC_LIBS ...] [PRIVATE_LIBS ...])
# One static library per module; the project's root is the include root, so
# headers are included by their path ("core/storage/preferences.h").
function(pelmora_add_library name)
    cmake_parse_arguments(ARG "" "" "SOURCES;PUBLIC_LIBS;PRIVATE_LIBS" ${ARGN})
    add_library(${name} STATIC ${ARG_SOURCES})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR} ${PROJECT_BINARY_DIR}/generated)
    target_link_libraries(${name} PUBLIC pelmora_build_settings ${ARG_PUBLIC_LIBS} PRIVATE ${ARG_PRIVATE_LIBS})
endfunction()

# pelmora_add_test(NAME SOURCES ... [LIBS ...] [GUI] [LABELS ...] [WRAPPER cmd...] [ENVIRONMENT ...])
# One QtTest executable per test file. Tests without GUI carry the label
# "core" and also run under the sanitizers; GUI tests run on the offscreen
# platform. WRAPPER runs the test through a script (for example inside a
# session bus with an unlocked keyring).
function(pelmora_add_test name)
    cmake_parse_arguments(ARG "GUI" "TIMEOUT" "SOURCES;LIBS;LABELS;WRAPPER;ENVIRONMENT" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE pelmora_build_settings Qt6::Test pelmora_test_support ${ARG_LIBS})
    if(ARG_WRAPPER)
        add_test(NAME ${name} COMMAND ${ARG_WRAPPER} $<TARGET_FILE:${name}>)
    else()
        add_test(NAME ${name} COMMAND ${name})
    endif()
    set(labels ${ARG_LABELS})
    if(ARG_GUI)
        list(APPEND labels gui)
    else()
        list(APPEND labels core)
    endif()
    set(env QT_QPA_PLATFORM=offscreen PELMORA_TEST_SOURCE_DIR=${PROJECT_SOURCE_DIR} ${ARG_ENVIRONMENT})
    if(NOT ARG_TIMEOUT)
        set(ARG_TIMEOUT 120)
    endif()
    set_tests_properties(${name} PROPERTIES LABELS "${labels}" ENVIRONMENT "${env}" TIMEOUT ${ARG_TIMEOUT})
endfunction()
