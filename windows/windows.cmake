# The Windows build (cross-built by tools/windows.sh): the stand-ins for the POSIX calls the core
# makes, the platform files that differ, the programs as Windows programs, and the core tests.
# Included from the top CMakeLists.txt after velmor_common is declared.

# Headers named as POSIX's come first, so that the core includes them unchanged.
target_include_directories(velmor_common BEFORE PUBLIC ${CMAKE_SOURCE_DIR}/windows/posix)
target_sources(velmor_common PRIVATE ${CMAKE_SOURCE_DIR}/windows/posix_calls.cpp
               ${CMAKE_SOURCE_DIR}/windows/system_path.cpp)
set_source_files_properties(${CMAKE_SOURCE_DIR}/common/system_path.cpp PROPERTIES
                            HEADER_FILE_ONLY ON)
# Every file opens in binary mode, as on POSIX systems: no line ends are translated.
execute_process(COMMAND ${CMAKE_C_COMPILER} -print-file-name=binmode.o
                OUTPUT_VARIABLE VELMOR_BINMODE_OBJECT OUTPUT_STRIP_TRAILING_WHITESPACE)
target_link_libraries(velmor_common PUBLIC ${VELMOR_BINMODE_OBJECT})
# localtime_r and the 64-bit offsets of files, which mingw's C library gives when asked.
target_compile_definitions(velmor_common PUBLIC _POSIX_THREAD_SAFE_FUNCTIONS _FILE_OFFSET_BITS=64
                           __USE_MINGW_ANSI_STDIO=1)
# libarchive is the cache's static library: its header declares no DLL imports then, and its
# gzip filter needs the mingw zlib after it.
find_package(LibArchive REQUIRED)
set_property(TARGET LibArchive::LibArchive APPEND PROPERTY INTERFACE_COMPILE_DEFINITIONS
             LIBARCHIVE_STATIC)
set_property(TARGET LibArchive::LibArchive APPEND PROPERTY INTERFACE_LINK_LIBRARIES ${ZLIB_LIBRARY})

# The core links the archive library rather than opening it at the first pack.
function(VelmorWindowsArchive)
  target_link_libraries(velmor_core PUBLIC LibArchive::LibArchive)
  set_source_files_properties(${CMAKE_SOURCE_DIR}/editor/resources/archive_binding.cpp PROPERTIES
                              HEADER_FILE_ONLY ON)
  target_sources(velmor_core PRIVATE ${CMAKE_SOURCE_DIR}/windows/archive_binding.cpp)
endfunction()

# The platform layer less what only an X server has.
function(VelmorWindowsPlatform list_var)
  set(files ${${list_var}})
  list(FILTER files EXCLUDE REGEX "/x11_hints\\.cpp$")
  list(APPEND files ${CMAKE_SOURCE_DIR}/windows/window_hints.cpp)
  set(${list_var} ${files} PARENT_SCOPE)
endfunction()

# The windowed programs start without a console; every program carries the manifest; the core
# tests as one program, run under Wine by tools/windows.sh.
function(VelmorWindowsTests)
  set_target_properties(velmor_editor velmor_updater PROPERTIES WIN32_EXECUTABLE ON)
  # The icon: the about art's walking hero in the sizes Windows shows, in one .ico (ImageMagick).
  set(icon_dir ${CMAKE_BINARY_DIR}/windows-icon)
  set(icon_sizes 16 32 48 64 256)
  set(icon_pngs)
  foreach(size ${icon_sizes})
    list(APPEND icon_pngs ${icon_dir}/${size}/velmor.png)
  endforeach()
  add_custom_command(OUTPUT ${icon_dir}/velmor.ico
    COMMAND velmor_about_art --icons ${icon_dir} ${icon_sizes}
    COMMAND convert ${icon_pngs} ${icon_dir}/velmor.ico
    DEPENDS velmor_about_art COMMENT "Drawing the programs' icon")
  set(rc_flags "-I${icon_dir}")
  foreach(program velmor_editor velmor_updater velmor)
    target_sources(${program} PRIVATE ${CMAKE_SOURCE_DIR}/windows/program.rc)
  endforeach()
  set_source_files_properties(${CMAKE_SOURCE_DIR}/windows/program.rc PROPERTIES
    OBJECT_DEPENDS ${icon_dir}/velmor.ico COMPILE_FLAGS "${rc_flags}")
  find_package(GTest REQUIRED)
  file(GLOB test_src CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/*_test.cpp)
  list(FILTER test_src EXCLUDE REGEX "/(gui|cli|e2e)_[^/]*$")
  file(GLOB support_src CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/support/*.cpp)
  list(FILTER support_src EXCLUDE REGEX "/x11_[^/]*$")
  add_library(velmor_test_support STATIC ${support_src} ${CMAKE_SOURCE_DIR}/windows/posix_test_calls.cpp)
  target_link_libraries(velmor_test_support PUBLIC velmor_core velmor_updater_core GTest::gtest
                        ${FREEIMAGE_LIBRARY} psapi)
  target_compile_definitions(velmor_test_support PUBLIC
    VELMOR_SOURCE_DIR="${CMAKE_SOURCE_DIR}" VELMOR_PROGRAM_DIR="${PROGRAM_DIR}"
    VELMOR_BINARY_DIR="${CMAKE_BINARY_DIR}" VELMOR_SCRIPTED_UPDATER="")
  add_executable(core_tests ${test_src} ${CMAKE_SOURCE_DIR}/windows/program.rc)
  target_link_libraries(core_tests PRIVATE velmor_test_support GTest::gtest_main)
endfunction()
