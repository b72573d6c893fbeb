# Build-time step: compiles the client bundle (UI_DIST, or FALLBACK when the bundle has not been
# built) into a Qt resource source file OUT with the resource root ":/ui". rcc only runs again
# when the list of files, their sizes or their times changed, so unchanged builds stay no-ops.
if(EXISTS "${UI_DIST}/index.html")
  set(root "${UI_DIST}")
else()
  set(root "${FALLBACK}")
endif()

file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE "${root}" "${root}/*")
list(SORT files)
set(signature "${root}\n")
foreach(f IN LISTS files)
  file(TIMESTAMP "${root}/${f}" stamp "%s" UTC)
  file(SIZE "${root}/${f}" size)
  string(APPEND signature "${f} ${size} ${stamp}\n")
endforeach()
string(SHA256 signature_hash "${signature}")

file(MAKE_DIRECTORY "${WORK}")
set(stamp_file "${WORK}/signature")
if(EXISTS "${OUT}" AND EXISTS "${stamp_file}")
  file(READ "${stamp_file}" previous)
  if(previous STREQUAL signature_hash)
    return()
  endif()
endif()

set(qrc "<!DOCTYPE RCC><RCC version=\"1.0\">\n<qresource prefix=\"/ui\">\n")
foreach(f IN LISTS files)
  string(REPLACE "&" "&amp;" alias "${f}")
  string(APPEND qrc "  <file alias=\"${alias}\">${root}/${alias}</file>\n")
endforeach()
string(APPEND qrc "</qresource>\n</RCC>\n")
file(WRITE "${WORK}/nuvelo_ui.qrc" "${qrc}")

execute_process(
  COMMAND "${RCC}" --name nuvelo_ui -o "${WORK}/qrc_nuvelo_ui.cpp" "${WORK}/nuvelo_ui.qrc"
  RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "rcc failed on ${root}")
endif()
file(COPY_FILE "${WORK}/qrc_nuvelo_ui.cpp" "${OUT}" ONLY_IF_DIFFERENT)
file(WRITE "${stamp_file}" "${signature_hash}")
