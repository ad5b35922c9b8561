# The Windows build's tests: GoogleTest compiled from Debian's source package
# (googletest) with the cross compiler, and every test run under wine in a
# prefix of the build's own, so that no home folder is touched and a fresh
# machine needs nothing set up. tests/windows-run keeps one wine server
# running for the whole run; without it each start takes a few seconds.
set(ROSTER_GOOGLETEST_SOURCE /usr/src/googletest CACHE PATH "GoogleTest sources to cross-build")
if(NOT ROSTER_WINE)
  message(STATUS "wine not found: the Windows tests are not built")
  return()
endif()
if(NOT EXISTS ${ROSTER_GOOGLETEST_SOURCE}/CMakeLists.txt)
  message(STATUS "No GoogleTest sources in ${ROSTER_GOOGLETEST_SOURCE}: the Windows tests are not built")
  return()
endif()

set(ROSTER_WINEPREFIX ${PROJECT_BINARY_DIR}/wine)
# Mono and Gecko are never installed (no prompt, no download); the menu
# builder is left out, as there is no desktop.
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_COMMAND} -E env
  WINEPREFIX=${ROSTER_WINEPREFIX} WINEDEBUG=-all
  "WINEDLLOVERRIDES=mscoree,mshtml,winemenubuilder.exe=d" ${ROSTER_WINE})

set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
add_subdirectory(${ROSTER_GOOGLETEST_SOURCE} ${PROJECT_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)
# Compiled as the tests that use it (the C99 printf, the same Windows
# version), without whole-program optimisation, under which mingw-w64 warns
# about it; its sources are not ours to keep free of warnings.
foreach(target gtest gtest_main)
  target_link_libraries(${target} PRIVATE roster_flags)
  target_compile_options(${target} PRIVATE -w)
endforeach()
