# What the Windows build adds to the programs once they are defined: the
# version resource of each .exe, and roster_full.exe's profile made readable
# by gprof (x86_64-w64-mingw32-gprof roster_full.exe gmon.out gives the call
# counts and callers of the Linux build).

# gmon.out: the runtime leaves 4 bytes of each arc's 8-byte count as the
# stack held them; its end of profiling is wrapped to make them zero.
target_sources(roster_full PRIVATE ${PROJECT_SOURCE_DIR}/console/platform/windows/profile/profile_exit.cpp)
target_link_options(roster_full PRIVATE -Wl,--wrap=_mcleanup)
# The symbol table: a file-local function is a static symbol in PE, which
# binutils never marks as a function; gprof then credits its calls to the
# function before it. Made global in the .exe (nothing links against it
# again), they are functions to gprof, as on Linux.
add_custom_command(TARGET roster_full POST_BUILD
  COMMAND ${CMAKE_COMMAND} -DNM=${CMAKE_NM} -DOBJCOPY=${CMAKE_OBJCOPY} -DEXE=$<TARGET_FILE:roster_full>
    -P ${CMAKE_CURRENT_LIST_DIR}/windows-profile-symbols.cmake
  VERBATIM)
