# cmake -DTOOL=<binary> -DOUT=<file> -P ToolFingerprint.cmake
# Writes the binary's SHA-256 into OUT, leaving OUT untouched when it already
# holds that hash, so the rules that depend on OUT only run for a new tool.
file(SHA256 "${TOOL}" hash)
set(old "")
if(EXISTS "${OUT}")
  file(READ "${OUT}" old)
endif()
if(NOT old STREQUAL hash)
  file(WRITE "${OUT}" "${hash}")
endif()
