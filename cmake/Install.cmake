# What `cmake --install` puts where (GNU layout under the prefix):
#   games/rebound-tanks                        the program
#   lib/rebound-tanks/plugins/rebound-windowed.so  its window, drawing, sound
#   share/rebound-tanks/levels/, fonts/        arenas, the fallback fonts
#   share/rebound-tanks/screenshots/           the menu and a duel, taken by the game
#   share/applications/ID.desktop              the desktop menu entry
#   share/icons/hicolor/NxN/apps/ID.png        the icon, painted by the game
#   share/metainfo/ID.metainfo.xml             software-centre description
#   share/man/man6/rebound-tanks.6.gz          from --help
#   share/doc/rebound-tanks/                   copyright (machine-readable), the
#                                              licence, the changelog, the README
set(_data ${CMAKE_INSTALL_DATADIR}/rebound-tanks)
set(_doc ${CMAKE_INSTALL_DATADIR}/doc/rebound-tanks)
set(_packaging ${CMAKE_BINARY_DIR}/packaging)

install(TARGETS rebound-tanks RUNTIME DESTINATION ${REBOUND_INSTALL_BINDIR})
install(DIRECTORY ${CMAKE_SOURCE_DIR}/assets/ DESTINATION ${_data})
install(FILES ${CMAKE_SOURCE_DIR}/LICENSE ${CMAKE_SOURCE_DIR}/README.md DESTINATION ${_doc})

# The copyright file in Debian's machine-readable form, and the changelog of
# the releases, compressed the way Debian keeps them (no name or time inside,
# so the same input gives the same bytes).
configure_file(${CMAKE_SOURCE_DIR}/packaging/copyright.in ${_packaging}/copyright @ONLY)
string(REGEX REPLACE "\n+$" "\n" _changelog "${REBOUND_CHANGELOG_DEBIAN}")
file(WRITE ${_packaging}/changelog.Debian "${_changelog}")
find_program(GZIP gzip REQUIRED)
add_custom_command(OUTPUT ${_packaging}/changelog.Debian.gz
  COMMAND ${GZIP} -9nc ${_packaging}/changelog.Debian > ${_packaging}/changelog.Debian.gz
  DEPENDS ${_packaging}/changelog.Debian
  COMMENT "Compressing the changelog")
add_custom_target(rebound_changelog ALL DEPENDS ${_packaging}/changelog.Debian.gz)
install(FILES ${_packaging}/copyright ${_packaging}/changelog.Debian.gz DESTINATION ${_doc})

# The DejaVu faces the interface uses, for systems whose fontconfig has no
# DejaVu. A distribution that packages the fonts itself turns this off. The
# Debian package leaves them out and depends on fonts-dejavu-core instead
# (cmake/Package.cmake): they are a component of their own.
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
  install(FILES ${_fonts} DESTINATION ${_data}/fonts COMPONENT fonts)
  find_file(REBOUND_FONT_LICENCE copyright PATHS /usr/share/doc/fonts-dejavu-core NO_DEFAULT_PATH)
  if(REBOUND_FONT_LICENCE)
    install(FILES ${REBOUND_FONT_LICENCE} DESTINATION ${_data}/fonts RENAME LICENSE-DejaVu COMPONENT fonts)
  endif()
endif()

# Desktop entry and software-centre description.
set(REBOUND_WM_CLASS rebound-tanks)
configure_file(${CMAKE_SOURCE_DIR}/packaging/rebound-tanks.desktop.in ${_packaging}/${REBOUND_APP_ID}.desktop @ONLY)
configure_file(${CMAKE_SOURCE_DIR}/packaging/rebound-tanks.metainfo.xml.in ${_packaging}/${REBOUND_APP_ID}.metainfo.xml
               @ONLY)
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

# The manual page is the program's own --help, laid out by help2man, with
# the sections --help leaves out, and compressed. The folders it names are
# shown for a user called "player", not for whoever built it. (Both tools
# here run the build's own code, which in a sanitizer build must not fail on
# the leak report of a short run.)
find_program(HELP2MAN help2man)
if(HELP2MAN)
  set(_man ${_packaging}/rebound-tanks.6)
  set(_sections ${CMAKE_SOURCE_DIR}/packaging/rebound-tanks.h2m)
  add_custom_command(OUTPUT ${_man}.gz
    COMMAND ${CMAKE_COMMAND} -E env --unset=XDG_CONFIG_HOME --unset=XDG_CACHE_HOME --unset=REBOUND_DATA_DIR
            HOME=/home/player ASAN_OPTIONS=detect_leaks=0
            ${HELP2MAN} --section=6 --no-info --no-discard-stderr --include=${_sections}
            "--name=an arcade tank battle seen from above" --output=${_man} $<TARGET_FILE:rebound-tanks>
    COMMAND ${GZIP} -9nf ${_man}
    DEPENDS rebound-tanks ${_sections}
    COMMENT "Writing the manual page from --help")
  add_custom_target(rebound_man ALL DEPENDS ${_man}.gz)
  install(FILES ${_man}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
else()
  message(WARNING "help2man not found (Debian: help2man): the install has no manual page")
endif()

# Screenshots for software centres, taken by the game itself: the menu and
# a duel between two autopilots, at 1280x720, drawn through SDL's offscreen
# driver (no display needed, no window shown); the settings and caches of
# the runs stay in the build folder.
set(_shots ${_packaging}/screenshots)
set(_shot_run ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0 ALSOFT_DRIVERS=null SDL_VIDEODRIVER=offscreen
    XDG_CACHE_HOME=${_shots}/cache --unset=REBOUND_DATA_DIR
    $<TARGET_FILE:rebound-tanks> --store ${_shots}/store --size 1280x720 --mute --no-ads --seed 3 --log-level warning)
add_custom_command(OUTPUT ${_shots}/menu.png ${_shots}/duel.png
  COMMAND ${_shot_run} --scene MobilMenu --frames 90 --screenshot ${_shots}/menu.png
  COMMAND ${_shot_run} --scene 2Player --bots both --frames 420 --screenshot ${_shots}/duel.png
  DEPENDS rebound-tanks rebound_windowed_module
  COMMENT "Taking the screenshots of the menu and a duel"
  VERBATIM)
add_custom_target(rebound_screenshots ALL DEPENDS ${_shots}/menu.png ${_shots}/duel.png)
install(FILES ${_shots}/menu.png ${_shots}/duel.png DESTINATION ${_data}/screenshots)
