# cmake -DNM=... -DOBJCOPY=... -DEXE=roster_full.exe -P windows-profile-symbols.cmake
# Makes the file-local functions of EXE global symbols, so that gprof takes
# them for functions (see windows-programs.cmake).
execute_process(COMMAND ${NM} ${EXE} OUTPUT_VARIABLE symbols COMMAND_ERROR_IS_FATAL ANY)
string(REGEX MATCHALL "[0-9a-f]+ t [^\n]+" locals "${symbols}")
set(names)
foreach(line ${locals})
  string(REGEX REPLACE "^[0-9a-f]+ t " "" name "${line}")
  if(NOT name MATCHES "^\\.") # section names
    list(APPEND names ${name})
  endif()
endforeach()
list(REMOVE_DUPLICATES names)
list(JOIN names "\n" listing)
file(WRITE ${EXE}.locals "${listing}\n")
execute_process(COMMAND ${OBJCOPY} --globalize-symbols=${EXE}.locals ${EXE} COMMAND_ERROR_IS_FATAL ANY)
file(REMOVE ${EXE}.locals)
