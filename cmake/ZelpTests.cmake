# Test programs: one per folder of tests, built with a precompiled header of
# their own and registered with CTest one fixture at a time.

# Most cases in one test process; longer fixtures are split (see
# ZelpTestSuites.cmake).
set(ZELP_SUITE_MAX 12 CACHE STRING "Most GoogleTest cases in one test process")

# Fixtures whose cases each keep a process of their own: those that make a
# database from db/ in each case (several seconds each) run side by side.
set(ZELP_SUITE_ALONE "FirstUser;SchemaUpgrade;UpgradeInterrupted;SupplierReturnUpgrade")

# The environment of every test process.
set(ZELP_TEST_ENV
  "QT_QPA_PLATFORM=offscreen;ZELP_TEMPLATE_DB=${ZELP_TEMPLATE_DB};FIREBIRD=${ZELP_BIN_DIR}/firebird")

# Fixtures that run on the smallest screen the programs serve, 1024x768
# (the offscreen platform's own is 800x800).
set(ZELP_SUITE_SMALL_SCREEN "WindowsOnScreen;FigureBoxes;FixedWidthLinesTest;WindowWidths;SupplierTextsOnScreen")
# Fixtures that run on a wider screen, 1280x900.
set(ZELP_SUITE_WIDE_SCREEN "WindowsOnAWideScreen")

# Every library (a test may bring windows of two subsystems together); the
# linker takes from them only what a test program uses.
get_property(ZELP_TEST_LIBS GLOBAL PROPERTY ZELP_LIBRARIES)

# The header of the tests: the libraries' one with GoogleTest.  It needs the
# definitions of a test program.
add_library(zelp_test_pch OBJECT ${PROJECT_SOURCE_DIR}/cmake/pch.cpp)
target_link_libraries(zelp_test_pch PRIVATE zelp_testsupport)
target_include_directories(zelp_test_pch PRIVATE ${FIREBIRD_INCLUDE_DIR})
target_compile_options(zelp_test_pch PRIVATE ${ZELP_WARNINGS})
target_precompile_headers(zelp_test_pch PRIVATE ${ZELP_PCH_HEADERS} <gtest/gtest.h>)
set_target_properties(zelp_test_pch PROPERTIES AUTOMOC OFF)

# A test program of the .cpp files in one folder, linking every library
# unless told which.
#   zelp_test(name dir [LIBS libraries] [FIXTURES CTest fixtures required])
function(zelp_test name dir)
  cmake_parse_arguments(T "" "" "LIBS;FIXTURES" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${dir}/*.cpp)
  if(NOT srcs)
    return()
  endif()
  if(NOT T_LIBS)
    set(T_LIBS ${ZELP_TEST_LIBS})
  endif()
  add_executable(${name} ${srcs})
  target_link_libraries(${name} PRIVATE ${T_LIBS} zelp_testsupport GTest::gtest Qt6::Test)
  # In a batch every test file counts as an included one, and GCC would warn
  # of each fixture in an anonymous namespace that a test class derives from.
  target_compile_options(${name} PRIVATE ${ZELP_WARNINGS} -Wno-subobject-linkage)
  target_precompile_headers(${name} REUSE_FROM zelp_test_pch)
  # Test files include the same widgets, GoogleTest and QtTest headers; in
  # batches they are read once per batch rather than once per file.
  zelp_unity(${name})

  # Registered when CTest starts, from the program's own list of cases.
  file(RELATIVE_PATH prefix ${CMAKE_CURRENT_SOURCE_DIR} ${dir})
  set(include_file ${CMAKE_CURRENT_BINARY_DIR}/${name}_include.cmake)
  file(GENERATE OUTPUT ${include_file} CONTENT
"set(ZELP_SUITE_CMAKE [==[${CMAKE_COMMAND}]==])
set(ZELP_SUITE_EXE [==[$<TARGET_FILE:${name}>]==])
set(ZELP_SUITE_PREFIX [==[${prefix}/]==])
set(ZELP_SUITE_LIST [==[${CMAKE_CURRENT_BINARY_DIR}/${name}_tests.cmake]==])
set(ZELP_SUITE_ENV [==[${ZELP_TEST_ENV}]==])
set(ZELP_SUITE_FIXTURES [==[${T_FIXTURES}]==])
set(ZELP_SUITE_MAX [==[${ZELP_SUITE_MAX}]==])
set(ZELP_SUITE_ALONE [==[${ZELP_SUITE_ALONE}]==])
set(ZELP_SUITE_SMALL_SCREEN [==[${ZELP_SUITE_SMALL_SCREEN}]==])
set(ZELP_SUITE_WIDE_SCREEN [==[${ZELP_SUITE_WIDE_SCREEN}]==])
include([==[${PROJECT_SOURCE_DIR}/cmake/ZelpTestSuites.cmake]==])
")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${include_file})
endfunction()

# A test program for every folder below `root` that holds .cpp files, named
# test_<folder> (test_platform_db for platform/db), except the folders (and
# those below them) named in `EXCEPT`.
function(zelp_test_folders root)
  cmake_parse_arguments(F "" "" "EXCEPT" ${ARGN})
  file(GLOB_RECURSE all CONFIGURE_DEPENDS ${root}/*.cpp)
  set(dirs "")
  foreach(src IN LISTS all)
    get_filename_component(d ${src} DIRECTORY)
    list(APPEND dirs ${d})
  endforeach()
  list(REMOVE_DUPLICATES dirs)
  list(SORT dirs)
  foreach(d IN LISTS dirs)
    file(RELATIVE_PATH rel ${root} ${d})
    string(REGEX MATCH "^[^/]+" top "${rel}")
    if(top IN_LIST F_EXCEPT)
      continue()
    endif()
    string(REPLACE "/" "_" name "${rel}")
    zelp_test(test_${name} ${d})
  endforeach()
endfunction()
