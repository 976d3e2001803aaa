# The browser build's programs: the game as a page (web/shell/ around it, content and font preloaded)
# and the scripted runner under node, reading the real files, for comparing dumps with the native one.
set(YAMI_WEB_FONT "" CACHE FILEPATH "The font cut to the content's characters (scripts/web/cut-font)")
if(NOT YAMI_WEB_FONT)
  message(FATAL_ERROR "YAMI_WEB_FONT must name the cut font")
endif()

# SDL's audio needs two JavaScript library functions emcc leaves out by itself; a file keeps their "$"
# away from the shell.
file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/library_functions.json "[\"$autoResumeAudioContext\", \"$dynCall\"]")

add_executable(yamitsubaki web_main.cpp)
target_link_libraries(yamitsubaki PRIVATE yami_web yami_game yami_app_common)
target_link_options(yamitsubaki PRIVATE
  -sENVIRONMENT=web -sALLOW_MEMORY_GROWTH=1 -sINVOKE_RUN=0 -sEXIT_RUNTIME=0 -sFORCE_FILESYSTEM=1
  -lidbfs.js -sEXPORTED_FUNCTIONS=_main,_malloc,_free
  -sEXPORTED_RUNTIME_METHODS=callMain,FS,addRunDependency,removeRunDependency,lengthBytesUTF8,stringToUTF8
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_CURRENT_BINARY_DIR}/library_functions.json
  "SHELL:--preload-file ${YAMI_CONTENT_DIR}@/content"
  "SHELL:--preload-file ${YAMI_WEB_FONT}@/fonts/yamitsubaki.ttf"
  "SHELL:--exclude-file ${YAMI_CONTENT_DIR}/book")
set_target_properties(yamitsubaki PROPERTIES LINK_DEPENDS "${YAMI_WEB_FONT}")

add_executable(yamitsubaki-run run_main.cpp)
target_link_libraries(yamitsubaki-run PRIVATE yami_runner yami_app_common)
target_compile_definitions(yamitsubaki-run PRIVATE YAMI_CONTENT_DIR="${YAMI_CONTENT_DIR}")
target_link_options(yamitsubaki-run PRIVATE -sENVIRONMENT=node -sNODERAWFS=1 -sALLOW_MEMORY_GROWTH=1
  -sEXIT_RUNTIME=1)
