# The Debian package (cpack -G DEB, or scripts/package.sh), made from the same
# install rules as `cmake --install`: the files under /usr, the program
# stripped, the libraries it needs found by dpkg-shlibdeps.
set(CPACK_GENERATOR "DEB")
set(CPACK_PACKAGE_NAME "zok")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_VENDOR "The ZOK developers")
set(CPACK_PACKAGE_CONTACT "${ZOK_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "card game for one against the computer")
set(CPACK_PACKAGING_INSTALL_PREFIX "/usr")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME "DEB-DEFAULT")
set(CPACK_DEBIAN_PACKAGE_SECTION "games")
set(CPACK_DEBIAN_PACKAGE_PRIORITY "optional")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${ZOK_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${ZOK_HOMEPAGE_URL}")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The long description; CPack puts the summary above it and indents it.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "ZOK is a faithful build of a DOS card game of the 1990s: a deck of 108
cards in four colours with black wild cards; lay a card that matches the
pile in colour or value, press the ZOK button before the second-to-last
card, and whoever first reaches 300 penalty points loses.
.
The game is German and played with the mouse, in its original 640x480,
16-colour picture scaled into a window, with its square-wave melodies.")
# Debian keeps games' programs in /usr/games: the staged bin folder moves
# there. The program still finds its data in /usr/share/zok beside it.
set(CPACK_PRE_BUILD_SCRIPTS "${CMAKE_CURRENT_LIST_DIR}/package_games_dir.cmake")
# The folders the package creates get the usual modes, not the build's umask.
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
include(CPack)
