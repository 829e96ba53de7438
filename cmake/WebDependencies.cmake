# The browser build's dependencies. SDL2, Bullet and Recast/Detour were built
# for the browser from the system's source packages into REBOUND_WEB_PREFIX
# (scripts/web/deps.sh); the header-only libraries come from the system's
# packages; GL, OpenAL and the IndexedDB file system are the toolchain's own.
if(NOT REBOUND_WEB_PREFIX)
  message(FATAL_ERROR "REBOUND_WEB_PREFIX must name the folder SDL2, Bullet and Recast were built into (scripts/web.sh)")
endif()

# Only the header-only libraries' own folders from /usr/include, never the
# whole system include folder (its C library is not the toolchain's).
set(_headers ${CMAKE_BINARY_DIR}/system-headers)
file(MAKE_DIRECTORY ${_headers})
foreach(dir glm nlohmann CLI toml++)
  if(NOT EXISTS /usr/include/${dir})
    message(FATAL_ERROR "/usr/include/${dir} is missing: install the system's header package for it")
  endif()
  file(CREATE_LINK /usr/include/${dir} ${_headers}/${dir} SYMBOLIC)
endforeach()
foreach(header stb_truetype.h stb_image_write.h)
  file(CREATE_LINK /usr/include/stb/${header} ${_headers}/${header} SYMBOLIC)
endforeach()

function(rebound_web_headers target)
  add_library(${target} INTERFACE IMPORTED GLOBAL)
  target_include_directories(${target} SYSTEM INTERFACE ${_headers})
endfunction()
rebound_web_headers(glm::glm)
rebound_web_headers(nlohmann_json::nlohmann_json)
rebound_web_headers(CLI11::CLI11)
rebound_web_headers(tomlplusplus::tomlplusplus)
# Debian's libstb carries the compiled stb functions; here platform/render/web
# compiles them.
rebound_web_headers(PkgConfig::STB)

add_library(SDL2::SDL2 INTERFACE IMPORTED GLOBAL)
target_include_directories(SDL2::SDL2 SYSTEM INTERFACE ${REBOUND_WEB_PREFIX}/include/SDL2)
target_link_libraries(SDL2::SDL2 INTERFACE ${REBOUND_WEB_PREFIX}/lib/libSDL2.a)

# WebGL 2 through the GL ES 3 headers: nothing to load at run time.
add_library(PkgConfig::EPOXY INTERFACE IMPORTED GLOBAL)
add_library(OpenAL::OpenAL INTERFACE IMPORTED GLOBAL)
target_link_libraries(OpenAL::OpenAL INTERFACE -lopenal)

add_library(rebound_bullet INTERFACE)
target_include_directories(rebound_bullet SYSTEM INTERFACE ${REBOUND_WEB_PREFIX}/include/bullet)
target_link_libraries(rebound_bullet INTERFACE ${REBOUND_WEB_PREFIX}/lib/libBulletDynamics.a
                      ${REBOUND_WEB_PREFIX}/lib/libBulletCollision.a ${REBOUND_WEB_PREFIX}/lib/libLinearMath.a)

# Link order for static libraries: DetourCrowd, Detour, Recast.
add_library(rebound_recast INTERFACE)
target_include_directories(rebound_recast SYSTEM INTERFACE ${REBOUND_WEB_PREFIX}/include/recastnavigation)
target_link_libraries(rebound_recast INTERFACE ${REBOUND_WEB_PREFIX}/lib/libDetourCrowd.a
                      ${REBOUND_WEB_PREFIX}/lib/libDetour.a ${REBOUND_WEB_PREFIX}/lib/libRecast.a)

# nlohmann-json and CLI11 report errors by exceptions. The toolchain's C++
# library has only the experimental coroutine header, which its compiler
# warns about on every coroutine.
add_compile_options(-fexceptions -Wno-deprecated-experimental-coroutine)
add_link_options(-fexceptions)
