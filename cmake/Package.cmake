# A Debian package of the install tree:  cd build && cpack -G DEB
# The libraries it needs are read from the program by dpkg-shlibdeps.
set(CPACK_PACKAGE_NAME rebound-tanks)
set(CPACK_PACKAGE_VENDOR "The Rebound Tanks developers")
set(CPACK_PACKAGE_CONTACT "The Rebound Tanks developers <rebound-tanks@example.com>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "arcade tank battle seen from above")
set(CPACK_PACKAGE_DESCRIPTION
    "Drive a tank through a walled maze and fire shells that bounce off the walls.\nTwo people share one keyboard in a duel, or one person fights waves of\ncomputer tanks. Power-ups turn the next shot into shrapnel, a guided missile,\na laser, a big ball, ice or a drunk ball.")
set(CPACK_RESOURCE_FILE_LICENSE ${CMAKE_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Mesa (or another GL driver) draws; OpenAL Soft finds its sound device at run
# time. Neither is a library the program links.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libgl1-mesa-dri")
include(CPack)
