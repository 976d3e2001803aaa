# Toolchain of the web build: Emscripten, with the libraries of scripts/web/build-deps (YAMI_WEB_DEPS,
# the folder it printed) as the only place to find packages in.
include(/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake)

# Checks made while configuring (try_compile) read this file again and need the folder too.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES YAMI_WEB_DEPS)
if(NOT YAMI_WEB_DEPS)
  message(FATAL_ERROR "YAMI_WEB_DEPS must name the folder scripts/web/build-deps printed")
endif()
list(APPEND CMAKE_FIND_ROOT_PATH "${YAMI_WEB_DEPS}")
set(ENV{PKG_CONFIG_LIBDIR} "${YAMI_WEB_DEPS}/lib/pkgconfig:${YAMI_WEB_DEPS}/share/pkgconfig")
set(ENV{PKG_CONFIG_SYSROOT_DIR} "")
set(ICU_ROOT "${YAMI_WEB_DEPS}")
# Emscripten's sysroot carries a package of the same name for its own SDL port: use ours.
set(SDL2_DIR "${YAMI_WEB_DEPS}/lib/cmake/SDL2" CACHE PATH "" FORCE)
