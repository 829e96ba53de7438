# What `cmake --install` puts where (GNU layout under the prefix):
#   bin/rebound-tanks                          the program
#   share/rebound-tanks/levels/, fonts/        arenas, the fallback fonts
#   share/applications/ID.desktop              the desktop menu entry
#   share/icons/hicolor/NxN/apps/ID.png        the icon, painted by the game
#   share/metainfo/ID.metainfo.xml             software-centre description
#   share/man/man6/rebound-tanks.6             from --help
#   share/doc/rebound-tanks/                   the licences
set(_data ${CMAKE_INSTALL_DATADIR}/rebound-tanks)
set(_doc ${CMAKE_INSTALL_DATADIR}/doc/rebound-tanks)

install(TARGETS rebound-tanks RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${CMAKE_SOURCE_DIR}/assets/ DESTINATION ${_data})
install(FILES ${CMAKE_SOURCE_DIR}/LICENSE DESTINATION ${_doc})

# The DejaVu faces the interface uses, for systems whose fontconfig has no
# DejaVu. A distribution that packages the fonts itself turns this off.
option(REBOUND_SHIP_FONTS "Install a copy of the DejaVu fonts the game falls back on" ON)
if(REBOUND_SHIP_FONTS)
  set(_fonts)
  foreach(face DejaVuSans DejaVuSans-Bold)
    find_file(REBOUND_FONT_${face} ${face}.ttf PATHS /usr/share/fonts PATH_SUFFIXES truetype/dejavu dejavu TTF
              NO_DEFAULT_PATH)
    if(NOT REBOUND_FONT_${face})
      message(FATAL_ERROR "${face}.ttf not found (Debian: fonts-dejavu-core); or configure with -DREBOUND_SHIP_FONTS=OFF")
    endif()
    list(APPEND _fonts ${REBOUND_FONT_${face}})
  endforeach()
  install(FILES ${_fonts} DESTINATION ${_data}/fonts)
  find_file(REBOUND_FONT_LICENCE copyright PATHS /usr/share/doc/fonts-dejavu-core NO_DEFAULT_PATH)
  if(REBOUND_FONT_LICENCE)
    install(FILES ${REBOUND_FONT_LICENCE} DESTINATION ${_data}/fonts RENAME LICENSE-DejaVu)
  endif()
endif()

# Desktop entry and software-centre description.
set(REBOUND_WM_CLASS rebound-tanks)
configure_file(${CMAKE_SOURCE_DIR}/packaging/rebound-tanks.desktop.in
               ${CMAKE_BINARY_DIR}/packaging/${REBOUND_APP_ID}.desktop @ONLY)
configure_file(${CMAKE_SOURCE_DIR}/packaging/rebound-tanks.metainfo.xml.in
               ${CMAKE_BINARY_DIR}/packaging/${REBOUND_APP_ID}.metainfo.xml @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/packaging/${REBOUND_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_BINARY_DIR}/packaging/${REBOUND_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# Icons, painted at build time by the same code that paints the window's.
add_executable(rebound_paint_icons ${CMAKE_SOURCE_DIR}/packaging/paint_icons.cpp)
target_link_libraries(rebound_paint_icons PRIVATE rebound_content)
set(_icons ${CMAKE_BINARY_DIR}/packaging/icons)
set(_icon_files)
foreach(size 16 24 32 48 64 128 256 512)
  list(APPEND _icon_files ${_icons}/${size}x${size}/apps/${REBOUND_APP_ID}.png)
endforeach()
add_custom_command(OUTPUT ${_icon_files}
  COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0 $<TARGET_FILE:rebound_paint_icons> ${_icons} ${REBOUND_APP_ID}
  DEPENDS rebound_paint_icons
  COMMENT "Painting the icon at every size")
add_custom_target(rebound_icons ALL DEPENDS ${_icon_files})
install(DIRECTORY ${_icons}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor)

# The manual page is the program's own --help, laid out by help2man. The
# settings folder it names is shown for a user called "player", not for
# whoever built it. (Both tools here run the build's own code, which in a
# sanitizer build must not fail on the leak report of a short run.)
find_program(HELP2MAN help2man)
if(HELP2MAN)
  set(_man ${CMAKE_BINARY_DIR}/packaging/rebound-tanks.6)
  add_custom_command(OUTPUT ${_man}
    COMMAND ${CMAKE_COMMAND} -E env --unset=XDG_CONFIG_HOME --unset=REBOUND_DATA_DIR HOME=/home/player
            ASAN_OPTIONS=detect_leaks=0
            ${HELP2MAN} --section=6 --no-info --no-discard-stderr
            "--name=an arcade tank battle seen from above" --output=${_man} $<TARGET_FILE:rebound-tanks>
    DEPENDS rebound-tanks
    COMMENT "Writing the manual page from --help")
  add_custom_target(rebound_man ALL DEPENDS ${_man})
  install(FILES ${_man} DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
else()
  message(WARNING "help2man not found (Debian: help2man): the install has no manual page")
endif()
