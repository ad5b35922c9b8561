# The layers of the programs, bottom up, each over the layers it USES. Read
# by the top level and by the fuzz build (tests/fuzz/CMakeLists.txt), each
# with its own roster_library: the top level builds a layer from the
# sources, the fuzz build from GBK copies of them. ROSTER_PLATFORM names
# the platform's backend folder.
#
# The encoding (encoding/): the pure text rules, GBK's bytes, its table to
# UTF-8, the columns a character takes, the character sets a terminal
# works in; they include nothing of the other layers. The platform layer
# (platform/): every call to the system, behind platform-neutral headers:
# the I/O table, the terminal, the keyboard's bytes and events, the charset
# conversions, the locale. The console (console/) reads keys and edits
# answers over what the platform gives.
roster_library(roster_encoding FOLDERS encoding)
roster_library(roster_platform FOLDERS platform platform/${ROSTER_PLATFORM} USES roster_encoding)
roster_library(roster_console FOLDERS console console/output console/input
  console/readers USES roster_platform)
roster_library(roster_archive FOLDERS archive USES roster_platform)
roster_library(roster_records FOLDERS records USES roster_archive roster_console PROFILED)
roster_library(roster_shell FOLDERS shell USES roster_records PROFILED)
# The early editions: their record, entry dialogue and shells, on the console
# layer and the pause prompt and farewell banner of the full edition.
roster_library(roster_early FOLDERS early USES roster_shell)
