# Cross build for the browser (and for node, for the unit tests) with Debian's emscripten,
# against the libraries scripts/web/deps.sh put in build-web/prefix.
include(/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake)

get_filename_component(BRIMHOLD_WEB_PREFIX "${CMAKE_CURRENT_LIST_DIR}/../../build-web/prefix" ABSOLUTE)
list(APPEND CMAKE_FIND_ROOT_PATH "${BRIMHOLD_WEB_PREFIX}")
set(ENV{PKG_CONFIG_LIBDIR} "${BRIMHOLD_WEB_PREFIX}/lib/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")
set(ENV{PKG_CONFIG_SYSROOT_DIR} "")
# emcmake's default emulator passes a threads flag node 20 rejects.
set(CMAKE_CROSSCOMPILING_EMULATOR "${CMAKE_CURRENT_LIST_DIR}/node-emu" CACHE FILEPATH "" FORCE)

# The route finder's heap reports misuse by throwing; C++ exceptions are on everywhere.
set(CMAKE_C_FLAGS_INIT "-fexceptions")
set(CMAKE_CXX_FLAGS_INIT "-fexceptions")
set(CMAKE_EXE_LINKER_FLAGS_INIT "-fexceptions -sALLOW_MEMORY_GROWTH=1")
