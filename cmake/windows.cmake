# The Windows build (toolchain cmake/mingw-w64.cmake): native console
# programs on the Windows backend of the console layer, all five .exe files
# side by side in the build folder, the tests under wine.
set(ROSTER_PLATFORM windows)
# windres, for the version resource of each .exe (windows-programs.cmake).
enable_language(RC)
# mingw-w64's own C99 printf and scanf, not msvcrt's: every conversion gives
# the bytes it gives on Linux. Windows 7 and later.
target_compile_definitions(roster_flags INTERFACE
  __USE_MINGW_ANSI_STDIO=1 _WIN32_WINNT=0x0601 WIN32_LEAN_AND_MEAN NOMINMAX)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR})
if(ROSTER_TESTS)
  include(${CMAKE_CURRENT_LIST_DIR}/windows-googletest.cmake)
endif()
