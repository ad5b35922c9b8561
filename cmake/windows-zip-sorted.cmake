# Run by cpack after it made the Windows zip (CPACK_POST_BUILD_SCRIPTS):
# the same files, from the folder cpack packed, in a zip whose entries are
# sorted by name.
foreach(zip ${CPACK_PACKAGE_FILES})
  set(top ${CPACK_PACKAGE_FILE_NAME})
  set(staged ${CPACK_TEMPORARY_DIRECTORY})
  if(NOT IS_DIRECTORY ${staged}/${top})
    message(FATAL_ERROR "no ${staged}/${top} to pack again")
  endif()
  file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE ${staged} ${staged}/${top}/*)
  list(SORT files)
  file(REMOVE ${zip})
  execute_process(COMMAND ${CMAKE_COMMAND} -E tar cf ${zip} --format=zip -- ${files}
    WORKING_DIRECTORY ${staged} COMMAND_ERROR_IS_FATAL ANY)
endforeach()
