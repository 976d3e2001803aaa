# cmake/install_made_files.cmake — run by `cmake --install` (cmake/package.cmake): makes the icon, the
# manual pages and the compressed change log in the build folder and installs them.

function(yami_run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    list(JOIN ARGN " " command)
    message(FATAL_ERROR "install: `${command}` failed (${status})")
  endif()
endfunction()

function(yami_install_file file destination)
  file(INSTALL ${file} DESTINATION ${CMAKE_INSTALL_PREFIX}/${destination}
       FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ
       DIR_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
endfunction()

if(NOT YAMI_PYTHON3 OR NOT YAMI_HELP2MAN)
  message(FATAL_ERROR "install: the icon needs python3 and the manual pages help2man (scripts/install-deps)")
endif()

# The icon theme's usual sizes.
foreach(size 16 22 24 32 48 64 128 256 512)
  set(dir ${YAMI_WORK_DIR}/icons/${size}x${size})
  file(MAKE_DIRECTORY ${dir})
  yami_run(${YAMI_PYTHON3} ${YAMI_SOURCE_DIR}/scripts/make-icon ${size} ${dir}/yamitsubaki.png)
  yami_install_file(${dir}/yamitsubaki.png share/icons/hicolor/${size}x${size}/apps)
endforeach()

# The game in section 6 (games), its tools in section 1. Dated by the release, not by the build.
set(pages "yamitsubaki|6|Japanese visual novel whose story branches on the reader's choices"
          "yamitsubaki-run|1|play the game without a window, driven by a script"
          "yamitsubaki-book|1|import, export and check the game's scenario book")
set(programs ${YAMI_GAME} ${YAMI_RUN} ${YAMI_BOOK})
file(MAKE_DIRECTORY ${YAMI_WORK_DIR}/man)
foreach(page program IN ZIP_LISTS pages programs)
  string(REPLACE "|" ";" page "${page}")
  list(GET page 0 name)
  list(GET page 1 section)
  list(GET page 2 summary)
  set(out ${YAMI_WORK_DIR}/man/${name}.${section})
  # Under the program's own name, so that the page is named after it (desktop/man-help).
  set(helper ${YAMI_WORK_DIR}/help/${name})
  file(MAKE_DIRECTORY ${YAMI_WORK_DIR}/help)
  file(CREATE_LINK ${YAMI_SOURCE_DIR}/desktop/man-help ${helper} SYMBOLIC)
  yami_run(${CMAKE_COMMAND} -E env YAMI_MAN_PROGRAM=${program} ${YAMI_HELP2MAN} --no-info --locale=C.UTF-8
           --section=${section} --version-string=${YAMI_VERSION} --name=${summary} --output=${out} ${helper})
  yami_run(gzip -9nf ${out})
  yami_install_file(${out}.gz share/man/man${section})
endforeach()

file(COPY ${YAMI_WORK_DIR}/changelog DESTINATION ${YAMI_WORK_DIR}/doc)
yami_run(gzip -9nf ${YAMI_WORK_DIR}/doc/changelog)
yami_install_file(${YAMI_WORK_DIR}/doc/changelog.gz share/doc/yamitsubaki)
