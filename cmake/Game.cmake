# The game: every folder of the game's own layout builds into one library.
set(VELMORA_GAME_DIRS framework economy airside terminal tutorial)
set(VELMORA_GAME_SOURCES "")
foreach(dir ${VELMORA_GAME_DIRS})
  file(GLOB_RECURSE dir_sources CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/${dir}/*.cpp")
  list(APPEND VELMORA_GAME_SOURCES ${dir_sources})
endforeach()

add_library(velmora_game STATIC ${VELMORA_GAME_SOURCES})
velmora_precompile(velmora_game)
velmora_light_registration("${VELMORA_GAME_SOURCES}")
target_include_directories(velmora_game PUBLIC "${CMAKE_SOURCE_DIR}")
target_link_libraries(velmora_game PUBLIC velmora_engine PRIVATE velmora_warnings)
