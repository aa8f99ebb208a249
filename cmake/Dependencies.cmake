# Every library comes from Debian packages (scripts/install-deps); see the targets below.
find_package(PkgConfig REQUIRED)

find_package(nlohmann_json 3.11 CONFIG REQUIRED)
find_package(glm CONFIG REQUIRED)
find_package(fmt CONFIG REQUIRED)
find_package(spdlog CONFIG REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(SQLiteCpp CONFIG REQUIRED)
find_package(SDL2 CONFIG REQUIRED)

pkg_check_modules(EPOXY REQUIRED IMPORTED_TARGET epoxy)
pkg_check_modules(STB REQUIRED IMPORTED_TARGET stb)
# Debian's BulletConfig.cmake is broken; pkg-config gives the right paths.
pkg_check_modules(BULLET REQUIRED IMPORTED_TARGET bullet)

# Recast/Detour ship neither CMake nor pkg-config files.
find_path(RECAST_INCLUDE_DIR recastnavigation/Recast.h REQUIRED)
foreach(component Recast Detour DetourCrowd DetourTileCache)
  find_library(${component}_LIBRARY ${component} REQUIRED)
  add_library(Recast::${component} UNKNOWN IMPORTED)
  set_target_properties(Recast::${component} PROPERTIES
    IMPORTED_LOCATION "${${component}_LIBRARY}"
    INTERFACE_INCLUDE_DIRECTORIES "${RECAST_INCLUDE_DIR}/recastnavigation")
endforeach()

# tweeny is header-only and ships no CMake files.
find_path(TWEENY_INCLUDE_DIR tweeny/tweeny.h REQUIRED)
add_library(tweeny INTERFACE IMPORTED)
set_target_properties(tweeny PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${TWEENY_INCLUDE_DIR}")

if(VELMORA_BUILD_TESTS)
  find_package(GTest CONFIG REQUIRED)
endif()
if(VELMORA_BUILD_BENCH)
  find_package(benchmark CONFIG REQUIRED)
endif()
