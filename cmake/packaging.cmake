# Installed like any console tool: the programs in bin/, a manual page each
# in section 1 (gzipped, as Debian keeps them), the license and the
# changelog in the documentation folder. The Debian package is made of this
# install by the source package in debian/ (dpkg-buildpackage), not by
# cpack: one description of the package, built the way Debian builds.
include(GNUInstallDirs)

set(ROSTER_MAINTAINER "roster maintainers <roster@example.org>" CACHE STRING
  "Maintainer of the release: \"name <address>\", as the changelog says it")

# The release: its version is project()'s, its date the latest changelog
# entry's, so the manuals carry the same date on every build. A
# SOURCE_DATE_EPOCH in the environment sets the date instead.
file(STRINGS ${PROJECT_SOURCE_DIR}/packaging/changelog.in changelog_lines)
list(GET changelog_lines 0 changelog_head)
if(NOT changelog_head MATCHES "^roster \\(([^)]+)\\)" OR NOT CMAKE_MATCH_1 STREQUAL PROJECT_VERSION)
  message(FATAL_ERROR "packaging/changelog.in starts \"${changelog_head}\"; project() says version ${PROJECT_VERSION}")
endif()
list(FILTER changelog_lines INCLUDE REGEX "^ -- ")
list(GET changelog_lines 0 changelog_trailer)
if(NOT changelog_trailer MATCHES ", ([0-9]+) ([A-Z][a-z][a-z]) ([0-9][0-9][0-9][0-9]) ")
  message(FATAL_ERROR "packaging/changelog.in: no date in \"${changelog_trailer}\"")
endif()
set(day ${CMAKE_MATCH_1})
set(year ${CMAKE_MATCH_3})
set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
list(FIND months ${CMAKE_MATCH_2} month)
math(EXPR month "${month} + 1")
if(month LESS 10)
  set(month 0${month})
endif()
if(day LESS 10)
  set(day 0${day})
endif()
set(ROSTER_DATE ${year}-${month}-${day})
if(DEFINED ENV{SOURCE_DATE_EPOCH})
  string(TIMESTAMP ROSTER_DATE "%Y-%m-%d" UTC)
endif()

# Manual pages: the .TH line is filled in here; the tests read these copies.
set(ROSTER_MAN_DIR ${PROJECT_BINARY_DIR}/man)
set(ROSTER_MANUALS roster_full roster_alt roster_entry roster_first roster_dump)
foreach(program ${ROSTER_MANUALS})
  configure_file(${PROJECT_SOURCE_DIR}/man/${program}.1.in ${ROSTER_MAN_DIR}/${program}.1 @ONLY)
endforeach()

# gzip -9n: no name and no time stamp in the header, so the bytes repeat.
function(roster_gzip source gzipped)
  add_custom_command(OUTPUT ${gzipped}
    COMMAND gzip -9n -c ${source} > ${gzipped}
    DEPENDS ${source} VERBATIM)
endfunction()

set(stripped_programs "")
foreach(program ${ROSTER_MANUALS})
  if(TARGET ${program})
    if(program STREQUAL roster_full AND NOT WIN32)
      # Stripped below of its debug information alone (see there).
      install(PROGRAMS $<TARGET_FILE:${program}> DESTINATION ${CMAKE_INSTALL_BINDIR})
    else()
      install(TARGETS ${program} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
    endif()
    roster_gzip(${ROSTER_MAN_DIR}/${program}.1 ${ROSTER_MAN_DIR}/${program}.1.gz)
    add_custom_target(${program}_man ALL DEPENDS ${ROSTER_MAN_DIR}/${program}.1.gz)
    install(FILES ${ROSTER_MAN_DIR}/${program}.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
    list(APPEND stripped_programs "$<TARGET_FILE_NAME:${program}>")
  endif()
endforeach()

if(NOT WIN32)
  # A stripped install (cmake --install --strip) also drops the compilers'
  # version notes, as Debian's own packages do. roster_full keeps its symbol
  # table, which gprof reads its profile against, and loses its debug
  # information only.
  if(CMAKE_OBJCOPY AND CMAKE_STRIP)
    install(CODE "
      if(CMAKE_INSTALL_DO_STRIP)
        execute_process(COMMAND \"${CMAKE_STRIP}\" --strip-debug
          \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/$<TARGET_FILE_NAME:roster_full>\"
          COMMAND_ERROR_IS_FATAL ANY)
        foreach(program ${stripped_programs})
          execute_process(COMMAND \"${CMAKE_OBJCOPY}\" --remove-section=.comment
            \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/\${program}\"
            COMMAND_ERROR_IS_FATAL ANY)
        endforeach()
      endif()")
  endif()

  # The license as a machine-readable Debian copyright file; debian/copyright
  # is the same text (the package's build compares them).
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
