# The Windows download: `cpack -G ZIP` in the cross build gives one folder
# of the programs (installed by roster_program()), a read-me in Chinese
# and in English, and the license. The texts are UTF-8 with a byte order mark and CR LF line ends,
# which Notepad shows right whatever the system's code page; GBK would be
# right only where that code page is 936.
# Stripped, all but roster_full.exe (KEEP_SYMBOLS), whose symbols gprof
# reads its profile against (its debug information goes all the same).
# strip writes the time into the header, SOURCE_DATE_EPOCH's where set: the
# release's (release.cmake), so that two builds give the same bytes.
include(${CMAKE_CURRENT_LIST_DIR}/release.cmake)
get_property(symbols_kept GLOBAL PROPERTY roster_symbols_kept)
install(CODE "
  set(ENV{SOURCE_DATE_EPOCH} ${ROSTER_RELEASE_EPOCH})
  set(kept ${symbols_kept})
  foreach(program ${ROSTER_PROGRAMS})
    set(how --strip-all)
    list(FIND kept \${program} at) # no policies here: IN_LIST is unknown
    if(at GREATER -1)
      set(how --strip-debug)
    endif()
    execute_process(COMMAND \"${CMAKE_STRIP}\" \${how} \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/\${program}.exe\"
      COMMAND_ERROR_IS_FATAL ANY)
  endforeach()")

set(texts README-zh.txt README-en.txt)
foreach(text ${texts})
  configure_file(${PROJECT_SOURCE_DIR}/packaging/windows/${text} ${text} @ONLY NEWLINE_STYLE CRLF)
  install(FILES ${PROJECT_BINARY_DIR}/${text} DESTINATION .)
endforeach()
if(EXISTS ${PROJECT_SOURCE_DIR}/LICENSE)
  configure_file(${PROJECT_SOURCE_DIR}/LICENSE LICENSE.txt @ONLY NEWLINE_STYLE CRLF)
  install(FILES ${PROJECT_BINARY_DIR}/LICENSE.txt DESTINATION .)
else()
  message(STATUS "No LICENSE at the top of the sources: the Windows zip goes without one")
endif()

set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_NAME roster)
set(CPACK_PACKAGE_FILE_NAME roster-${PROJECT_VERSION}-windows-x64)
# CPack lists the files as the folder gives them; the zip is made again
# from the same folder with its entries sorted by name and dated from the
# release, so that two builds give the same bytes.
set(CPACK_ROSTER_RELEASE_EPOCH ${ROSTER_RELEASE_EPOCH})
set(CPACK_POST_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/windows-zip-sorted.cmake)
include(CPack)
