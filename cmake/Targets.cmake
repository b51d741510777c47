# fizzmere_precompiled_header(<name> <header>...): a header set that other targets reuse.
function(fizzmere_precompiled_header name)
  file(CONFIGURE OUTPUT ${name}.cpp CONTENT "")
  add_library(${name} OBJECT ${CMAKE_CURRENT_BINARY_DIR}/${name}.cpp)
  target_link_libraries(${name} PRIVATE fmt::fmt)
  target_precompile_headers(${name} PRIVATE ${ARGN})

  # The compiled header holds absolute paths, so it is never cached; ccache hashes this stand-in for it.
  set_target_properties(${name} PROPERTIES CXX_COMPILER_LAUNCHER "")
  file(CONFIGURE OUTPUT CMakeFiles/${name}.dir/cmake_pch.hxx.pch.sum CONTENT "${ARGN} ${fmt_VERSION}")
endfunction()

# Not REUSE_FROM, whose absolute -include would keep checkouts from sharing the cache.
function(fizzmere_use_precompiled_header target name)
  get_target_property(folder ${name} BINARY_DIR)
  set(header ${folder}/CMakeFiles/${name}.dir/cmake_pch.hxx.pch)
  get_target_property(sources ${target} SOURCES)
  set_source_files_properties(${sources} PROPERTIES OBJECT_DEPENDS ${header})
  target_compile_options(${target} PRIVATE "SHELL:-include-pch ${header}")
endfunction()

set(FIZZMERE_COMMON_HEADERS
  <algorithm> <any> <array> <atomic> <chrono> <cmath> <coroutine> <cstdint> <deque> <filesystem> <functional> <map>
  <memory> <mutex> <optional> <set> <source_location> <span> <string> <string_view> <unordered_map> <variant> <vector>
  <fmt/format.h> <glm/glm.hpp> <glm/gtc/quaternion.hpp>)
fizzmere_precompiled_header(common_headers ${FIZZMERE_COMMON_HEADERS})

# The whole game as a library. Folders may call each other in circles, which lld resolves in any order.
add_library(fizzmere_all INTERFACE)
if(FIZZMERE_SHARED_GAME)
  # With the sanitizers the game is a few hundred megabytes of code; one shared copy keeps every test program from
  # carrying its own. Calls inside the game bind inside it.
  file(CONFIGURE OUTPUT fizzmere_game.cpp CONTENT "")
  add_library(fizzmere_game SHARED ${CMAKE_CURRENT_BINARY_DIR}/fizzmere_game.cpp)
  target_link_options(fizzmere_game PRIVATE -Wl,-Bsymbolic-functions)
  target_link_libraries(fizzmere_all INTERFACE fizzmere_game)
endif()

function(fizzmere_add_sources target folder)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${folder}/*.cpp)
  target_sources(${target} PRIVATE ${sources})
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${target} PRIVATE fmt::fmt Threads::Threads)
endfunction()

# fizzmere_library(<folder> [<library>...]): the sources of one top folder of src/, if it has any.
function(fizzmere_library folder)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${folder}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_library(${folder} STATIC)
  fizzmere_add_sources(${folder} ${folder})
  target_link_libraries(${folder} PRIVATE ${ARGN})
  fizzmere_use_precompiled_header(${folder} common_headers)
  if(FIZZMERE_SHARED_GAME)
    target_link_libraries(fizzmere_game PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,${folder}>")
    target_link_libraries(fizzmere_all INTERFACE ${ARGN})
  else()
    target_link_libraries(fizzmere_all INTERFACE ${folder})
  endif()
endfunction()

# fizzmere_program(<name> <folder> [<library>...]): a program in bin/ on top of the game.
function(fizzmere_program name folder)
  add_executable(${name})
  fizzmere_add_sources(${name} ${folder})
  target_link_libraries(${name} PRIVATE fizzmere_all ${ARGN})
  fizzmere_use_precompiled_header(${name} common_headers)
endfunction()
