# GoogleTest: the system's build on the host; a cross build compiles the system's sources
# (/usr/src/googletest) with its own toolchain.
if(CMAKE_CROSSCOMPILING)
  set(QM_GOOGLETEST_SOURCE /usr/src/googletest CACHE PATH "GoogleTest sources for cross builds")
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  set(BUILD_GMOCK ON CACHE BOOL "" FORCE)
  add_subdirectory(${QM_GOOGLETEST_SOURCE} ${PROJECT_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)
else()
  find_package(GTest REQUIRED)
endif()
include(GoogleTest)

# How a test script starts a program of the build: directly, or through the emulator (Wine)
# of a cross build. Scripts run it as: $launcher "$program" ...
if(CMAKE_CROSSCOMPILING AND CMAKE_CROSSCOMPILING_EMULATOR)
  list(JOIN CMAKE_CROSSCOMPILING_EMULATOR " " QM_TEST_LAUNCHER)
else()
  set(QM_TEST_LAUNCHER "")
endif()

# qm_add_test_suite(NAME LABEL SOURCES... LIBS...): one GoogleTest executable per layer;
# the cases are discovered when ctest runs, so a cross build runs them through its emulator.
# QM_RESOURCE_LIBRARY_FILE names the resource library that the build made (a DLL on Windows).
function(qm_add_test_suite name)
  cmake_parse_arguments(ARG "" "LABEL" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE qm_options ${ARG_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  target_compile_definitions(${name} PRIVATE QM_TEST_DATA="${PROJECT_SOURCE_DIR}/tests/data"
                                             QM_BINARY_DIR="${PROJECT_BINARY_DIR}"
                                             QM_RESOURCE_LIBRARY_FILE="${QM_RESOURCE_FILE}")
  if(TARGET qm_resources)
    add_dependencies(${name} qm_resources)
  endif()
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 120 PROPERTIES LABELS "${ARG_LABEL}")
endfunction()
