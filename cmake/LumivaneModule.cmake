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

# lumivane_module(<target> [DEPS <targets or libraries>...])
# One folder, one static library made of the folder's *.cpp files. Includes are rooted at the
# project (engine/...) and at src/ (gameplay/..., global/...).
function(lumivane_module target)
  cmake_parse_arguments(ARG "" "" "DEPS;PRIVATE_DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.c)
  if(sources)
    add_library(${target} STATIC ${sources})
    target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${target} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
  else()
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/src)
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
