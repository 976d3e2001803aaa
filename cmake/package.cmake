# cmake/package.cmake — what `cmake --install` puts where, and the Debian package CPack makes of it
# (scripts/package). The programs find the content at PREFIX/share/yamitsubaki from where they are
# (game/store_location.h), so the installed game runs from any folder; --content still overrides.

set(YAMI_MAINTAINER "ヤミツバキ developers <developers@yamitsubaki.invalid>")
set(YAMI_RELEASE_DATE 2026-12-23)

# Folders made by the install are 0755 whatever the umask; files get install's own 0644 and 0755.
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

install(TARGETS yamitsubaki yamitsubaki-run yamitsubaki-book RUNTIME DESTINATION bin)

# The content, less the story's spreadsheet exports (the game reads book1.json, built from them).
file(GLOB content_entries CONFIGURE_DEPENDS RELATIVE ${YAMI_CONTENT_DIR} ${YAMI_CONTENT_DIR}/*)
foreach(entry IN LISTS content_entries)
  if(entry STREQUAL "book" OR entry STREQUAL "book1.image")
    continue()
  elseif(IS_DIRECTORY ${YAMI_CONTENT_DIR}/${entry})
    install(DIRECTORY ${YAMI_CONTENT_DIR}/${entry} DESTINATION share/yamitsubaki)
  else()
    install(FILES ${YAMI_CONTENT_DIR}/${entry} DESTINATION share/yamitsubaki)
  endif()
endforeach()
# The book's image, which the build makes beside book1.json: the installed game starts without parsing
# the JSON.
install(FILES ${YAMI_BOOK_IMAGE} DESTINATION share/yamitsubaki)

set(desktop_dir ${PROJECT_SOURCE_DIR}/desktop)
configure_file(${desktop_dir}/yamitsubaki.metainfo.xml ${CMAKE_BINARY_DIR}/desktop/yamitsubaki.metainfo.xml @ONLY)
execute_process(COMMAND date -u -R -d ${YAMI_RELEASE_DATE} OUTPUT_VARIABLE YAMI_RELEASE_DATE_RFC
                OUTPUT_STRIP_TRAILING_WHITESPACE)
configure_file(${desktop_dir}/changelog.in ${CMAKE_BINARY_DIR}/desktop/changelog @ONLY)
install(FILES ${desktop_dir}/yamitsubaki.desktop DESTINATION share/applications)
install(FILES ${CMAKE_BINARY_DIR}/desktop/yamitsubaki.metainfo.xml DESTINATION share/metainfo)
install(FILES ${desktop_dir}/copyright DESTINATION share/doc/yamitsubaki)

# Made while installing, from the built programs and scripts/make-icon: the icon in the theme's sizes,
# a manual page per program from its --help, and the compressed change log.
find_program(YAMI_HELP2MAN help2man)
find_program(YAMI_PYTHON3 python3)
install(CODE "
  set(YAMI_SOURCE_DIR \"${PROJECT_SOURCE_DIR}\")
  set(YAMI_WORK_DIR \"${CMAKE_BINARY_DIR}/desktop\")
  set(YAMI_VERSION \"${PROJECT_VERSION}\")
  set(YAMI_HELP2MAN \"${YAMI_HELP2MAN}\")
  set(YAMI_PYTHON3 \"${YAMI_PYTHON3}\")
  set(YAMI_GAME \"$<TARGET_FILE:yamitsubaki>\")
  set(YAMI_RUN \"$<TARGET_FILE:yamitsubaki-run>\")
  set(YAMI_BOOK \"$<TARGET_FILE:yamitsubaki-book>\")
")
install(SCRIPT ${CMAKE_CURRENT_LIST_DIR}/install_made_files.cmake)

# The Debian package: its run-time libraries from dpkg-shlibdeps, plus those the game opens itself and
# the font (cmake/package_dependencies.cmake, read by cpack).
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME yamitsubaki)
set(CPACK_PACKAGE_VENDOR "ヤミツバキ developers")
set(CPACK_PACKAGE_CONTACT ${YAMI_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Japanese visual novel whose story branches on the reader's choices")
# Lines under 80 characters, as dpkg shows them.
set(CPACK_PACKAGE_DESCRIPTION
    "ヤミツバキ (Yamitsubaki) is a branching visual novel in Japanese. Its pages
are written out letter by letter over pictures, music and voices, and the
reader's choices lead to one of several routes. Progress is kept between
sessions.

The package also holds yamitsubaki-run, the same game without a window
driven by a script, and yamitsubaki-book, the authors' tool that imports,
exports and checks the scenario book.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/package)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# Not "games": that section is for programs in /usr/games, and these are in /usr/bin.
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Self-voicing speaks through it where it is installed; the game runs without it.
set(CPACK_DEBIAN_PACKAGE_SUGGESTS speech-dispatcher)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_LIST_DIR}/package_dependencies.cmake)
set(CPACK_YAMI_FFMPEG_SONAMES ${PROJECT_SOURCE_DIR}/src/platform/sdl/ffmpeg_sonames.h)
set(CPACK_YAMI_FONT_PACKAGE fonts-ipaexfont-gothic)
include(CPack)
