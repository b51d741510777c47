if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang" OR CMAKE_CXX_COMPILER_VERSION VERSION_LESS 19)
  message(FATAL_ERROR
    "Fizzmere needs clang 19 or newer, not ${CMAKE_CXX_COMPILER_ID} ${CMAKE_CXX_COMPILER_VERSION}: g++ 12 destroys "
    "the captures of a yielded lambda twice. Use ./run.sh, or `cmake --preset release`.")
endif()

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_CXX_SCAN_FOR_MODULES OFF)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bin)

# Thin archives only point at their objects, so changing one source file copies nothing.
set(CMAKE_CXX_ARCHIVE_CREATE "<CMAKE_AR> qcST <TARGET> <OBJECTS>")
set(CMAKE_CXX_ARCHIVE_FINISH "")

# Replays depend on exact floats, hence no contraction.
add_compile_options(-Wall -Wextra -Werror -Wno-missing-field-initializers -ffp-contract=off -fdebug-compilation-dir=.)
# The standard library's own stable_sort calls a function that it has deprecated.
add_compile_options(-Wno-deprecated-declarations)
add_compile_definitions(GLM_FORCE_CTOR_INIT)
add_link_options(-fuse-ld=lld-19 -Wl,--as-needed)
if(CMAKE_BUILD_TYPE STREQUAL "Release")
  # The shipped game. Each function and datum has a section of its own, so that the link drops the code that nothing
  # reaches and folds identical functions whose address nothing compares; the game touches nearly every page of its
  # code as it plays, so a smaller program is less memory. Packed relative relocations shrink what every start applies.
  # Optimising at link across the folders (thin) takes 3-5% off the instructions of a level's busiest frames and 8% off
  # the board's, but makes the code 12-16% larger and a level's peak memory 1.5-3 MB higher; importing only the
  # smallest functions keeps the code 8% smaller and the peak where it was, for 1-2% and 4%, and links two to three
  # times as long. -O3 gains under 1% for 3% more code, and an x86-64-v2 baseline nothing measurable.
  add_compile_options(-ffunction-sections -fdata-sections)
  add_link_options(-Wl,--gc-sections -Wl,--icf=safe -Wl,-z,pack-relative-relocs)
else()
  # The standard library's checks find faults in the builds that test, fuzz and play under the sanitizers. The shipped
  # game leaves them out of its hot loops; an index that comes from data goes through the game's own checked At().
  add_compile_definitions(_GLIBCXX_ASSERTIONS)
endif()
if(FIZZMERE_SHARED_GAME)
  # Programs too, so that they share the precompiled headers.
  add_compile_options(-fPIC)
endif()

# A few links at a time: each one holds its whole output in memory.
set_property(GLOBAL PROPERTY JOB_POOLS link_jobs=4)
set(CMAKE_JOB_POOL_LINK link_jobs)

if(FIZZMERE_SANITIZE)
  # The dynamic-type check doubles the size of every member call and finds nothing that the address checks miss.
  add_compile_options(-fsanitize=address,undefined -fno-sanitize=vptr,function,alignment -fno-sanitize-recover=all)
  add_link_options(-fsanitize=address,undefined)
endif()

if(FIZZMERE_FUZZ)
  # Coverage for the fuzzer in every library; only the fuzzing program links its runtime.
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()

find_program(CCACHE ccache)
if(CCACHE)
  # Relative paths and a checksum in place of the precompiled header let checkouts share one cache.
  set(CMAKE_CXX_COMPILER_LAUNCHER
    env CCACHE_BASEDIR=${PROJECT_SOURCE_DIR} CCACHE_NOHASHDIR=1 CCACHE_DEPEND=1 CCACHE_PCH_EXTSUM=1
    CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime ${CCACHE})
endif()
