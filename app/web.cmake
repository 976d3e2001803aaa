# The browser build's programs: the game as a page (web/ around it; its content and font packed apart,
# loaded by the page before it starts) and the scripted runner under node, reading the real files, for
# comparing dumps with the native one.
set(YAMI_WEB_FONT "" CACHE FILEPATH "The font cut to the content's characters (scripts/web/cut-font)")
if(NOT YAMI_WEB_FONT)
  message(FATAL_ERROR "YAMI_WEB_FONT must name the cut font")
endif()

# The node programs take command lines: the header-only parser, alone in a folder of its own, as the
# compiler's own system headers must not meet the machine's.
find_file(YAMI_CXXOPTS_HEADER cxxopts.hpp PATHS /usr/include NO_CMAKE_FIND_ROOT_PATH REQUIRED)
configure_file(${YAMI_CXXOPTS_HEADER} ${CMAKE_CURRENT_BINARY_DIR}/cxxopts/cxxopts.hpp COPYONLY)
target_include_directories(yami_command_line SYSTEM PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/cxxopts)

# SDL's audio needs two JavaScript library functions emcc leaves out by itself; a file keeps their "$"
# away from the shell.
file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/library_functions.json "[\"$autoResumeAudioContext\", \"$dynCall\"]")

add_executable(yamitsubaki web_main.cpp web_saves_buttons.cpp web_access.cpp web_offline.cpp web_page_state.cpp)
target_link_libraries(yamitsubaki PRIVATE yami_window_game yami_web yami_game)
target_link_options(yamitsubaki PRIVATE
  -sENVIRONMENT=web -sALLOW_MEMORY_GROWTH=1 -sINVOKE_RUN=0 -sEXIT_RUNTIME=0 -sFORCE_FILESYSTEM=1
  -lidbfs.js -sEXPORTED_FUNCTIONS=_main,_malloc,_free
  -sEXPORTED_RUNTIME_METHODS=callMain,FS,addRunDependency,removeRunDependency,lengthBytesUTF8,stringToUTF8,UTF8ToString
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_CURRENT_BINARY_DIR}/library_functions.json)

# yamitsubaki.data and its loader yamitsubaki-data.js: the content, without the book's sources and the
# pictures, sounds and movies (served beside the page, fetched scene by scene), and the cut font.
# Another content folder needs no new link: scripts/web/make-site --content packs it again.
file(GLOB_RECURSE web_content_files CONFIGURE_DEPENDS ${YAMI_CONTENT_DIR}/*)
list(FILTER web_content_files EXCLUDE REGEX "^${YAMI_CONTENT_DIR}/(book|assets)/")
list(FILTER web_content_files EXCLUDE REGEX "^${YAMI_CONTENT_DIR}/book1\\.image$")
set(pack_content ${PROJECT_SOURCE_DIR}/scripts/web/pack-content)
add_custom_command(OUTPUT yamitsubaki.data yamitsubaki-data.js
  COMMAND ${pack_content} ${YAMI_CONTENT_DIR} ${YAMI_WEB_FONT} ${CMAKE_CURRENT_BINARY_DIR}
  DEPENDS ${web_content_files} ${YAMI_WEB_FONT} ${pack_content}
  COMMENT "Packing the content and the font for the page" VERBATIM)
add_custom_target(yamitsubaki-content ALL DEPENDS yamitsubaki.data yamitsubaki-data.js)

add_executable(yamitsubaki-run run_main.cpp)
target_link_libraries(yamitsubaki-run PRIVATE yami_runner yami_app_common yami_command_line yami_saves_job)
target_compile_definitions(yamitsubaki-run PRIVATE YAMI_CONTENT_DIR="${YAMI_CONTENT_DIR}")
target_link_options(yamitsubaki-run PRIVATE -sENVIRONMENT=node -sNODERAWFS=1 -sALLOW_MEMORY_GROWTH=1
  -sEXIT_RUNTIME=1)

# The files each scene can show or play, for scripts/web/make-site: run under node on the real files.
add_executable(yamitsubaki-assets assets_main.cpp)
target_link_libraries(yamitsubaki-assets PRIVATE yami_game yami_command_line)
target_compile_definitions(yamitsubaki-assets PRIVATE YAMI_CONTENT_DIR="${YAMI_CONTENT_DIR}")
target_link_options(yamitsubaki-assets PRIVATE -sENVIRONMENT=node -sNODERAWFS=1 -sALLOW_MEMORY_GROWTH=1
  -sEXIT_RUNTIME=1)
