# A Debian package of the install tree:  cd build && cpack -G DEB
# The libraries it needs are read from the program by dpkg-shlibdeps; who it
# comes from is set in cmake/Identity.cmake.
set(CPACK_PACKAGE_NAME rebound-tanks)
set(CPACK_PACKAGE_VENDOR "${REBOUND_DEVELOPER}")
set(CPACK_PACKAGE_CONTACT "${REBOUND_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "arcade tank battle seen from above")
set(CPACK_PACKAGE_DESCRIPTION
    "Drive a tank through a walled maze and fire shells that bounce off the walls.\nTwo people share one keyboard in a duel, or one person fights waves of\ncomputer tanks. Power-ups turn the next shot into shrapnel, a guided missile,\na laser, a big ball, ice or a drunk ball.")
set(CPACK_RESOURCE_FILE_LICENSE ${CMAKE_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# The first Debian revision of each release (its changelog.Debian says so).
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${REBOUND_HOMEPAGE}")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The windowed backends are a private plug-in, not a library in the search
# path: no ldconfig trigger.
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS OFF)
# The interface's faces come from Debian's own font package, not a copy: the
# package holds every part of the install but the fonts.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core")
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_GROUPING ALL_COMPONENTS_IN_ONE)
set(CPACK_COMPONENTS_ALL Unspecified)
# Mesa (or another GL driver) draws; OpenAL Soft finds its sound device at run
# time. Neither is a library the program links.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libgl1-mesa-dri")
# Made at cpack time: the warning about placeholders left in the package.
configure_file(${CMAKE_SOURCE_DIR}/packaging/CPackOptions.cmake.in ${CMAKE_BINARY_DIR}/packaging/CPackOptions.cmake @ONLY)
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_BINARY_DIR}/packaging/CPackOptions.cmake)
include(CPack)
