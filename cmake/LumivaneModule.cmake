# Helpers that keep every folder's CMakeLists.txt a few lines long.

# Adds every direct child folder of the current folder that has a CMakeLists.txt, in name order.
function(lumivane_add_subdirectories)
  file(GLOB children LIST_DIRECTORIES true RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/*)
  list(SORT children)
  foreach(child ${children})
    if(IS_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/${child} AND EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${child}/CMakeLists.txt)
      add_subdirectory(${child})
    endif()
  endforeach()
endfunction()

# The layer table (cmake/layers.txt). Each layer folder gets an include root of its own in the build
# tree that holds that folder alone, so a library can name only the headers of its own layer and of
# the libraries it links: an engine library that names gameplay/... does not compile.
file(STRINGS ${CMAKE_CURRENT_LIST_DIR}/layers.txt lumivane_layer_lines REGEX "^layer ")
set(LUMIVANE_LAYER_FOLDERS "")
foreach(line ${lumivane_layer_lines})
  string(REGEX REPLACE "^layer [0-9]+ " "" folder "${line}")
  list(APPEND LUMIVANE_LAYER_FOLDERS ${folder})
endforeach()

# Sets <out> to the include root of the layer folder that holds the current folder.
function(lumivane_layer_include_root out)
  file(RELATIVE_PATH here ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  set(layer "")
  foreach(folder ${LUMIVANE_LAYER_FOLDERS})
    string(LENGTH "${folder}" length)
    string(LENGTH "${layer}" best_length)
    if((here STREQUAL folder OR here MATCHES "^${folder}/") AND length GREATER best_length)
      set(layer ${folder})
    endif()
  endforeach()
  if(NOT layer)
    message(FATAL_ERROR "${here} lies in no folder of cmake/layers.txt")
  endif()
  # Headers under src/ are named from src/ (gameplay/...), the others from the project (engine/...).
  string(REGEX REPLACE "^src/" "" name ${layer})
  string(REPLACE "/" "_" root_name ${layer})
  set(root ${PROJECT_BINARY_DIR}/include_roots/${root_name})
  if(NOT EXISTS ${root}/${name})
    file(MAKE_DIRECTORY ${root})
    file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${layer} ${root}/${name} SYMBOLIC)
  endif()
  set(${out} ${root} PARENT_SCOPE)
endfunction()

# lumivane_module(<target> [DEPS <targets or libraries>...] [PRIVATE_DEPS ...])
# One folder, one static library made of the folder's *.cpp files. Its include root is its layer's
# (see lumivane_layer_include_root); the roots of what it links come with the links.
function(lumivane_module target)
  cmake_parse_arguments(ARG "" "" "DEPS;PRIVATE_DEPS" ${ARGN})
  lumivane_layer_include_root(root)
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.c)
  if(sources)
    add_library(${target} STATIC ${sources})
    target_include_directories(${target} PUBLIC ${root})
    target_link_libraries(${target} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
  else()
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE ${root})
    target_link_libraries(${target} INTERFACE ${ARG_DEPS})
  endif()
endfunction()

# Mesa's GL drivers leak a few blocks per context and unload themselves before LeakSanitizer
# reports, so the leaks cannot be suppressed by module name; runs that make a GL context switch
# leak detection off (AddressSanitizer's other checks stay on).
set(LUMIVANE_GL_TEST_ENVIRONMENT "ASAN_OPTIONS=detect_leaks=0")

# lumivane_test(<target> [THREADS] [GL] [TIMEOUT <seconds>] DEPS <targets>...)
# One GoogleTest binary of the folder's *.cpp files, registered with CTest. THREADS marks a suite
# whose cross-thread code the ThreadSanitizer build checks (label "threads", target threads_tests).
# GL marks a suite that makes a GL context (label "gl", see LUMIVANE_GL_TEST_ENVIRONMENT).
# TIMEOUT bounds each of its tests (300 s unless given).
# What a suite leaves behind goes to its artifact folder in the build tree (tests/support/ArtifactPath.h).
function(lumivane_test target)
  cmake_parse_arguments(ARG "THREADS;GL" "TIMEOUT" "DEPS" ${ARGN})
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 300)
  endif()
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_executable(${target} ${sources})
  target_compile_definitions(${target} PRIVATE LUMIVANE_TEST_ARTIFACT_DIR="${CMAKE_CURRENT_BINARY_DIR}/artifacts")
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}/tests)
  target_link_libraries(${target} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gtest_main GTest::gmock)
  if(ARG_THREADS)
    gtest_discover_tests(${target} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT ${ARG_TIMEOUT} LABELS threads)
    add_dependencies(threads_tests ${target})
  elseif(ARG_GL)
    gtest_discover_tests(${target} DISCOVERY_TIMEOUT 60
                         PROPERTIES TIMEOUT ${ARG_TIMEOUT} LABELS gl ENVIRONMENT "${LUMIVANE_GL_TEST_ENVIRONMENT}")
  else()
    gtest_discover_tests(${target} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT ${ARG_TIMEOUT})
  endif()
endfunction()

# lumivane_bench(<target> SOURCES <files>... DEPS <targets>...)
# One Google Benchmark binary linked with the counting allocator (bench/support).
function(lumivane_bench target)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${target} ${ARG_SOURCES})
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}/bench)
  target_link_libraries(${target} PRIVATE ${ARG_DEPS} bench_support benchmark::benchmark)
endfunction()

# lumivane_expect_exit(<test> CODE <exit code> [MATCH <regex>] COMMAND <target or program> <args>...)
# A test of a command's exact exit code (see ExpectExit.cmake), and of its output when MATCH is given.
function(lumivane_expect_exit name)
  cmake_parse_arguments(ARG "" "CODE;MATCH" "COMMAND" ${ARGN})
  list(POP_FRONT ARG_COMMAND program)
  if(TARGET ${program})
    set(program $<TARGET_FILE:${program}>)
  endif()
  set(match "")
  if(DEFINED ARG_MATCH)
    set(match "-DMATCH=${ARG_MATCH}")
  endif()
  add_test(NAME ${name} COMMAND ${CMAKE_COMMAND} -DCODE=${ARG_CODE} ${match} -P ${PROJECT_SOURCE_DIR}/cmake/ExpectExit.cmake
                                -- ${program} ${ARG_COMMAND})
endfunction()
