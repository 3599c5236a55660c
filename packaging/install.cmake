# SPDX-License-Identifier: GPL-2.0-or-later
# Install rules and the Debian package (CPack). Included from the top CMakeLists.txt.
#   cmake --install build --prefix /usr            # bin/, share/astralux/, desktop entry, icons, metainfo, man page
#   scripts/package.sh                             # the .deb

set(ASTRALUX_PACKAGING_DIR ${CMAKE_SOURCE_DIR}/packaging)
set(ASTRALUX_APP_ID org.astralux.Astralux)

install(TARGETS astralux RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The shipped data, beside the program as <bin>/../share/astralux; its README goes with the docs.
install(DIRECTORY ${CMAKE_SOURCE_DIR}/data/ DESTINATION ${CMAKE_INSTALL_DATADIR}/astralux
        PATTERN "*.md" EXCLUDE PATTERN "*.csv" EXCLUDE PATTERN ".*" EXCLUDE)
install(FILES ${ASTRALUX_PACKAGING_DIR}/${ASTRALUX_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${ASTRALUX_PACKAGING_DIR}/${ASTRALUX_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${ASTRALUX_PACKAGING_DIR}/icons/astralux.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
foreach(size 16 24 32 48 64 128 256)
  install(FILES ${ASTRALUX_PACKAGING_DIR}/icons/astralux-${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME astralux.png)
endforeach()

# The manual page, compressed as Debian keeps them.
set(ASTRALUX_MAN_GZ ${CMAKE_BINARY_DIR}/astralux.1.gz)
add_custom_command(OUTPUT ${ASTRALUX_MAN_GZ}
  COMMAND gzip -9 -n -c ${ASTRALUX_PACKAGING_DIR}/astralux.1 > ${ASTRALUX_MAN_GZ}
  DEPENDS ${ASTRALUX_PACKAGING_DIR}/astralux.1 VERBATIM)
add_custom_target(astralux_man_page ALL DEPENDS ${ASTRALUX_MAN_GZ})
install(FILES ${ASTRALUX_MAN_GZ} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

# The documents keep the source tree's layout, so that the README's links (docs/, data/README.md) and
# its screenshots work in the installed copy too.
install(FILES ${ASTRALUX_PACKAGING_DIR}/copyright ${CMAKE_SOURCE_DIR}/README.md
        DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(DIRECTORY ${CMAKE_SOURCE_DIR}/docs/ DESTINATION ${CMAKE_INSTALL_DOCDIR}/docs PATTERN ".*" EXCLUDE)
install(FILES ${CMAKE_SOURCE_DIR}/data/README.md DESTINATION ${CMAKE_INSTALL_DOCDIR}/data)

# The Debian package: installed under /usr whatever the build's own prefix is.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME astralux)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The ASTRALUX developers")
set(CPACK_PACKAGE_CONTACT "The ASTRALUX developers <astralux@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "astronomy suite of 1985-86: Halley's comet, the planets and the night sky")
set(CPACK_PACKAGE_DESCRIPTION
    "Cooperating astronomy programs of a 1985-86 PC with a colour graphics adapter, rebuilt on an\nemulated PC: an orbit simulation of the planets and Halley's comet, the night sky from your own\nplace and time, and a picture viewer; in a window or headless from key scripts.")
set(CPACK_RESOURCE_FILE_LICENSE ${CMAKE_SOURCE_DIR}/COPYING)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "cups-client")
# The zone table gives a new suite folder the place of the computer's time zone.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "tzdata")
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/package)
include(CPack)

if(ASTRALUX_TESTS)
  enable_testing()
  add_test(NAME package_install COMMAND ${CMAKE_SOURCE_DIR}/tests/packaging/install_test.sh
           ${CMAKE_BINARY_DIR} ${CMAKE_SOURCE_DIR})
  set_tests_properties(package_install PROPERTIES TIMEOUT 240)
endif()
