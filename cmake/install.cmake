# The installed layout (cmake --install) and the Debian package (cpack -G DEB):
#
#   bin/ardessa
#   share/ardessa/assets/...                  the forged art, sounds, music, fonts
#   share/applications/<id>.desktop           the menu entry
#   share/metainfo/<id>.metainfo.xml          the AppStream description
#   share/icons/hicolor/<n>x<n>/apps/<id>.png
#   share/man/man6/ardessa.6.gz
#   share/doc/ardessa/                        LICENSE, copyright, changelog.gz
#
# The game finds its assets from its own place (../share/ardessa/assets), so
# any prefix works.
#
# The Debian package differs in two ways, as Debian's policy asks: the game
# is /usr/games/ardessa, and the fonts are links to those of fonts-dejavu-core,
# which it depends on. These parts are the install component "debian", left
# out of a plain cmake --install; the package is made of everything else but
# the component "desktop" (bin/ardessa and the copied fonts).

# The app's reverse-DNS id, shared by the desktop entry, the metainfo and the
# icon; the same as the Android store's.
set(ARDESSA_APP_ID com.ardessa.keno)
set(ARDESSA_RELEASE_DATE 2026-12-23)  # of the release PROJECT_VERSION
set(ARDESSA_SCREENSHOT_BASE_URL "https://ardessa.example/releases/v${PROJECT_VERSION}/screenshots"
    CACHE STRING "Where the files of docs/screenshots/ of this release are served: <base>/<file>.png")
set(ARDESSA_PACKAGE_MAINTAINER "Ardessa Games <packages@ardessa.example>"
    CACHE STRING "Maintainer of the Debian package: Name <address>")

set(ARDESSA_PACKAGING_DIR ${CMAKE_BINARY_DIR}/packaging)
configure_file(packaging/${ARDESSA_APP_ID}.metainfo.xml.in
               ${ARDESSA_PACKAGING_DIR}/${ARDESSA_APP_ID}.metainfo.xml @ONLY)

# Debian wants the manual page and the changelog compressed, and reproducibly
# (-n: no name or time stamp in the archive).
find_program(GZIP gzip REQUIRED)
foreach(doc ardessa.6 changelog)
  add_custom_command(
    OUTPUT ${ARDESSA_PACKAGING_DIR}/${doc}.gz
    COMMAND ${GZIP} -9n -c ${PROJECT_SOURCE_DIR}/packaging/${doc} > ${ARDESSA_PACKAGING_DIR}/${doc}.gz
    DEPENDS ${PROJECT_SOURCE_DIR}/packaging/${doc}
    COMMENT "Compressing ${doc}")
  list(APPEND ARDESSA_PACKAGING_FILES ${ARDESSA_PACKAGING_DIR}/${doc}.gz)
endforeach()
add_custom_target(packaging_files ALL DEPENDS ${ARDESSA_PACKAGING_FILES})

install(TARGETS ardessa RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT desktop)
install(TARGETS ardessa RUNTIME DESTINATION games COMPONENT debian EXCLUDE_FROM_ALL)

# Exactly the files the forge makes, nothing left over from an older build.
foreach(file ${ARDESSA_FORGE_FILES})
  get_filename_component(dir ${file} DIRECTORY)
  set(to ${CMAKE_INSTALL_DATADIR}/ardessa/assets/${dir})
  if(file MATCHES "^fonts/")
    install(FILES ${ARDESSA_ASSETS_DIR}/${file} DESTINATION ${to} COMPONENT desktop)
    get_filename_component(name ${file} NAME)
    install(CODE "file(MAKE_DIRECTORY \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${to}\")
      file(CREATE_LINK ../../../fonts/truetype/dejavu/${name} \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${to}/${name}\" SYMBOLIC)"
      COMPONENT debian EXCLUDE_FROM_ALL)
    continue()
  endif()
  install(FILES ${ARDESSA_ASSETS_DIR}/${file} DESTINATION ${to})
  if(file MATCHES "^icons/ardessa-([0-9]+)\\.png$")
    install(FILES ${ARDESSA_ASSETS_DIR}/${file}
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${CMAKE_MATCH_1}x${CMAKE_MATCH_1}/apps
            RENAME ${ARDESSA_APP_ID}.png)
  endif()
endforeach()
# The fonts' licence asks to travel with every copy of them.
install(FILES packaging/fonts-LICENSE DESTINATION ${CMAKE_INSTALL_DATADIR}/ardessa/assets/fonts RENAME LICENSE)

install(FILES packaging/${ARDESSA_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${ARDESSA_PACKAGING_DIR}/${ARDESSA_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${ARDESSA_PACKAGING_DIR}/ardessa.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES LICENSE packaging/copyright ${ARDESSA_PACKAGING_DIR}/changelog.gz DESTINATION ${CMAKE_INSTALL_DOCDIR})

# cpack -G DEB
set(CPACK_PACKAGE_NAME ardessa)
set(CPACK_PACKAGE_VENDOR "Ardessa Games")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "video keno for play money")
set(CPACK_PACKAGE_DESCRIPTION [=[
Set a bet of one to ten credits, mark two to ten of the numbers 1 to 80
and watch twenty balls drawn into the tube: every marked number that is
drawn lights up, and the bet is paid by the paytable for that many marks
and hits. Played for play money only; money, preferences and the
player's record are saved the moment they change.]=])
set(CPACK_PACKAGE_CONTACT "${ARDESSA_PACKAGE_MAINTAINER}")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_STRIP_FILES ON)
set(CPACK_GENERATOR DEB)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${ARDESSA_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS fonts-dejavu-core)
# The window speaks through it when asked (its library is loaded at run time).
set(CPACK_DEBIAN_PACKAGE_SUGGESTS speech-dispatcher)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_GROUPING ALL_COMPONENTS_IN_ONE)
set(CPACK_COMPONENTS_ALL ${CMAKE_INSTALL_DEFAULT_COMPONENT_NAME} debian)
include(CPack)
