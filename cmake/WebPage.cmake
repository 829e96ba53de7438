# The browser build's page: rebound-tanks.js / .wasm / .data beside index.html
# and the page script. The data file holds assets/ and the two DejaVu faces
# cut down to the glyphs the game shows.
find_program(PYFTSUBSET pyftsubset REQUIRED)
find_package(Python3 REQUIRED COMPONENTS Interpreter)
set(_fonts ${CMAKE_BINARY_DIR}/fonts)
set(_font_files)
foreach(face DejaVuSans DejaVuSans-Bold)
  list(APPEND _font_files ${_fonts}/${face}.ttf)
  add_custom_command(OUTPUT ${_fonts}/${face}.ttf
    COMMAND ${CMAKE_COMMAND} -E make_directory ${_fonts}
    COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/scripts/web/font_glyphs.py ${CMAKE_SOURCE_DIR}
            > ${_fonts}/glyphs-${face}.txt
    COMMAND ${PYFTSUBSET} /usr/share/fonts/truetype/dejavu/${face}.ttf --text-file=${_fonts}/glyphs-${face}.txt
            --output-file=${_fonts}/${face}.ttf --layout-features=kern --no-hinting --desubroutinize
            --drop-tables+=FFTM
    DEPENDS /usr/share/fonts/truetype/dejavu/${face}.ttf ${CMAKE_SOURCE_DIR}/scripts/web/font_glyphs.py
    COMMENT "Cutting ${face} down to the game's glyphs")
endforeach()
add_custom_target(rebound_web_fonts DEPENDS ${_font_files})
add_dependencies(rebound-tanks rebound_web_fonts)

file(GLOB_RECURSE _assets CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/*)
set_target_properties(rebound-tanks PROPERTIES SUFFIX ".js"
  LINK_DEPENDS "${_assets};${_font_files};${CMAKE_SOURCE_DIR}/app/web/pre.js;${CMAKE_SOURCE_DIR}/app/web/pixel_ratio.js")
target_link_options(rebound-tanks PRIVATE
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB
  -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
  -sENVIRONMENT=web -sEXIT_RUNTIME=0 -sMINIFY_HTML=0
  -lidbfs.js -sEXPORTED_RUNTIME_METHODS=FS,IDBFS,addRunDependency,removeRunDependency
  # What the page calls in the game (platform/window/web/PageSignals.cpp).
  -sEXPORTED_FUNCTIONS=_main,_rb_page_back,_rb_page_away,_rb_page_safe_area
  "SHELL:--pre-js ${CMAKE_SOURCE_DIR}/app/web/pre.js"
  "SHELL:--js-library ${CMAKE_SOURCE_DIR}/app/web/pixel_ratio.js"
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets@/assets"
  "SHELL:--preload-file ${_fonts}/DejaVuSans.ttf@/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"
  "SHELL:--preload-file ${_fonts}/DejaVuSans-Bold.ttf@/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf")

# The home-screen icons, painted by the game's own icon painter: the painter
# is built for node and run at build time, as the desktop build runs its own.
find_program(NODE node REQUIRED)
add_executable(rebound_paint_web_icons ${CMAKE_SOURCE_DIR}/packaging/paint_web_icons.cpp)
target_link_libraries(rebound_paint_web_icons PRIVATE rebound_content)
set_target_properties(rebound_paint_web_icons PROPERTIES SUFFIX ".js")
target_link_options(rebound_paint_web_icons PRIVATE -sENVIRONMENT=node -sNODERAWFS=1 -sALLOW_MEMORY_GROWTH=1
                    -sEXIT_RUNTIME=1)
set_property(TARGET rebound_paint_web_icons PROPERTY RULE_LAUNCH_LINK
             "${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs")
set(_out ${CMAKE_BINARY_DIR})
set(_icons ${_out}/icon-192.png ${_out}/icon-512.png ${_out}/icon-maskable-512.png ${_out}/apple-touch-icon.png)
add_custom_command(OUTPUT ${_icons}
  COMMAND ${NODE} --no-experimental-fetch $<TARGET_FILE:rebound_paint_web_icons> ${_out}
  DEPENDS rebound_paint_web_icons
  COMMENT "Painting the home-screen icons")

# The page, its script and manifest next to the program, then the service
# worker stamped with the build's version and the compressed copies.
set(_page_sources index.html shell.js page.js manifest.webmanifest)
set(_copies)
foreach(file ${_page_sources})
  add_custom_command(OUTPUT ${_out}/${file}
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${CMAKE_SOURCE_DIR}/app/web/${file} ${_out}/${file}
    DEPENDS ${CMAKE_SOURCE_DIR}/app/web/${file})
  list(APPEND _copies ${_out}/${file})
endforeach()
set(_offline ${_page_sources} rebound-tanks.js rebound-tanks.wasm rebound-tanks.data
    icon-192.png icon-512.png icon-maskable-512.png apple-touch-icon.png)
add_custom_command(OUTPUT ${_out}/sw.js
  COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/scripts/web/finish_page.py
          ${CMAKE_SOURCE_DIR}/app/web/sw.js ${_out} ${_offline}
  DEPENDS rebound-tanks $<TARGET_FILE:rebound-tanks> ${_copies} ${_icons} ${CMAKE_SOURCE_DIR}/app/web/sw.js
          ${CMAKE_SOURCE_DIR}/scripts/web/finish_page.py
  COMMENT "Versioning the page's files for offline play")
add_custom_target(rebound_web_page ALL DEPENDS ${_out}/sw.js)

# The toolchain's JavaScript tools find their node modules (acorn) there.
set_property(TARGET rebound-tanks PROPERTY RULE_LAUNCH_LINK "${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs")
