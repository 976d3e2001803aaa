# The catalogues of the program's own texts (po/README.md): the template made from the sources and the
# scene files, each po/LANG.po merged with it and compiled, and the compiled catalogues carried into
# yami_platform as data (po/embed-catalogues), so that the window and the web page read them alike.
# Included by src/CMakeLists.txt, beside the library the data goes into.
find_program(YAMI_XGETTEXT xgettext REQUIRED)
find_program(YAMI_MSGCAT msgcat REQUIRED)
find_program(YAMI_MSGMERGE msgmerge REQUIRED)
find_program(YAMI_MSGFMT msgfmt REQUIRED)
find_program(YAMI_PYTHON python3 REQUIRED)

set(yami_po ${CMAKE_SOURCE_DIR}/po)
set(yami_po_out ${CMAKE_BINARY_DIR}/po)
file(MAKE_DIRECTORY ${yami_po_out})

# The game's texts are written in Japanese; the book tool's, in English, are a domain of their own.
file(GLOB_RECURSE yami_text_sources RELATIVE ${CMAKE_SOURCE_DIR} CONFIGURE_DEPENDS
     ${CMAKE_SOURCE_DIR}/src/*.cpp ${CMAKE_SOURCE_DIR}/src/*.h ${CMAKE_SOURCE_DIR}/app/*.cpp
     ${CMAKE_SOURCE_DIR}/app/*.h)
set(yami_book_text_sources ${yami_text_sources})
list(FILTER yami_book_text_sources INCLUDE REGEX "^(src/book/|app/book_)")
list(FILTER yami_text_sources EXCLUDE REGEX "^(src/book/|app/book_)")
list(JOIN yami_text_sources "\n" yami_list)
file(WRITE ${yami_po_out}/game-sources.txt "${yami_list}\n")
list(JOIN yami_book_text_sources "\n" yami_list)
file(WRITE ${yami_po_out}/book-sources.txt "${yami_list}\n")
file(GLOB_RECURSE yami_scene_files CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/content/scenes/*.json)
list(TRANSFORM yami_text_sources PREPEND ${CMAKE_SOURCE_DIR}/ OUTPUT_VARIABLE yami_text_paths)
list(TRANSFORM yami_book_text_sources PREPEND ${CMAKE_SOURCE_DIR}/ OUTPUT_VARIABLE yami_book_text_paths)

set(yami_xgettext ${YAMI_XGETTEXT} --from-code=UTF-8 --language=C++ --keyword= --keyword=N_ --sort-by-file
    --package-name=yamitsubaki --no-wrap --add-location=file)
add_custom_command(
  OUTPUT ${yami_po_out}/yamitsubaki.pot
  COMMAND ${yami_xgettext} --files-from=${yami_po_out}/game-sources.txt -o ${yami_po_out}/code.pot
  COMMAND ${YAMI_PYTHON} ${yami_po}/scene-texts ${CMAKE_SOURCE_DIR}/content ${yami_po_out}/scenes.pot
          ${CMAKE_SOURCE_DIR}
  COMMAND ${YAMI_MSGCAT} --no-wrap -o ${yami_po_out}/yamitsubaki.pot ${yami_po_out}/code.pot
          ${yami_po_out}/scenes.pot
  DEPENDS ${yami_text_paths} ${yami_scene_files} ${yami_po}/scene-texts
  WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}
  COMMENT "Making the template of the program's texts"
  VERBATIM)
add_custom_command(
  OUTPUT ${yami_po_out}/yamitsubaki-book.pot
  COMMAND ${yami_xgettext} --files-from=${yami_po_out}/book-sources.txt -o ${yami_po_out}/yamitsubaki-book.pot
  DEPENDS ${yami_book_text_paths}
  WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}
  COMMENT "Making the template of the book tool's messages"
  VERBATIM)
add_custom_target(yami_book_pot ALL DEPENDS ${yami_po_out}/yamitsubaki-book.pot)

# Merged with the template first, so that an entry the sources no longer have is left out, and one whose
# text changed is fuzzy: msgfmt leaves it out and the catalogue test names it as missing.
set(yami_mo_arguments)
set(yami_mo_files)
foreach(language en)
  add_custom_command(
    OUTPUT ${yami_po_out}/${language}.mo
    COMMAND ${YAMI_MSGMERGE} --quiet --no-wrap -o ${yami_po_out}/${language}.merged.po ${yami_po}/${language}.po
            ${yami_po_out}/yamitsubaki.pot
    COMMAND ${YAMI_MSGFMT} --check -o ${yami_po_out}/${language}.mo ${yami_po_out}/${language}.merged.po
    DEPENDS ${yami_po}/${language}.po ${yami_po_out}/yamitsubaki.pot
    COMMENT "Compiling po/${language}.po"
    VERBATIM)
  list(APPEND yami_mo_arguments ${language}=${yami_po_out}/${language}.mo)
  list(APPEND yami_mo_files ${yami_po_out}/${language}.mo)
endforeach()
add_custom_command(
  OUTPUT ${yami_po_out}/shipped_catalogues.cpp
  COMMAND ${YAMI_PYTHON} ${yami_po}/embed-catalogues ${yami_po_out}/yamitsubaki.pot
          ${yami_po_out}/shipped_catalogues.cpp ${yami_mo_arguments}
  DEPENDS ${yami_mo_files} ${yami_po_out}/yamitsubaki.pot ${yami_po}/embed-catalogues
  VERBATIM)
target_sources(yami_platform PRIVATE ${yami_po_out}/shipped_catalogues.cpp)

# For a translator: po/LANG.po brought up to the sources' texts (new entries empty, changed ones fuzzy).
add_custom_target(
  po-update
  COMMAND ${YAMI_MSGMERGE} --quiet --update --backup=none --no-wrap ${yami_po}/en.po ${yami_po_out}/yamitsubaki.pot
  DEPENDS ${yami_po_out}/yamitsubaki.pot
  COMMENT "Bringing po/en.po up to the sources"
  VERBATIM)
