# Project-wide settings for our own targets (third-party code such as GoogleTest keeps its own flags,
# but for the sections below).

# A release build drops the code and data that nothing refers to: every function and object gets a
# section of its own, which the linker leaves out when unreferenced (DLL exports stay as roots).
add_compile_options($<$<CONFIG:Release>:-ffunction-sections> $<$<CONFIG:Release>:-fdata-sections>)
add_link_options($<$<CONFIG:Release>:-Wl,--gc-sections>)

function(qv_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Werror)
endfunction()

# Every executable and DLL is linked statically so that it needs no MinGW runtime DLL beside it.
function(qv_static_link target)
  target_link_options(${target} PRIVATE -static -static-libgcc -static-libstdc++)
endfunction()

function(qv_gui_program target)
  qv_warnings(${target})
  qv_static_link(${target})
  set_target_properties(${target} PROPERTIES WIN32_EXECUTABLE ON)
endfunction()

# A GoogleTest suite: one executable, one CTest entry (every Wine process start costs about a second).
# Test programs live in tests/bin beside the recording test engine, which they load as qvinstall.dll.
function(qv_test_suite name)
  cmake_parse_arguments(T "" "TIMEOUT" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  qv_warnings(${name})
  qv_static_link(${name})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${QV_TEST_BIN_DIR})
  if(QV_RUN_WINDOWS_TESTS)
    add_test(NAME ${name} COMMAND ${name} --gtest_color=no)
    if(NOT T_TIMEOUT)
      set(T_TIMEOUT 300)
    endif()
    set_tests_properties(${name} PROPERTIES TIMEOUT ${T_TIMEOUT} WORKING_DIRECTORY ${QV_TEST_BIN_DIR})
  endif()
endfunction()

# qv_shipped_program(target): a program of the kit ships without symbols or debugging sections in a
# release build. The linked file is kept in unstripped/ of the build folder, outside the kit, for the
# checks that read function boundaries and for debugging a shipped build.
function(qv_shipped_program target)
  if(NOT CMAKE_BUILD_TYPE STREQUAL "Release")
    return()
  endif()
  if(NOT CMAKE_STRIP)
    message(FATAL_ERROR "A release build needs strip for ${target}")
  endif()
  set(unstripped ${CMAKE_BINARY_DIR}/unstripped)
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E make_directory ${unstripped}
    COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE:${target}> ${unstripped}/
    COMMAND ${CMAKE_STRIP} --strip-all $<TARGET_FILE:${target}>
    VERBATIM)
endfunction()
