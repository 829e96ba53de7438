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
  LINK_DEPENDS "${_assets};${_font_files};${CMAKE_SOURCE_DIR}/app/web/pre.js")
target_link_options(rebound-tanks PRIVATE
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB
  -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
  -sENVIRONMENT=web -sEXIT_RUNTIME=0 -sMINIFY_HTML=0
  -lidbfs.js -sEXPORTED_RUNTIME_METHODS=FS,IDBFS,addRunDependency,removeRunDependency
  "SHELL:--pre-js ${CMAKE_SOURCE_DIR}/app/web/pre.js"
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets@/assets"
  "SHELL:--preload-file ${_fonts}/DejaVuSans.ttf@/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"
  "SHELL:--preload-file ${_fonts}/DejaVuSans-Bold.ttf@/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf")

# The page and its script next to the program.
set(_page ${CMAKE_SOURCE_DIR}/app/web/index.html ${CMAKE_SOURCE_DIR}/app/web/page.js)
foreach(file ${_page})
  add_custom_command(TARGET rebound-tanks POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${file} $<TARGET_FILE_DIR:rebound-tanks>/)
endforeach()

# The toolchain's JavaScript tools find their node modules (acorn) there.
set_property(TARGET rebound-tanks PROPERTY RULE_LAUNCH_LINK "${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs")
