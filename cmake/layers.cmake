# The layers of the programs, bottom up, each over the layers it USES. Read
# by the top level and by the fuzz build (tests/fuzz/CMakeLists.txt), each
# with its own roster_library: the top level builds a layer from the
# sources, the fuzz build from GBK copies of them. ROSTER_PLATFORM names
# the platform's backend folder.
#
# The platform layer (platform/): the I/O table, the terminal, the charset
# conversions behind platform-neutral headers. A backend's keyboard
# (platform/<backend>/input/) belongs to the console's input layer: it
# reads keys and answers with the console's key decoding and line editor.
roster_library(roster_platform FOLDERS platform platform/${ROSTER_PLATFORM})
roster_library(roster_encoding FOLDERS console/encoding USES roster_platform)
roster_library(roster_console FOLDERS console console/output console/input console/readers
  platform/${ROSTER_PLATFORM}/input USES roster_encoding)
roster_library(roster_archive FOLDERS archive USES roster_platform)
roster_library(roster_records FOLDERS records USES roster_archive roster_console PROFILED)
roster_library(roster_shell FOLDERS shell USES roster_records PROFILED)
# The early editions: their record, entry dialogue and shells, on the console
# layer and the pause prompt and farewell banner of the full edition.
roster_library(roster_early FOLDERS early USES roster_shell)
