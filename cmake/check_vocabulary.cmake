# The game's shared words are written once: the kind words and icons, the key families (a field of
# a product is keys::Product's, not a numbered family's) and fixed keys in store/Keys.h, money texts
# in CustomMath, capitalised labels, rows and columns sized by their contents and icon buttons in the
# panel kit. This lists every line of the game's code that writes one of them again and fails when
# there is one.
#
#   cmake -DROOT=<source dir> -DFOLDERS=<folder>,... [-DHOMES=<file>,...] [-DCATALOGUE=<file>]
#         [-DPENDING=<file>,...] -P check_vocabulary.cmake
#
# FOLDERS are searched (*.h and *.cpp); HOMES are the files that define the words, where they stand.
# CATALOGUE is the file of the fixed keys: each `Name{"Spelling"}` in it is one, and a store call
# that names one by its spelling (store->GetLong("Balance", 0), AddSaturating("Fans", n), a store
# ref made as balance{"Balance"}) fails. The preferences and the remote configuration are other
# stores and the language texts no store: their calls (prefs->GetInt("Training", 0),
# LanguageController::GetString("month")) are not store calls here. PENDING files are left out of
# the fixed-key rule only, and the check says so.
cmake_minimum_required(VERSION 3.20)
string(REPLACE "," ";" FOLDERS "${FOLDERS}")
string(REPLACE "," ";" HOMES "${HOMES}")
string(REPLACE "," ";" PENDING "${PENDING}")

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
  # a builder that walks its panel's layout groups to resize them after the build
  "after-build layout rewrite|Node::FlowRow, FlowColumn or Flow()|GetComponentsInChildren<[^>]*LayoutGroup>"
  # a function of the game's own that makes an icon button
  "private icon button|Kit::IconButton|Node[ \t]+[A-Za-z]*IconButton[ \t]*\\("
  "product field|keys::Product(kind, field, n)|[^A-Za-z_]Indexed\\([ \t]*\"${kinds}")

set(fixed "")
if(CATALOGUE)
  file(READ "${ROOT}/${CATALOGUE}" catalogue)
  string(REGEX MATCHALL "[A-Za-z_][A-Za-z0-9_]*\\{\"[A-Za-z0-9_]+\"\\}" entries "${catalogue}")
  foreach(entry IN LISTS entries)
    string(REGEX REPLACE "^.*\\{\"(.*)\"\\}$" "\\1" key "${entry}")
    list(APPEND fixed "${key}")
  endforeach()
  if(NOT fixed)
    message(FATAL_ERROR "No fixed keys in ${ROOT}/${CATALOGUE}: nothing to check them against")
  endif()
  list(REMOVE_DUPLICATES fixed)
  list(JOIN fixed "|" fixed)
  set(store_calls "GetInt|GetLong|GetFloat|GetString|GetBool|GetColor|GetVector2|SetInt|SetLong|SetFloat|SetString|SetBool")
  set(store_calls "${store_calls}|SetColor|SetVector2|AddInt|AddSaturating|DeleteKey|HasKey")
  set(fixed_call "(${store_calls})[ \t]*\\([ \t]*\"(${fixed})\"")
  set(fixed_ref "[A-Za-z_][A-Za-z0-9_]*\\{\"(${fixed})\"\\}")
  set(other_store "(prefs|remote[A-Za-z]*|LanguageController)[ \t]*(->|\\.|::)[ \t]*[A-Za-z]+[ \t]*\\([ \t]*\"[^\"]*\"")
endif()
foreach(file IN LISTS PENDING)
  message(STATUS "Fixed keys not checked in ${file}: listed as pending, with its reason, where the check is called")
endforeach()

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
    if(fixed AND NOT file IN_LIST PENDING)
      file(STRINGS "${ROOT}/${file}" hits REGEX "${fixed_call}|${fixed_ref}")
      foreach(hit IN LISTS hits)
        string(REGEX REPLACE "${other_store}" "" rest "${hit}")
        string(REGEX MATCH "${fixed_call}" call "${rest}")
        if(call)
          set(key "${CMAKE_MATCH_2}")
        else()
          string(REGEX MATCH "${fixed_ref}" ref "${rest}")
          if(NOT ref)
            continue()
          endif()
          set(key "${CMAKE_MATCH_1}")
        endif()
        string(STRIP "${hit}" hit)
        string(APPEND found "\n  ${file}: fixed key written as a literal (use keys::${key}): ${hit}")
      endforeach()
    endif()
  endforeach()
endforeach()

if(found)
  message(FATAL_ERROR "Shared words written outside their home:${found}")
endif()
