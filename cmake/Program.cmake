# The setup program: one static library with everything but the entry routine (engine interface,
# catalogue, forms), which setup.exe and the test programs both link, with the same resources.
file(GLOB QV_PROGRAM_SOURCES CONFIGURE_DEPENDS
  ${CMAKE_SOURCE_DIR}/engine/*.cpp
  ${CMAKE_SOURCE_DIR}/wizard/*.cpp
  ${CMAKE_SOURCE_DIR}/windows/*.cpp)
list(REMOVE_ITEM QV_PROGRAM_SOURCES ${CMAKE_SOURCE_DIR}/wizard/setup.cpp)

add_library(qv_program STATIC ${QV_PROGRAM_SOURCES})
target_include_directories(qv_program PUBLIC
  ${CMAKE_SOURCE_DIR}/engine ${CMAKE_SOURCE_DIR}/wizard ${CMAKE_SOURCE_DIR}/windows)
target_link_libraries(qv_program PUBLIC formlib qv_engine_api)
qv_warnings(qv_program)

# qv_setup_program(target engine_import output_dir): a setup.exe with the entry routine and the
# program's resources, importing qvinstall.dll through the given engine's import library.
function(qv_setup_program target engine_import output_dir)
  add_executable(${target} ${CMAKE_SOURCE_DIR}/wizard/setup.cpp)
  qv_program_resources(${target})
  target_link_libraries(${target} PRIVATE qv_program ${engine_import})
  qv_gui_program(${target})
  set_target_properties(${target} PROPERTIES OUTPUT_NAME setup RUNTIME_OUTPUT_DIRECTORY ${output_dir})
endfunction()

# The two setup.exe builds, made once every directory has defined its engines: the shipped one in
# the kit folder against the real engine, and a test variant beside the recording test engine.
function(qv_setup_programs)
  foreach(engine_import qvinstall_import qv_test_engine_import)
    if(NOT TARGET ${engine_import})
      message(FATAL_ERROR "setup.exe needs the engine's import target ${engine_import}")
    endif()
  endforeach()
  qv_setup_program(setup qvinstall_import ${QV_KIT_DIR})
  qv_setup_program(setup_test qv_test_engine_import ${QV_TEST_BIN_DIR})
endfunction()
cmake_language(DEFER CALL qv_setup_programs)
