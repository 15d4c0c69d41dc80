# `cpack -G DEB` in the build folder makes a Debian package of what
# `cmake --install` places (the game, its content and the desktop files).
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME solitaire)
set(CPACK_PACKAGE_VENDOR Corvane)
set(CPACK_PACKAGE_CONTACT "Corvane <games@corvane.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Klondike solitaire with daily challenges and monthly events")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://corvane.invalid/solitaire")
# The libraries the binary links come from dpkg-shlibdeps; the fonts it
# opens by path are named here.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, fonts-droid-fallback, fonts-nanum")
# Opening web pages and the photo chooser; the game runs without them.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils, zenity")
include(CPack)
