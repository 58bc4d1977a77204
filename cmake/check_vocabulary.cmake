# The game's shared words are written once: the kind words and icons, the key families (a field of
# a product is keys::Product's, not a numbered family's) and fixed keys in store/Keys.h, money texts
# in CustomMath, capitalised labels in the panel kit. This lists every line of the game's code that
# writes one of them again and fails when there is one.
#
#   cmake -DROOT=<source dir> -DFOLDERS=<folder>,... [-DHOMES=<file>,...] -P check_vocabulary.cmake
#
# FOLDERS are searched (*.h and *.cpp); HOMES are the files that define the words, where they stand.
cmake_minimum_required(VERSION 3.20)
string(REPLACE "," ";" FOLDERS "${FOLDERS}")
string(REPLACE "," ";" HOMES "${HOMES}")

set(kinds "(Cpu|Gpu|Motherboard|RAM|PowerSupply|Disk|OS|Laptop)")
set(icons "(cpu|gpu|motherboard|ram|powersupply|disk|os|laptop)")
# Each rule: a name, what to use instead, and the pattern a line may not match.
set(rules
  "kind words|keys::kKindWords (keys::Pick, keys::All, keys::With)|\"${kinds}\",[ \t]*\"${kinds}\""
  "kind icons|keys::kKindIcons|\"Icons/${icons}\""
  "processor counter|keys::Amount(keys::kCpu)|\"ProcessorsAmount\""
  "project key|keys::Project|\"${kinds}CurrentProject(Name|NeededPoints|GeneratedPoints)\""
  "money text|CustomMath::Money|FormatInt\\(.*\\)[ \t]*\\+[ \t]*\"\\$\""
  "capitalised label|Kit::Label(..., Case::Capitalised) or the kit's Case argument|isCap[ \t]*=[ \t]*true"
  "product field|keys::Product(kind, field, n)|[^A-Za-z_]Indexed\\([ \t]*\"${kinds}")

set(found "")
foreach(folder ${FOLDERS})
  file(GLOB_RECURSE files RELATIVE "${ROOT}" "${ROOT}/${folder}/*.h" "${ROOT}/${folder}/*.cpp")
  if(NOT files)
    message(FATAL_ERROR "No code under ${ROOT}/${folder}: nothing to check")
  endif()
  foreach(file ${files})
    if(file IN_LIST HOMES)
      continue()
    endif()
    foreach(rule IN LISTS rules)
      string(REPLACE "|" ";" parts "${rule}")
      list(GET parts 0 what)
      list(GET parts 1 instead)
      list(SUBLIST parts 2 -1 pattern)
      list(JOIN pattern "|" pattern)
      file(STRINGS "${ROOT}/${file}" hits REGEX "${pattern}")
      foreach(hit IN LISTS hits)
        string(STRIP "${hit}" hit)
        string(APPEND found "\n  ${file}: ${what} written again (use ${instead}): ${hit}")
      endforeach()
    endforeach()
  endforeach()
endforeach()

if(found)
  message(FATAL_ERROR "Shared words written outside their home:${found}")
endif()
