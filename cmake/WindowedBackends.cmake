# The windowed backends: the SDL window and its input, the GL drawing
# backend and the OpenAL sound device, the only code that calls SDL, GL or
# OpenAL. On the desktop they are a library the program loads only when it
# opens a window (rebound-windowed.so beside the program, or installed under
# the library folder), so the program itself needs none of those libraries
# and a headless run loads none. In the browser they are linked in.
#
#   rebound_windowed          static library, for tests and benchmarks that
#                             open windows themselves
#   rebound_windowed_module   the library the program loads (desktop)
rebound_sources(_windowed_sources DIRS platform/window platform/render platform/audio
                MATCH "${REBOUND_WINDOWED_SOURCES}" SKIP "/desktop/")

set(_windowed_libraries SDL2::SDL2 PkgConfig::EPOXY OpenAL::OpenAL)
add_library(rebound_windowed_objects OBJECT ${_windowed_sources})
set_target_properties(rebound_windowed_objects PROPERTIES POSITION_INDEPENDENT_CODE ON)
target_include_directories(rebound_windowed_objects PUBLIC ${CMAKE_SOURCE_DIR})
target_link_libraries(rebound_windowed_objects PUBLIC rebound_platform ${_windowed_libraries})

add_library(rebound_windowed STATIC $<TARGET_OBJECTS:rebound_windowed_objects>)
target_include_directories(rebound_windowed PUBLIC ${CMAKE_SOURCE_DIR})
target_link_libraries(rebound_windowed PUBLIC rebound_platform ${_windowed_libraries})

include(GNUInstallDirs)
set(REBOUND_WINDOWED_FILE rebound-windowed.so)
# A plug-in of the program's own, in a folder of the program's, one level
# below lib/rebound-tanks: a library straight in a folder of lib/ is taken
# for one in the linker's search path, for which a Debian package would have
# to run ldconfig (CPack adds the call by that rule).
set(REBOUND_WINDOWED_INSTALL_DIR ${CMAKE_INSTALL_LIBDIR}/rebound-tanks/plugins)
if(NOT EMSCRIPTEN)
  # The engine's own code is the program's: the library takes it from there
  # (the program exports its symbols), so both share one engine.
  add_library(rebound_windowed_module MODULE $<TARGET_OBJECTS:rebound_windowed_objects>)
  set_target_properties(rebound_windowed_module PROPERTIES PREFIX "" OUTPUT_NAME rebound-windowed
                        LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
  target_link_libraries(rebound_windowed_module PRIVATE ${_windowed_libraries})
  install(TARGETS rebound_windowed_module LIBRARY DESTINATION ${REBOUND_WINDOWED_INSTALL_DIR})
endif()

# rebound_windowed_program(TARGET): the program that opens windows with the
# backends: in the browser linked in; on the desktop loaded by
# app/WindowedBackendsLoader.cpp, which must find it and whose every engine
# symbol the program must carry and export.
function(rebound_windowed_program target)
  if(EMSCRIPTEN)
    target_link_libraries(rebound_app PUBLIC rebound_windowed)
    target_compile_definitions(rebound_app PRIVATE REBOUND_WINDOWED_LINKED)
    return()
  endif()
  file(RELATIVE_PATH _relative ${CMAKE_INSTALL_PREFIX}/${REBOUND_INSTALL_BINDIR}
       ${CMAKE_INSTALL_PREFIX}/${REBOUND_WINDOWED_INSTALL_DIR})
  target_compile_definitions(rebound_app PRIVATE REBOUND_WINDOWED_FILE="${REBOUND_WINDOWED_FILE}"
                             REBOUND_WINDOWED_INSTALLED_DIR="${_relative}"
                             REBOUND_WINDOWED_INSTALLED_FULL_DIR="${CMAKE_INSTALL_PREFIX}/${REBOUND_WINDOWED_INSTALL_DIR}")
  target_link_libraries(rebound_app PRIVATE ${CMAKE_DL_LIBS})
  set_target_properties(${target} PROPERTIES ENABLE_EXPORTS ON)
  # Every object of the engine's libraries, not only those the program
  # calls itself: the backends call the rest.
  set(_whole)
  foreach(lib rebound_core rebound_render rebound_audio rebound_anim rebound_ui rebound_services)
    list(APPEND _whole $<TARGET_FILE:${lib}>)
  endforeach()
  target_link_options(${target} PRIVATE -Wl,--whole-archive ${_whole} -Wl,--no-whole-archive)
  add_dependencies(${target} rebound_windowed_module)
endfunction()
