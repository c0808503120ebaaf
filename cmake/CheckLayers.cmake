# The layers only look down: nothing under engine/ includes game/ or app/, and nothing under game/
# includes app/. game/rules/ is the floor of the game: it includes nothing of game/ but itself, and
# nothing of engine/. Fails with one line per include that looks up.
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

if(count GREATER 0)
  message(FATAL_ERROR "${count} include(s) against the layers (see above)")
endif()
if(STAMP)
  file(TOUCH "${STAMP}")
endif()
