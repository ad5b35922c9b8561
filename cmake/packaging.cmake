# Installed like any console tool: the programs in bin/, a manual page each
# in section 1 (gzipped, as Debian keeps them), the license and the
# changelog in the documentation folder. The Debian package is made of this
# install by the source package in debian/ (dpkg-buildpackage), not by
# cpack: one description of the package, built the way Debian builds.

set(ROSTER_MAINTAINER "roster maintainers <roster@example.org>" CACHE STRING
  "Maintainer of the release: \"name <address>\", as the changelog says it")

include(${CMAKE_CURRENT_LIST_DIR}/release.cmake)

# Manual pages, one per program (ROSTER_PROGRAMS): the .TH line is filled
# in here; the tests read these copies.
set(ROSTER_MAN_DIR ${PROJECT_BINARY_DIR}/man)
foreach(program ${ROSTER_PROGRAMS})
  configure_file(${PROJECT_SOURCE_DIR}/man/${program}.1.in ${ROSTER_MAN_DIR}/${program}.1 @ONLY)
endforeach()

# gzip -9n: no name and no time stamp in the header, so the bytes repeat.
function(roster_gzip source gzipped)
  add_custom_command(OUTPUT ${gzipped}
    COMMAND gzip -9n -c ${source} > ${gzipped}
    DEPENDS ${source} VERBATIM)
endfunction()

set(stripped_programs "")
foreach(program ${ROSTER_PROGRAMS})
  roster_gzip(${ROSTER_MAN_DIR}/${program}.1 ${ROSTER_MAN_DIR}/${program}.1.gz)
  add_custom_target(${program}_man ALL DEPENDS ${ROSTER_MAN_DIR}/${program}.1.gz)
  install(FILES ${ROSTER_MAN_DIR}/${program}.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
  list(APPEND stripped_programs "$<TARGET_FILE_NAME:${program}>")
endforeach()
get_property(symbols_kept GLOBAL PROPERTY roster_symbols_kept)

if(NOT WIN32)
  # A stripped install (cmake --install --strip) also drops the compilers'
  # version notes, as Debian's own packages do. roster_full (KEEP_SYMBOLS)
  # keeps its symbol table, which gprof reads its profile against, and loses
  # its debug information only.
  if(CMAKE_OBJCOPY AND CMAKE_STRIP)
    install(CODE "
      if(CMAKE_INSTALL_DO_STRIP)
        foreach(program ${symbols_kept})
          execute_process(COMMAND \"${CMAKE_STRIP}\" --strip-debug
            \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/\${program}\"
            COMMAND_ERROR_IS_FATAL ANY)
        endforeach()
        foreach(program ${stripped_programs})
          execute_process(COMMAND \"${CMAKE_OBJCOPY}\" --remove-section=.comment
            \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/\${program}\"
            COMMAND_ERROR_IS_FATAL ANY)
        endforeach()
      endif()")
  endif()

  # The license as a machine-readable Debian copyright file, for an install
  # from the sources (the Debian package installs its own debian/copyright).
  file(READ ${PROJECT_SOURCE_DIR}/LICENSE license)
  string(REGEX MATCH "Copyright \\(c\\) ([^\n]+)" holder "${license}")
  set(holder ${CMAKE_MATCH_1})
  string(REGEX REPLACE "^.*Copyright \\(c\\) [^\n]+\n\n" "" terms "${license}")
  string(REGEX REPLACE "\n+$" "" terms "${terms}")
  string(REGEX REPLACE "\n\n" "\n.\n" terms "${terms}")
  string(REGEX REPLACE "\n" "\n " terms "${terms}")
  file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/packaging/copyright CONTENT
"Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/
Upstream-Name: roster

Files: *
Copyright: ${holder}
License: Expat
 ${terms}
" @ONLY)

  set(changelog ${PROJECT_BINARY_DIR}/packaging/changelog)
  configure_file(${PROJECT_SOURCE_DIR}/packaging/changelog.in ${changelog} @ONLY)
  roster_gzip(${changelog} ${changelog}.gz)
  add_custom_target(roster_changelog ALL DEPENDS ${changelog}.gz)

  install(FILES ${PROJECT_BINARY_DIR}/packaging/copyright ${changelog}.gz
    DESTINATION ${CMAKE_INSTALL_DOCDIR})
endif()
