# Run by cpack after it made the Windows zip (CPACK_POST_BUILD_SCRIPTS):
# the same files, from the folder cpack packed, in a zip whose entries are
# sorted by name, dated from the release (CPACK_ROSTER_RELEASE_EPOCH) and
# free of the builder's owners and file times (windows-zip.py), so that two
# builds give the same bytes.
get_filename_component(staged ${CPACK_TEMPORARY_DIRECTORY} DIRECTORY)
get_filename_component(top ${CPACK_TEMPORARY_DIRECTORY} NAME)
foreach(zip ${CPACK_PACKAGE_FILES})
  file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE ${staged} ${staged}/${top}/*)
  if(NOT files)
    message(FATAL_ERROR "nothing in ${CPACK_TEMPORARY_DIRECTORY} to pack again")
  endif()
  list(SORT files)
  file(REMOVE ${zip})
  execute_process(COMMAND python3 ${CMAKE_CURRENT_LIST_DIR}/windows-zip.py ${zip} ${CPACK_ROSTER_RELEASE_EPOCH} ${files}
    WORKING_DIRECTORY ${staged} COMMAND_ERROR_IS_FATAL ANY)
endforeach()
