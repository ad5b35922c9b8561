# Hardening of the optimised builds, as Debian builds its packages, in
# roster_flags: fortified libc calls, stack protector, read-only relocations
# bound at start-up.
# Flags a packager gives (dpkg-buildflags through CXXFLAGS, CPPFLAGS and
# LDFLAGS) are kept, and a flag of ours is left out where they already say
# otherwise, so neither redefines the other. Debug and sanitizer builds get
# none: fortification needs optimisation and hides faults from
# AddressSanitizer.

# CMake reads CXXFLAGS and LDFLAGS itself at the first configure, but not
# CPPFLAGS; they are kept the same way.
set(ROSTER_CPPFLAGS "$ENV{CPPFLAGS}" CACHE STRING
  "Preprocessor flags, from CPPFLAGS in the environment of the first configure")
separate_arguments(cppflags UNIX_COMMAND "${ROSTER_CPPFLAGS}")
target_compile_options(roster_flags INTERFACE ${cppflags})

if(NOT ROSTER_SANITIZE AND NOT WIN32)
  set(optimised $<CONFIG:Release,RelWithDebInfo,MinSizeRel>)
  set(given_compile "${CMAKE_CXX_FLAGS} ${ROSTER_CPPFLAGS}")
  set(given_link "${CMAKE_EXE_LINKER_FLAGS}")
  if(NOT given_compile MATCHES "_FORTIFY_SOURCE")
    target_compile_options(roster_flags INTERFACE $<${optimised}:-D_FORTIFY_SOURCE=2>)
  endif()
  if(NOT given_compile MATCHES "-f(no-)?stack-protector")
    target_compile_options(roster_flags INTERFACE $<${optimised}:-fstack-protector-strong>)
  endif()
  if(NOT given_link MATCHES "relro")
    target_link_options(roster_flags INTERFACE $<${optimised}:LINKER:-z,relro>)
  endif()
  if(NOT given_link MATCHES "-z,(now|lazy)|-z (now|lazy)")
    target_link_options(roster_flags INTERFACE $<${optimised}:LINKER:-z,now>)
  endif()
endif()
