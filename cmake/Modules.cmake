# rebound_sources(OUT DIRS dir... [EXCLUDE file...] [MATCH regex] [SKIP regex])
# Every .cpp below the given folders, in OUT (only those whose path matches
# MATCH, none whose path matches SKIP). Sources in a `web/` folder are the
# browser build's own, those in a `desktop/` folder the desktop's, so both
# builds take their file lists from the same folders.
function(rebound_sources out)
  cmake_parse_arguments(M "" "MATCH;SKIP" "DIRS;EXCLUDE" ${ARGN})
  set(sources)
  foreach(dir ${M_DIRS})
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
    if(EMSCRIPTEN)
      list(FILTER found EXCLUDE REGEX "/desktop/")
    else()
      list(FILTER found EXCLUDE REGEX "/web/")
    endif()
    list(APPEND sources ${found})
  endforeach()
  foreach(ex ${M_EXCLUDE})
    list(REMOVE_ITEM sources ${CMAKE_SOURCE_DIR}/${ex})
  endforeach()
  if(M_MATCH)
    list(FILTER sources INCLUDE REGEX "${M_MATCH}")
  endif()
  if(M_SKIP)
    list(FILTER sources EXCLUDE REGEX "${M_SKIP}")
  endif()
  set(${out} ${sources} PARENT_SCOPE)
endfunction()

# rebound_module(NAME DIRS dir... [EXCLUDE file...] [MATCH regex] [SKIP regex] DEPS target...)
# A static library of those sources (see rebound_sources). A folder that has
# no sources yet gives an interface library, so the tree builds while it grows.
function(rebound_module name)
  cmake_parse_arguments(M "" "MATCH;SKIP" "DIRS;EXCLUDE;DEPS" ${ARGN})
  rebound_sources(sources DIRS ${M_DIRS} EXCLUDE ${M_EXCLUDE} MATCH "${M_MATCH}" SKIP "${M_SKIP}")
  if(sources)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${M_DEPS})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${CMAKE_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${M_DEPS})
  endif()
endfunction()

function(rebound_layer name)
  cmake_parse_arguments(M "" "" "DEPS" ${ARGN})
  add_library(${name} INTERFACE)
  target_link_libraries(${name} INTERFACE ${M_DEPS})
endfunction()

# rebound_test(NAME DIRS dir... DEPS target...): one GoogleTest program per
# concern, so a half-written file elsewhere never stops another suite.
function(rebound_test name)
  cmake_parse_arguments(T "" "" "DIRS;DEPS" ${ARGN})
  set(sources)
  foreach(dir ${T_DIRS})
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/${dir}/*.cpp)
    list(APPEND sources ${found})
  endforeach()
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${T_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests)
  # Program tests run the built game wherever the test program is started.
  target_compile_definitions(${name} PRIVATE REBOUND_PROGRAM="$<TARGET_FILE:rebound-tanks>")
  add_dependencies(${name} rebound-tanks)
  add_test(NAME ${name} COMMAND ${name})
  # The program tests run the game many times over; under the sanitizers on a
  # small or busy machine one test program can take several minutes.
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "ALSOFT_DRIVERS=null;REBOUND_SOURCE_DIR=${CMAKE_SOURCE_DIR};XDG_CACHE_HOME=${CMAKE_BINARY_DIR}/test-cache;LSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/tests/lsan.supp"
                       TIMEOUT 1500)
endfunction()

# rebound_data_note(): the note that tells programs built in this folder to
# read the game's data from the source tree (platform/core/DataDir.h). It
# stays in the build folder: an installed program never has one.
function(rebound_data_note)
  file(GENERATE OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/rebound-tanks-data-dir CONTENT "${CMAKE_SOURCE_DIR}/assets\n")
endfunction()
