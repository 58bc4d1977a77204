# The include direction of the layer table: a file may include headers of its own layer and of the
# layers below it, never of one above. The link check sees only calls; this sees header-only uses
# too (an inline function, a template, a type's size). Both #include "…" and #include <…> count.
#
#   cmake -DROOT=<source dir> -DLAYERS=<folder>=<rank>,... [-DPARTS=<file>=<rank>,...] -P check_includes.cmake
#
# LAYERS ranks each folder, lowest 0. PARTS ranks the source files built with a layer other than
# their folder's (their headers keep their folder's rank: whatever includes them sees the folder).
# Lists every upward include and fails when there is one.
string(REPLACE "," ";" LAYERS "${LAYERS}")
string(REPLACE "," ";" PARTS "${PARTS}")
foreach(entry ${LAYERS})
  string(REPLACE "=" ";" pair "${entry}")
  list(GET pair 0 folder)
  list(GET pair 1 rank)
  set(rank_${folder} ${rank})
  list(APPEND folders ${folder})
endforeach()
foreach(entry ${PARTS})
  string(REPLACE "=" ";" pair "${entry}")
  list(GET pair 0 part)
  list(GET pair 1 rank)
  set(part_${part} ${rank})
endforeach()

set(upward "")
foreach(folder ${folders})
  file(GLOB_RECURSE files RELATIVE "${ROOT}" "${ROOT}/${folder}/*.h" "${ROOT}/${folder}/*.cpp")
  foreach(file ${files})
    set(own ${rank_${folder}})
    if(DEFINED part_${file})
      set(own ${part_${file}})
    endif()
    # Quotes or angle brackets: either form finds the header through the source root.
    file(STRINGS "${ROOT}/${file}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<][^\">/]+/")
    foreach(line ${lines})
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[\"<]([^\">/]+)/([^\">]*)[\">].*" "\\1;\\1/\\2" inc "${line}")
      list(GET inc 0 target)
      list(GET inc 1 header)
      if(DEFINED rank_${target} AND rank_${target} GREATER own)
        string(APPEND upward "\n  ${file} (layer ${own}) includes ${header} (layer ${rank_${target}})")
      endif()
    endforeach()
  endforeach()
endforeach()

if(upward)
  message(FATAL_ERROR "Includes that point up the layer table:${upward}\n"
                      "A lower layer reaches a higher one through an interface it owns.")
endif()
