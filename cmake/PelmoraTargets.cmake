# pelmora_add_library(NAME SOURCES ... [PUBLIC_LIBS ...] [PRIVATE_LIBS ...])
# One static library per module; the project's root is the include root, so
# headers are included by their path ("core/storage/preferences.h").
function(pelmora_add_library name)
    cmake_parse_arguments(ARG "" "" "SOURCES;PUBLIC_LIBS;PRIVATE_LIBS" ${ARGN})
    add_library(${name} STATIC ${ARG_SOURCES})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR} ${PROJECT_BINARY_DIR}/generated)
    target_link_libraries(${name} PUBLIC pelmora_build_settings ${ARG_PUBLIC_LIBS} PRIVATE ${ARG_PRIVATE_LIBS})
endfunction()

# pelmora_add_test(NAME SOURCES ... [LIBS ...] [GUI] [NETNS] [STANDIN] [LABELS ...]
#                  [WRAPPER cmd...] [ENVIRONMENT ...] [TIMEOUT s])
# One QtTest executable per test file. Tests without GUI carry the label
# "core" and also run under the sanitizers; GUI tests run on the offscreen
# platform. WRAPPER runs the test through a script (for example inside a
# session bus with an unlocked keyring). NETNS runs it inside a private
# network namespace (label "netns"; it may bind port 53 and look names up
# through the system). STANDIN gives it the service stand-in's path in
# PELMORA_STANDIN and builds the stand-in first.
function(pelmora_add_test name)
    cmake_parse_arguments(ARG "GUI;NETNS;STANDIN" "TIMEOUT" "SOURCES;LIBS;LABELS;WRAPPER;ENVIRONMENT" ${ARGN})
    if(ARG_NETNS)
        set(ARG_WRAPPER ${PROJECT_SOURCE_DIR}/tests/support/netns/netns-run --)
        list(APPEND ARG_LABELS netns)
        if(NOT ARG_TIMEOUT)
            set(ARG_TIMEOUT 300)
        endif()
    endif()
    if(ARG_STANDIN)
        list(APPEND ARG_ENVIRONMENT PELMORA_STANDIN=$<TARGET_FILE:pelmora-standin>)
    endif()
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
    if(ARG_STANDIN)
        add_dependencies(${name} pelmora-standin)
    endif()
endfunction()
