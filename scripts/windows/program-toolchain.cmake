# The program's cross build: the toolchain Qt for Windows was built with
# (mingw-toolchain.cmake, part of the cached Qt's key, so left as it is), and
# the folders given in CMAKE_PREFIX_PATH (the cached Qt) searched as they
# stand rather than inside the MinGW system folder.
include(${CMAKE_CURRENT_LIST_DIR}/mingw-toolchain.cmake)
list(APPEND CMAKE_FIND_ROOT_PATH ${CMAKE_PREFIX_PATH})
