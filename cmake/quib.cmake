# Shared build settings and the helpers every module uses.

add_library(quib_warnings INTERFACE)
target_compile_options(quib_warnings INTERFACE -Wall -Wextra
  $<$<CONFIG:Debug>:-foptimize-sibling-calls>)
target_compile_definitions(quib_warnings INTERFACE $<$<CONFIG:Debug>:QUIB_DEV_CHECKS=1>)

# Links go through lld (or mold) when installed: the linking of each test executable is on the
# critical path of every edit, and the default linker takes several times as long.
set(QUIB_LINKER "" CACHE STRING "Linker for -fuse-ld (empty: mold or lld when the compiler can use one)")
if(NOT QUIB_LINKER)
  include(CheckLinkerFlag)
  foreach(candidate mold lld)
    check_linker_flag(CXX "-fuse-ld=${candidate}" QUIB_LINKER_${candidate}_WORKS)
    if(QUIB_LINKER_${candidate}_WORKS)
      set(QUIB_LINKER ${candidate})
      break()
    endif()
  endforeach()
endif()
if(QUIB_LINKER)
  add_link_options(-fuse-ld=${QUIB_LINKER})
  message(STATUS "Linking with ${QUIB_LINKER}")
endif()

if(QUIB_SANITIZE)
  add_compile_options(-fsanitize=${QUIB_SANITIZE} -fno-omit-frame-pointer)
  add_link_options(-fsanitize=${QUIB_SANITIZE})
endif()

# A debug build makes each engine module and the game a shared library: a test executable then
# links its own objects only, instead of a copy of the whole game each, and an edit of one game file
# relinks the game's library alone. Release builds keep static libraries.
if(CMAKE_BUILD_TYPE STREQUAL "Debug")
  set(quib_shared_default ON)
else()
  set(quib_shared_default OFF)
endif()
option(QUIB_SHARED_MODULES "Build the engine modules and the game as shared libraries" ${quib_shared_default})
if(QUIB_SHARED_MODULES)
  # One code model for every object, so that the libraries and the executables can share a
  # precompiled header.
  add_compile_options(-fPIC)
  # An executable is linked again when its own objects change, not each time a library it loads does.
  set(CMAKE_LINK_DEPENDS_NO_SHARED ON)
  set(quib_library_kind SHARED)
else()
  set(quib_library_kind STATIC)
endif()

# Static libraries are thin archives, which name their objects instead of copying them: an edit of one
# game file no longer rewrites the game's half-gigabyte archive before the links.
foreach(lang C CXX)
  set(CMAKE_${lang}_ARCHIVE_CREATE "<CMAKE_AR> qcT <TARGET> <LINK_FLAGS> <OBJECTS>")
  set(CMAKE_${lang}_ARCHIVE_APPEND "<CMAKE_AR> qT <TARGET> <LINK_FLAGS> <OBJECTS>")
endforeach()

# A debug build keeps each object's debug info in a .dwo file beside it, which gdb reads from there:
# a link of a test executable reads and writes a small part of what it did. The linker turns the
# name tables the compiler adds for it into gdb's index (and drops them), which only lld, mold and
# gold do.
if(QUIB_LINKER MATCHES "^(lld|mold|gold)$")
  add_compile_options($<$<CONFIG:Debug>:-gsplit-dwarf>)
  add_link_options($<$<CONFIG:Debug>:-Wl,--gdb-index>)
endif()

# Precompiled headers: the standard headers nearly every file includes and the engine's core value
# headers under the node (the node itself is edited too often to sit in them). Engine headers are
# named in angle brackets so that the generated header is the same in every checkout and ccache can
# share its objects between them.
option(QUIB_PCH "Precompile the common standard and engine headers" ON)
set(QUIB_PCH_STD <algorithm> <array> <cmath> <coroutine> <cstddef> <cstdint> <cstring> <functional>
  <limits> <map> <memory> <optional> <ostream> <span> <string> <string_view> <tuple> <unordered_map>
  <utility> <variant> <vector>)
set(QUIB_PCH_ENGINE <engine/core/math.h> <engine/core/enum_range.h> <engine/core/variant.h>
  <engine/core/class_info.h> <engine/core/object.h> <engine/core/signal.h> <engine/core/log.h>)
if(QUIB_PCH)
  # Engine modules share one header of the standard library; a target that reuses a precompiled header
  # must be built with the same options, hence these holders linked like their users.
  add_library(quib_pch_engine OBJECT ${PROJECT_SOURCE_DIR}/cmake/pch_holder.cpp)
  target_link_libraries(quib_pch_engine PRIVATE quib_warnings)
  target_precompile_headers(quib_pch_engine PRIVATE ${QUIB_PCH_STD})
endif()

# quib_use_pch(TARGET ENGINE|GAME): the engine modules reuse the standard library's header; the game
# precompiles its own with the engine's core headers.
function(quib_use_pch target kind)
  if(NOT QUIB_PCH)
    return()
  endif()
  if(kind STREQUAL "ENGINE")
    target_precompile_headers(${target} REUSE_FROM quib_pch_engine)
  else()
    target_precompile_headers(${target} PRIVATE ${QUIB_PCH_STD} ${QUIB_PCH_ENGINE})
  endif()
endfunction()

# A debug build compiles the files of a folder a few to an object: they share the parsing of the
# headers, their templates' instantiation and one copy of the inline code those hold, which under the
# sanitizers is most of what a file costs. Batches are cut per folder, so a file added or removed
# changes its own folder's batches only; a small batch keeps the rebuild after an edit short. Release
# builds, which the benchmarks measure, compile every file on its own.
# Files compiled together share one scope: a file that names a helper like a neighbour of its folder
# joins no batch (ALONE below), or the helper takes a name of its own.
if(CMAKE_BUILD_TYPE STREQUAL "Debug")
  set(quib_batch_default 4)
else()
  set(quib_batch_default 1)
endif()
set(QUIB_BATCH ${quib_batch_default} CACHE STRING "Files of a folder compiled as one object (1: each on its own)")

# quib_batch(TARGET [ALONE files...]): cuts the target's C++ sources into batches of QUIB_BATCH per folder.
function(quib_batch target)
  cmake_parse_arguments(A "" "" "ALONE" ${ARGN})
  if(NOT QUIB_BATCH GREATER 1)
    return()
  endif()
  set(alone "")
  foreach(src IN LISTS A_ALONE)
    get_filename_component(abs ${src} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
    list(APPEND alone ${abs})
  endforeach()
  get_target_property(sources ${target} SOURCES)
  foreach(src IN LISTS sources)
    if(NOT src MATCHES "\\.cpp$")
      continue()
    endif()
    get_filename_component(abs ${src} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
    if(abs IN_LIST alone)
      continue()
    endif()
    get_filename_component(dir ${abs} DIRECTORY)
    file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR} ${dir})
    string(MAKE_C_IDENTIFIER "${target}_${rel}" key)
    if(NOT DEFINED count_${key})
      set(count_${key} 0)
    endif()
    math(EXPR batch "${count_${key}} / ${QUIB_BATCH}")
    math(EXPR count_${key} "${count_${key}} + 1")
    set_property(SOURCE ${src} TARGET_DIRECTORY ${target} PROPERTY UNITY_GROUP ${key}_${batch})
  endforeach()
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_MODE GROUP)
  # A coroutine's frame holding a type of a file's own namespace is no fault when that file is
  # compiled inside a batch.
  target_compile_options(${target} PRIVATE $<$<CXX_COMPILER_ID:GNU>:-Wno-subobject-linkage>)
endfunction()

# quib_library(NAME [SOURCES files...] [GLOB] [PCH ENGINE|GAME] [ALONE files...] DEPS public-libs...
#              PRIVATE_DEPS libs...)
# With GLOB, every .cpp beside the CMakeLists.txt (not in subfolders) is a source.
function(quib_library name)
  cmake_parse_arguments(A "GLOB" "PCH" "SOURCES;ALONE;DEPS;PRIVATE_DEPS" ${ARGN})
  set(sources ${A_SOURCES})
  if(A_GLOB)
    file(GLOB globbed CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
    list(APPEND sources ${globbed})
  endif()
  add_library(${name} ${quib_library_kind} ${sources})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${A_DEPS} PRIVATE ${A_PRIVATE_DEPS} quib_warnings)
  if(NOT A_PCH)
    set(A_PCH ENGINE)
  endif()
  quib_use_pch(${name} ${A_PCH})
  quib_batch(${name} ALONE ${A_ALONE})
endfunction()

# quib_test(NAME [SOURCES files...] [GLOB] [ISOLATED] DEPS libs...)
# A GoogleTest executable registered with CTest suite by suite: a suite's tests share one process, as
# when the executable is run by hand, which spares a process start-up per test. With ISOLATED, every
# test gets a process of its own.
function(quib_test name)
  cmake_parse_arguments(A "GLOB;ISOLATED" "" "SOURCES;DEPS" ${ARGN})
  set(sources ${A_SOURCES})
  if(A_GLOB)
    file(GLOB globbed CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
    list(APPEND sources ${globbed})
  endif()
  add_executable(${name} ${sources})
  quib_batch(${name})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE ${A_DEPS} GTest::gtest GTest::gmock quib_test_main quib_warnings)
  if(QUIB_PCH)
    # Every test executable reuses one header of the standard library, GoogleTest and the engine's core.
    if(NOT TARGET quib_pch_tests)
      add_library(quib_pch_tests OBJECT ${PROJECT_SOURCE_DIR}/cmake/pch_holder.cpp)
      target_include_directories(quib_pch_tests PRIVATE ${PROJECT_SOURCE_DIR})
      target_link_libraries(quib_pch_tests PRIVATE GTest::gtest GTest::gmock quib_warnings)
      target_precompile_headers(quib_pch_tests PRIVATE ${QUIB_PCH_STD} <deque> <set> <sstream>
        <gtest/gtest.h> ${QUIB_PCH_ENGINE})
    endif()
    target_precompile_headers(${name} REUSE_FROM quib_pch_tests)
  endif()
  if(A_ISOLATED)
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST
      WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
      PROPERTIES ENVIRONMENT "QUIB_SOURCE_DIR=${PROJECT_SOURCE_DIR}")
    return()
  endif()
  # Listed as soon as the executable is linked, beside the rest of the build, rather than one
  # executable after another when ctest starts; ctest lists again any list missing or older than its
  # executable (cmake/quib_test_suites.cmake).
  set(include_file ${CMAKE_CURRENT_BINARY_DIR}/${name}_include.cmake)
  add_custom_command(TARGET ${name} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -DQUIB_TEST_EXE=$<TARGET_FILE:${name}>
      -DQUIB_TEST_SUITES_FILE=${CMAKE_CURRENT_BINARY_DIR}/${name}_suites.cmake
      -DQUIB_TEST_DIR=${CMAKE_CURRENT_BINARY_DIR}
      -DQUIB_TEST_ENVIRONMENT=QUIB_SOURCE_DIR=${PROJECT_SOURCE_DIR} -DQUIB_TEST_LIST_ONLY=ON
      -P ${PROJECT_SOURCE_DIR}/cmake/quib_test_suites.cmake
    VERBATIM)
  file(GENERATE OUTPUT ${include_file} CONTENT
"set(QUIB_TEST_EXE [==[$<TARGET_FILE:${name}>]==])
set(QUIB_TEST_SUITES_FILE [==[${CMAKE_CURRENT_BINARY_DIR}/${name}_suites.cmake]==])
set(QUIB_TEST_DIR [==[${CMAKE_CURRENT_BINARY_DIR}]==])
set(QUIB_TEST_ENVIRONMENT [==[QUIB_SOURCE_DIR=${PROJECT_SOURCE_DIR}]==])
include([==[${PROJECT_SOURCE_DIR}/cmake/quib_test_suites.cmake]==])
")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${include_file})
endfunction()
