# What keeps a cold build short on a small machine: the compiler cache, precompiled standard and
# third-party headers, and light optimization where no one waits on the code's speed.

# Off by default: with precompiled headers g++ 12 reports false -Wstringop-overflow warnings at -O3.
option(VELMORA_PCH "Precompile the standard and third-party headers every source includes" OFF)
# Sanitizer builds spend most of their time in the optimizer. Sources whose speed no test depends on
# (the tests themselves, type registration run once at start) can build with these options instead.
set(VELMORA_LIGHT_COMPILE_OPTIONS "" CACHE STRING "Compile options of the tests and type-registration sources")

find_program(CCACHE_PROGRAM ccache)
if(CCACHE_PROGRAM)
  # Without these sloppiness settings ccache declines every source built with a precompiled header.
  set(CMAKE_CXX_COMPILER_LAUNCHER
      "${CMAKE_COMMAND}" -E env "CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime"
      "${CCACHE_PROGRAM}")
endif()

set(VELMORA_PCH_HEADERS
  <algorithm> <array> <cmath> <cstddef> <cstdint> <functional> <limits> <memory> <optional> <string>
  <string_view> <utility> <vector> <glm/vec2.hpp> <glm/vec3.hpp> <glm/geometric.hpp> <glm/gtc/quaternion.hpp>
  <glm/mat4x4.hpp>)

# Precompiles the common headers for target; for tests also gtest and the test world, which three in
# four test sources include (and with it the world, scene objects and components).
function(velmora_precompile target)
  if(NOT VELMORA_PCH)
    return()
  endif()
  set(headers ${VELMORA_PCH_HEADERS})
  if(ARGN STREQUAL "TESTS")
    list(APPEND headers <gtest/gtest.h> "${CMAKE_SOURCE_DIR}/engine/core/Log.h"
         "${CMAKE_SOURCE_DIR}/tests/support/TestWorld.h")
  endif()
  target_precompile_headers(${target} PRIVATE ${headers})
endfunction()

# Type registration sources, named <Module>Types.cpp, run once at start. They build with the light
# options, without the target's precompiled header (made with the target's own optimization).
function(velmora_light_registration sources)
  list(FILTER sources INCLUDE REGEX "Types\\.cpp$")
  if(sources AND VELMORA_LIGHT_COMPILE_OPTIONS)
    set_source_files_properties(${sources} PROPERTIES COMPILE_OPTIONS "${VELMORA_LIGHT_COMPILE_OPTIONS}"
                                                      SKIP_PRECOMPILE_HEADERS ON)
  endif()
endfunction()

# lld links the large sanitizer executables several times faster than the default linker.
include(CheckLinkerFlag)
check_linker_flag(CXX -fuse-ld=lld VELMORA_HAS_LLD)
if(VELMORA_HAS_LLD)
  add_link_options(-fuse-ld=lld)
endif()

# The sanitizers' per-check data holds millions of pointers; in a position-independent executable
# each is relocated at every start, which doubled the start of a test process.
if(VELMORA_SANITIZE)
  add_link_options(-no-pie)
endif()
