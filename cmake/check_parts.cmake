# A part of a component stays below the component's face: no file of the part's folder includes
# the face's headers or another part's (the face alone includes them all). Both #include "…" and
# #include <…> count.
#
#   cmake -DROOT=<source dir> -DPART=<folder> -DFORBIDDEN=<header or folder>,... -P check_parts.cmake
#
# A FORBIDDEN entry ending in "/" is a folder (every header under it), else one header.
# Lists every such include and fails when there is one.
string(REPLACE "," ";" FORBIDDEN "${FORBIDDEN}")
file(GLOB_RECURSE files RELATIVE "${ROOT}" "${ROOT}/${PART}/*.h" "${ROOT}/${PART}/*.cpp")
if(NOT files)
  message(FATAL_ERROR "No sources under ${ROOT}/${PART}: nothing to check")
endif()
set(found "")
foreach(file ${files})
  file(STRINGS "${ROOT}/${file}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<]")
  foreach(line ${lines})
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[\"<]([^\">]*)[\">].*" "\\1" header "${line}")
    foreach(entry ${FORBIDDEN})
      string(LENGTH "${entry}" n)
      string(SUBSTRING "${header}" 0 ${n} head)
      if(entry MATCHES "/$" AND head STREQUAL entry OR header STREQUAL entry)
        string(APPEND found "\n  ${file} includes ${header}")
      endif()
    endforeach()
  endforeach()
endforeach()
if(found)
  message(FATAL_ERROR "Includes from ${PART} above the part:${found}\n"
                      "A part reaches its owner through an interface the part owns.")
endif()
