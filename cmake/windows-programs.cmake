# What the Windows build adds to the programs once they are defined: the
# version resource of each .exe, no link time in it, and roster_full.exe's
# profile made readable by gprof (x86_64-w64-mingw32-gprof roster_full.exe
# gmon.out gives the call counts and callers of the Linux build).

# gmon.out: the runtime leaves 4 bytes of each arc's 8-byte count as the
# stack held them; its end of profiling is wrapped to make them zero.
target_sources(roster_full PRIVATE ${PROJECT_SOURCE_DIR}/platform/windows/profile/profile_exit.cpp)
target_link_options(roster_full PRIVATE -Wl,--wrap=_mcleanup)
# The symbol table: a file-local function is a static symbol in PE, which
# binutils never marks as a function; gprof then credits its calls to the
# function before it. Made global in the .exe (nothing links against it
# again), they are functions to gprof, as on Linux.
add_custom_command(TARGET roster_full POST_BUILD
  COMMAND ${CMAKE_COMMAND} -DNM=${CMAKE_NM} -DOBJCOPY=${CMAKE_OBJCOPY} -DEXE=$<TARGET_FILE:roster_full>
    -P ${CMAKE_CURRENT_LIST_DIR}/windows-profile-symbols.cmake
  VERBATIM)

# Each .exe carries a version resource: the product, its version from
# project(), what the program is, and the license.
set(version_commas ${PROJECT_VERSION_MAJOR},${PROJECT_VERSION_MINOR})
foreach(part PATCH TWEAK)
  if(PROJECT_VERSION_${part} STREQUAL "")
    string(APPEND version_commas ",0")
  else()
    string(APPEND version_commas ",${PROJECT_VERSION_${part}}")
  endif()
endforeach()
set(copyright "")
if(EXISTS ${PROJECT_SOURCE_DIR}/LICENSE)
  file(STRINGS ${PROJECT_SOURCE_DIR}/LICENSE license_lines LIMIT_COUNT 8)
  list(GET license_lines 0 license_name)
  foreach(line ${license_lines})
    if(line MATCHES "^Copyright")
      set(copyright "${line}. ${license_name}")
      break()
    endif()
  endforeach()
endif()
# The link time goes into no header, so that two builds give the same
# bytes.
foreach(program ${ROSTER_PROGRAMS})
  target_link_options(${program} PRIVATE LINKER:--no-insert-timestamp)
  get_property(description GLOBAL PROPERTY roster_description_${program})
  configure_file(${CMAKE_CURRENT_LIST_DIR}/windows-version.rc.in ${PROJECT_BINARY_DIR}/version/${program}.rc @ONLY)
  target_sources(${program} PRIVATE ${PROJECT_BINARY_DIR}/version/${program}.rc)
endforeach()
