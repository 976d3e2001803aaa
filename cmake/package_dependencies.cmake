# cmake/package_dependencies.cmake — read by cpack as it makes the package (cmake/package.cmake).
# dpkg-shlibdeps finds the libraries the programs are linked with; the game opens FFmpeg's itself on its
# first movie, so those are added here, by the names platform/sdl/ffmpeg_sonames.h gives the loader,
# each as the package that holds it with the version its shlibs file asks for. The font is a package of
# its own as well.

file(READ ${CPACK_YAMI_FFMPEG_SONAMES} header)
string(REGEX MATCHALL "\"lib[A-Za-z0-9_+-]+\\.so\\.[0-9]+\"" sonames "${header}")
if(NOT sonames)
  message(FATAL_ERROR "package: no library names in ${CPACK_YAMI_FFMPEG_SONAMES}")
endif()

set(depends)
foreach(soname IN LISTS sonames)
  string(REPLACE "\"" "" soname ${soname})
  string(REGEX REPLACE "^(.+)\\.so\\.([0-9]+)$" "\\1 \\2" shlibs_key ${soname})
  execute_process(COMMAND dpkg-query -S "*/${soname}" OUTPUT_VARIABLE owners RESULT_VARIABLE status
                  ERROR_QUIET)
  if(NOT status EQUAL 0 OR NOT owners MATCHES "^([^:, ]+)")
    message(FATAL_ERROR "package: no installed package holds ${soname} (scripts/install-deps)")
  endif()
  set(package ${CMAKE_MATCH_1})
  execute_process(COMMAND dpkg-query --control-show ${package} shlibs OUTPUT_VARIABLE shlibs ERROR_QUIET)
  if(shlibs MATCHES "(^|\n)${shlibs_key} ([^\n]+)")
    list(APPEND depends "${CMAKE_MATCH_2}")
  else()
    list(APPEND depends ${package})
  endif()
endforeach()
list(APPEND depends ${CPACK_YAMI_FONT_PACKAGE})
list(JOIN depends ", " CPACK_DEBIAN_PACKAGE_DEPENDS)
message(STATUS "package: run-time dependencies besides the linked libraries: ${CPACK_DEBIAN_PACKAGE_DEPENDS}")
