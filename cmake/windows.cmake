# The Windows build (MinGW-w64): hardening, the program's icon and version
# resource, the files it needs beside it, and the folder the installer and
# the zip are made from (`cmake --install`).

# Every hardening option of the toolchain that costs nothing: the stack
# protector and fortified library calls (both served by libssp, linked in
# statically so that no extra DLL ships), and ASLR with high-entropy
# addresses and DEP, which the linker already defaults to and which are
# stated here so that an older linker cannot drop them.
execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=libssp.a
                OUTPUT_VARIABLE VARNELO_LIBSSP OUTPUT_STRIP_TRAILING_WHITESPACE)
if(NOT IS_ABSOLUTE "${VARNELO_LIBSSP}")
  message(FATAL_ERROR "The compiler has no libssp.a for the stack protector")
endif()
add_compile_options(-fstack-protector-strong)
if(NOT CMAKE_BUILD_TYPE STREQUAL "Debug")
  add_compile_options(-D_FORTIFY_SOURCE=2)
endif()
add_link_options(LINKER:--dynamicbase,--nxcompat,--high-entropy-va)
link_libraries(${VARNELO_LIBSSP})

set(VARNELO_FONT_DIR /usr/share/fonts/truetype/liberation CACHE PATH "Liberation Sans fonts")
set(VARNELO_FONT_LICENCE /usr/share/doc/fonts-liberation/copyright CACHE FILEPATH
    "The licence of the Liberation fonts")
set(VARNELO_QT_TRANSLATION /usr/share/qt6/translations/qtbase_pt_BR.qm CACHE FILEPATH
    "Qt's Portuguese (Brazil) translation")
set(VARNELO_FONTS)
foreach(style Regular Bold Italic BoldItalic)
  list(APPEND VARNELO_FONTS ${VARNELO_FONT_DIR}/LiberationSans-${style}.ttf)
endforeach()
foreach(file ${VARNELO_FONTS} ${VARNELO_FONT_LICENCE} ${VARNELO_QT_TRANSLATION})
  if(NOT EXISTS ${file})
    message(FATAL_ERROR "${file} is missing (scripts/setup.sh --windows installs it)")
  endif()
endforeach()

# The face and Qt's Portuguese texts live beside any executable that opens
# windows, in the build tree as when installed.
function(varnelo_windows_beside target)
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${VARNELO_FONTS} ${VARNELO_QT_TRANSLATION}
            $<TARGET_FILE_DIR:${target}>
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${VARNELO_FONT_LICENCE}
            $<TARGET_FILE_DIR:${target}>/LiberationSans-LICENCE.txt)
endfunction()

# The program: a window program (no console), with the slab icon, its
# version and its manifest in the executable.
function(varnelo_windows_program target)
  set(ico ${CMAKE_CURRENT_BINARY_DIR}/windows/varnelo.ico)
  set(icons ${CMAKE_CURRENT_SOURCE_DIR}/resources/icons)
  find_program(VARNELO_CONVERT convert REQUIRED)
  # The small sizes are drawn from the 48-pixel picture, the large from the
  # 256-pixel one; Explorer and the task bar pick the size they show.
  add_custom_command(OUTPUT ${ico}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/windows
    COMMAND ${VARNELO_CONVERT}
            ( ${icons}/varnelo-48.png -filter Lanczos -resize 16x16 )
            ( ${icons}/varnelo-48.png -filter Lanczos -resize 24x24 )
            ( ${icons}/varnelo-48.png -filter Lanczos -resize 32x32 )
            ${icons}/varnelo-48.png
            ( ${icons}/varnelo-256.png -filter Lanczos -resize 64x64 )
            ( ${icons}/varnelo-256.png -filter Lanczos -resize 128x128 )
            ${icons}/varnelo-256.png ${ico}
    DEPENDS ${icons}/varnelo-48.png ${icons}/varnelo-256.png
    VERBATIM)
  set(VARNELO_ICO ${ico})
  set(VARNELO_MANIFEST ${CMAKE_CURRENT_SOURCE_DIR}/resources/windows/varnelo.manifest)
  string(REPLACE "." "," VARNELO_VERSION_COMMAS "${PROJECT_VERSION}.0")
  configure_file(${CMAKE_CURRENT_SOURCE_DIR}/resources/windows/varnelo.rc.in
                 ${CMAKE_CURRENT_BINARY_DIR}/windows/varnelo.rc @ONLY)
  target_sources(${target} PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/windows/varnelo.rc ${ico})
  set_source_files_properties(${CMAKE_CURRENT_BINARY_DIR}/windows/varnelo.rc PROPERTIES
                              OBJECT_DEPENDS "${ico};${VARNELO_MANIFEST}")
  set_target_properties(${target} PROPERTIES WIN32_EXECUTABLE ON)
  varnelo_windows_beside(${target})
endfunction()

# The installed folder: the program and everything it loads, flat, so that
# it runs from wherever it is unpacked.
function(varnelo_windows_install target)
  install(TARGETS ${target} RUNTIME DESTINATION .)
  install(FILES resources/cad.htm ${VARNELO_FONTS} ${VARNELO_QT_TRANSLATION} DESTINATION .)
  install(FILES ${VARNELO_FONT_LICENCE} DESTINATION . RENAME LiberationSans-LICENCE.txt)
  install(FILES $<TARGET_FILE:Qt6::Core> $<TARGET_FILE:Qt6::Gui> $<TARGET_FILE:Qt6::Widgets>
          DESTINATION .)
  # Qt looks for its plugins in the program's folder too.
  install(FILES $<TARGET_FILE:Qt6::QWindowsIntegrationPlugin> DESTINATION platforms)
  # The compiler's run-time libraries, which Qt's DLLs link to.
  foreach(runtime libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll)
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${runtime}
                    OUTPUT_VARIABLE path OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(NOT IS_ABSOLUTE "${path}")
      message(FATAL_ERROR "The compiler has no ${runtime}")
    endif()
    file(REAL_PATH ${path} path)
    install(FILES ${path} DESTINATION .)
  endforeach()
endfunction()
