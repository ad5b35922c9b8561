# What every target of ours is built with (roster_target; the fuzz build's
# layers too): warnings, the sanitizers when asked for (ROSTER_SANITIZE),
# the hardening of the optimised builds (hardening.cmake), and the Windows
# build's definitions (windows.cmake).
add_library(roster_flags INTERFACE)
target_compile_options(roster_flags INTERFACE -Wall -Wextra $<$<BOOL:${ROSTER_WERROR}>:-Werror>)
if(ROSTER_SANITIZE)
  target_compile_options(roster_flags INTERFACE
    -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=all)
  target_link_options(roster_flags INTERFACE -fsanitize=address,undefined)
endif()
include(${CMAKE_CURRENT_LIST_DIR}/hardening.cmake)
