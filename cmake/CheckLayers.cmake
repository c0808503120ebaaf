# The layers only look down: nothing under engine/ includes game/ or app/, and nothing under game/
# includes app/. game/rules/ is the floor of the game: it includes nothing of game/ but itself, and
# nothing of engine/. Above it the folders of game/ stand in one line, each including only those below. Fails with one line per include that looks up.
#
#   cmake -DROOT=<source folder> [-DSTAMP=<file touched when all is well>] -P CheckLayers.cmake
if(NOT ROOT)
  message(FATAL_ERROR "CheckLayers.cmake: pass -DROOT=<source folder>")
endif()

set(rules "engine>game" "engine>app" "game>app")
set(count 0)
foreach(rule IN LISTS rules)
  string(REPLACE ">" ";" pair "${rule}")
  list(GET pair 0 lower)
  list(GET pair 1 upper)
  file(GLOB_RECURSE files "${ROOT}/${lower}/*.h" "${ROOT}/${lower}/*.hpp" "${ROOT}/${lower}/*.inl"
       "${ROOT}/${lower}/*.cpp" "${ROOT}/${lower}/*.cc")
  foreach(file IN LISTS files)
    file(STRINGS "${file}" hits REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]${upper}/")
    foreach(hit IN LISTS hits)
      file(RELATIVE_PATH where "${ROOT}" "${file}")
      string(STRIP "${hit}" hit)
      message("${where}: ${hit}: ${lower}/ never includes ${upper}/")
      math(EXPR count "${count} + 1")
    endforeach()
  endforeach()
endforeach()

# The game's rules stand on the standard library alone.
file(GLOB_RECURSE files "${ROOT}/game/rules/*.h" "${ROOT}/game/rules/*.hpp" "${ROOT}/game/rules/*.inl"
     "${ROOT}/game/rules/*.cpp" "${ROOT}/game/rules/*.cc")
foreach(file IN LISTS files)
  file(STRINGS "${file}" hits REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"](game|engine)/")
  foreach(hit IN LISTS hits)
    if(hit MATCHES "[<\"]game/rules/")
      continue()
    endif()
    file(RELATIVE_PATH where "${ROOT}" "${file}")
    string(STRIP "${hit}" hit)
    message("${where}: ${hit}: game/rules/ includes only itself and the standard library")
    math(EXPR count "${count} + 1")
  endforeach()
endforeach()

# Inside game/ the folders stand in one line, bottom to top; a folder includes only itself and the
# folders below it. A folder of game/ not in the line is an error too, so a new one is given its place.
set(game_order rules core session effects art obstacles characters opponents courses round editor menu tools)
file(GLOB game_entries RELATIVE "${ROOT}/game" "${ROOT}/game/*")
foreach(entry IN LISTS game_entries)
  list(FIND game_order "${entry}" placed)
  if(IS_DIRECTORY "${ROOT}/game/${entry}" AND placed EQUAL -1)
    message("game/${entry}/: has no place in the line of game/ folders (${game_order})")
    math(EXPR count "${count} + 1")
  endif()
endforeach()
list(LENGTH game_order game_floors)
math(EXPR game_floors "${game_floors} - 1")  # the top floor has nothing above it
# From core up: rules has its own, stricter rule above, and an include is reported once.
foreach(floor RANGE 2 ${game_floors})
  math(EXPR index "${floor} - 1")
  list(GET game_order ${index} lower)
  # What lower may not include: every folder above it.
  list(SUBLIST game_order ${floor} -1 above)
  list(JOIN above "|" above_alternatives)
  file(GLOB_RECURSE files "${ROOT}/game/${lower}/*.h" "${ROOT}/game/${lower}/*.hpp" "${ROOT}/game/${lower}/*.inl"
       "${ROOT}/game/${lower}/*.cpp" "${ROOT}/game/${lower}/*.cc")
  foreach(file IN LISTS files)
    file(STRINGS "${file}" hits REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]game/(${above_alternatives})/")
    foreach(hit IN LISTS hits)
      string(REGEX MATCH "game/([a-z]+)/" upper "${hit}")
      file(RELATIVE_PATH where "${ROOT}" "${file}")
      string(STRIP "${hit}" hit)
      message("${where}: ${hit}: game/${lower}/ sits below ${upper}")
      math(EXPR count "${count} + 1")
    endforeach()
  endforeach()
endforeach()

if(count GREATER 0)
  message(FATAL_ERROR "${count} include(s) against the layers (see above)")
endif()
if(STAMP)
  file(TOUCH "${STAMP}")
endif()
