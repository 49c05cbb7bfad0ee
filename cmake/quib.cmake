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

# quib_library(NAME [SOURCES files...] [GLOB] DEPS public-libs... PRIVATE_DEPS libs...)
# With GLOB, every .cpp beside the CMakeLists.txt (not in subfolders) is a source.
function(quib_library name)
  cmake_parse_arguments(A "GLOB" "" "SOURCES;DEPS;PRIVATE_DEPS" ${ARGN})
  set(sources ${A_SOURCES})
  if(A_GLOB)
    file(GLOB globbed CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
    list(APPEND sources ${globbed})
  endif()
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${A_DEPS} PRIVATE ${A_PRIVATE_DEPS} quib_warnings)
endfunction()

# quib_test(NAME [SOURCES files...] [GLOB] DEPS libs...)
# A GoogleTest executable registered with CTest, test by test.
function(quib_test name)
  cmake_parse_arguments(A "GLOB" "" "SOURCES;DEPS" ${ARGN})
  set(sources ${A_SOURCES})
  if(A_GLOB)
    file(GLOB globbed CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
    list(APPEND sources ${globbed})
  endif()
  add_executable(${name} ${sources})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE ${A_DEPS} GTest::gtest GTest::gmock quib_test_main quib_warnings)
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST
    WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
    PROPERTIES ENVIRONMENT "QUIB_SOURCE_DIR=${PROJECT_SOURCE_DIR}")
endfunction()
