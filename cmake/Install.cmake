# `cmake --install` and the Debian package (`cpack -G DEB`, run by tools/package.sh).
#
#   PREFIX/games/knotwork                        the program
#   PREFIX/share/knotwork/                       its resources (pictures, sounds, texts, fonts
#                                                and their licences, the walkthrough scripts)
#   PREFIX/share/applications/                   the menu entry
#   PREFIX/share/icons/hicolor/*/apps/           the icon, scalable and 16 to 512 pixels
#   PREFIX/share/metainfo/                       AppStream metainfo
#   PREFIX/share/man/man6/knotwork.6.gz          the manual page
#   PREFIX/share/doc/knotwork/                   copyright (every licence) and changelog
#
# The program goes to games/, where Debian's policy puts a game's program (lintian
# refuses a package in the games section without one there). games/ is not on every
# PATH (root's has none, nor has a prefix in ~/.local), so the menu entry names the
# program by its full path, written when it is installed. KNOTWORK_INSTALL_BINDIR=bin
# installs it beside other programs instead. The program finds its resources from
# where it is (desktop/ResourceSearch), so nothing here is compiled into it.
include(GNUInstallDirs)

set(KNOTWORK_APP_ID org.knotwork.Knotwork)
set(KNOTWORK_HOMEPAGE "https://knotwork.example.org" CACHE STRING
    "The game's web page: the metainfo's homepage and the base of its screenshots' addresses")
set(KNOTWORK_MAINTAINER "The Knotwork developers <developers@knotwork.example.org>" CACHE STRING
    "The package's maintainer, as Debian writes it: Name <address>")
set(KNOTWORK_INSTALL_BINDIR games CACHE STRING "Where the program is installed, under the prefix")
set(KNOTWORK_VERSION ${PROJECT_VERSION})
set(_packaging ${PROJECT_SOURCE_DIR}/packaging)
set(_made ${CMAKE_BINARY_DIR}/packaging)

configure_file(${_packaging}/${KNOTWORK_APP_ID}.metainfo.xml.in ${_made}/${KNOTWORK_APP_ID}.metainfo.xml @ONLY)
configure_file(${_packaging}/knotwork.6 ${_made}/knotwork.6 @ONLY)
configure_file(${_packaging}/debian/changelog ${_made}/changelog @ONLY)

# Debian keeps manual pages and changelogs compressed, with no time stamp inside
# (gzip -n), so that the same sources give the same package.
find_program(KNOTWORK_GZIP gzip REQUIRED)
foreach(doc knotwork.6 changelog)
  add_custom_command(OUTPUT ${_made}/${doc}.gz
                     COMMAND ${KNOTWORK_GZIP} -9nkf ${_made}/${doc}
                     DEPENDS ${_made}/${doc}
                     COMMENT "Compressing ${doc}" VERBATIM)
endforeach()
add_custom_target(knotwork_packaging ALL DEPENDS ${_made}/knotwork.6.gz ${_made}/changelog.gz)

if(TARGET knotwork)
  install(TARGETS knotwork RUNTIME DESTINATION ${KNOTWORK_INSTALL_BINDIR})
endif()
install(DIRECTORY ${KNOTWORK_RESOURCES}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/knotwork
        FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ
        DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ
                              WORLD_EXECUTE)
install(DIRECTORY ${KNOTWORK_ICONS}/hicolor DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)
# The menu entry's Exec is the installed program's full path: the prefix is known only
# when installing (`cmake --install --prefix`, or /usr inside the package).
install(CODE "
  set(_program \"\${CMAKE_INSTALL_PREFIX}/${KNOTWORK_INSTALL_BINDIR}/knotwork\")
  file(READ \"${_packaging}/${KNOTWORK_APP_ID}.desktop\" _entry)
  string(REPLACE \"@KNOTWORK_PROGRAM@\" \"\${_program}\" _entry \"\${_entry}\")
  set(_target \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DATADIR}/applications\")
  file(MAKE_DIRECTORY \"\${_target}\")
  file(WRITE \"\${_target}/${KNOTWORK_APP_ID}.desktop\" \"\${_entry}\")
  message(STATUS \"Installing: \${_target}/${KNOTWORK_APP_ID}.desktop (Exec=\${_program})\")
")
install(FILES ${_made}/${KNOTWORK_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${_made}/knotwork.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${_packaging}/debian/copyright ${_made}/changelog.gz DESTINATION ${CMAKE_INSTALL_DOCDIR})

# The package: knotwork_<version>_<arch>.deb, its dependencies read from the libraries
# the program links (dpkg-shlibdeps).
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME knotwork)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
# The install runs with the prefix /usr into a staging DESTDIR, so the menu entry
# names /usr/games/knotwork, not the staging folder.
set(CPACK_SET_DESTDIR ON)
set(CPACK_INSTALL_PREFIX /usr)
# cpack installs what tools/package.sh built (the program, its resources and these
# files), without building the tests and benchmarks of ALL first.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)
set(CPACK_PACKAGE_CONTACT ${KNOTWORK_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${KNOTWORK_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "trick puzzle game: a little road, one stone, a hidden way past it")
# The extended description under the summary: CPack indents its lines and writes the
# empty one as Debian's " .".
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Knotwork is a casual puzzle game in 26 one-screen levels, in English and
Chinese. A stone lies on the road and the car cannot pass: each level hides
its own way past it. Tap, drag, pinch, tilt or shake, and think sideways.

On the desktop the mouse is the finger, and the keys or a gamepad tilt,
shake and turn the phone.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${KNOTWORK_HOMEPAGE})
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The full Chinese face draws any character the shipped subset lacks (a name the
# player types or the shell sends).
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS fonts-lxgw-wenkai)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_INSTALL_DIRECTORY knotwork)
set(CPACK_OUTPUT_FILE_PREFIX ${CMAKE_BINARY_DIR}/package)
include(CPack)
