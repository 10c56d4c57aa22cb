# Debian package of the installed files: `cpack -G DEB` in the build folder,
# or packaging/build-deb.sh for a clean Release build.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME dozemark)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Dozemark developers <dozemark@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "alarm clock with one alarm for each weekday")
set(CPACK_PACKAGE_DESCRIPTION "\
Each day's alarm opens a media file with the desktop's associated program,
plays a track of an audio CD, or beeps at a chosen frequency. The week is
saved to and loaded from schedule files; minimised, the clock waits in the
notification area.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
# Library packages come from the programs' own links; xdg-open opens the
# media files.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Qt's own catalogue translates its dialogs' buttons for the user's language.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "xdg-utils, qt6-translations-l10n")

include(CPack)
