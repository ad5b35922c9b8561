# Run by cpack after it made the Windows zip (CPACK_POST_BUILD_SCRIPTS):
# the same files, from the folder cpack packed, in a zip whose entries are
# sorted by name.
get_filename_component(staged ${CPACK_TEMPORARY_DIRECTORY} DIRECTORY)
get_filename_component(top ${CPACK_TEMPORARY_DIRECTORY} NAME)
foreach(zip ${CPACK_PACKAGE_FILES})
  file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE ${staged} ${staged}/${top}/*)
  if(NOT files)
    message(FATAL_ERROR "nothing in ${CPACK_TEMPORARY_DIRECTORY} to pack again")
  endif()
  list(SORT files)
  file(REMOVE ${zip})
  execute_process(COMMAND ${CMAKE_COMMAND} -E tar cf ${zip} --format=zip -- ${files}
    WORKING_DIRECTORY ${staged} COMMAND_ERROR_IS_FATAL ANY)
endforeach()
