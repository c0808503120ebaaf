# The browser build (emscripten): the libraries come from the prefixes scripts/web built them into and
# from copies of the header-only Debian packages, under the names the desktop build finds them by.
foreach(prefix ROMP_WEB_SDL2 ROMP_WEB_BULLET ROMP_WEB_SQLITE)
  if(NOT ${prefix})
    message(FATAL_ERROR "the browser build is made by scripts/web (${prefix} is not set)")
  endif()
endforeach()

# Header-only libraries: their own folders only, never /usr/include itself (glibc's headers there would
# shadow emscripten's).
set(ROMP_WEB_HEADERS "${CMAKE_BINARY_DIR}/headers")
foreach(dir nlohmann glm stb)
  if(NOT EXISTS "${ROMP_WEB_HEADERS}/${dir}")
    file(COPY "/usr/include/${dir}" DESTINATION "${ROMP_WEB_HEADERS}")
  endif()
endforeach()
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json SYSTEM INTERFACE "${ROMP_WEB_HEADERS}")
add_library(glm::glm INTERFACE IMPORTED)
target_include_directories(glm::glm SYSTEM INTERFACE "${ROMP_WEB_HEADERS}")
set(STB_INCLUDE_DIR "${ROMP_WEB_HEADERS}/stb")

# Ours, never the stub in emscripten's system folder, which would fetch SDL from the network.
set(SDL2_DIR "${ROMP_WEB_SDL2}/lib/cmake/SDL2" CACHE PATH "SDL2 built for the web" FORCE)
find_package(SDL2 REQUIRED CONFIG PATHS "${ROMP_WEB_SDL2}" NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)

add_library(PkgConfig::BULLET INTERFACE IMPORTED)
target_include_directories(PkgConfig::BULLET SYSTEM INTERFACE "${ROMP_WEB_BULLET}/include/bullet")
target_link_libraries(PkgConfig::BULLET INTERFACE "${ROMP_WEB_BULLET}/lib/libBulletDynamics.a"
  "${ROMP_WEB_BULLET}/lib/libBulletCollision.a" "${ROMP_WEB_BULLET}/lib/libLinearMath.a")

add_library(SQLite::SQLite3 INTERFACE IMPORTED)
target_include_directories(SQLite::SQLite3 SYSTEM INTERFACE "${ROMP_WEB_SQLITE}/include")
target_link_libraries(SQLite::SQLite3 INTERFACE "${ROMP_WEB_SQLITE}/lib/libsqlite3.a")

# WebGL 2 through emscripten's own GLES 3 headers, behind the name the renderer includes.
add_library(PkgConfig::EPOXY INTERFACE IMPORTED)
target_include_directories(PkgConfig::EPOXY SYSTEM INTERFACE "${CMAKE_SOURCE_DIR}/engine/web/include")
add_library(Threads::Threads INTERFACE IMPORTED)

# Every source sees the bridge over the library gaps first. Exceptions are caught (bad data is reported
# through them), and the data folder is the one the page preloads.
add_compile_options(-fexceptions "SHELL:-include ${CMAKE_SOURCE_DIR}/engine/web/include/LibraryGaps.h")
add_link_options(-fexceptions)
include_directories(SYSTEM "${CMAKE_SOURCE_DIR}/engine/web/include")
set(ROMP_SOURCE_DATA_DIR "/data")
