# Shared build helpers.

set(ZELP_WARNINGS -Wall -Wextra -Wno-unused-parameter)

# One static library per source folder; sources are every .cpp below it.
#   zelp_library(name dir [DEPS libraries it builds on] [EXCLUDE subfolders built apart])
function(zelp_library name dir)
  cmake_parse_arguments(L "" "" "DEPS;EXCLUDE" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${dir}/*.cpp)
  file(GLOB_RECURSE hdrs CONFIGURE_DEPENDS ${dir}/*.h)
  foreach(sub ${L_EXCLUDE})
    list(FILTER srcs EXCLUDE REGEX "^${dir}/${sub}/")
    list(FILTER hdrs EXCLUDE REGEX "^${dir}/${sub}/")
  endforeach()
  if(NOT srcs)
    # A folder whose code has not arrived yet still gives its name to link to.
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${name} INTERFACE ${L_DEPS})
    return()
  endif()
  add_library(${name} STATIC ${srcs} ${hdrs})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_compile_options(${name} PRIVATE ${ZELP_WARNINGS})
  target_link_libraries(${name} PUBLIC ${L_DEPS})
  zelp_pch(${name})
endfunction()

# Precompiled header shared by every target that names it.
function(zelp_pch target)
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY")
    return()
  endif()
  target_precompile_headers(${target} PRIVATE
    <QString> <QStringList> <QVariant> <QDate> <QDateTime> <QByteArray>
    <vector> <string> <memory> <optional> <functional> <map>)
endfunction()

# One test executable per test folder, each case registered with CTest.
function(zelp_test name dir)
  cmake_parse_arguments(T "" "" "LIBS;FIXTURES" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${dir}/*.cpp)
  if(NOT srcs)
    return()
  endif()
  add_executable(${name} ${srcs})
  target_link_libraries(${name} PRIVATE ${T_LIBS} zelp_testsupport GTest::gtest Qt6::Test)
  target_compile_options(${name} PRIVATE ${ZELP_WARNINGS})
  zelp_pch(${name})
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;ZELP_TEMPLATE_DB=${ZELP_TEMPLATE_DB};FIREBIRD=${ZELP_BIN_DIR}/firebird"
               FIXTURES_REQUIRED "${T_FIXTURES}")
endfunction()

function(zelp_make_firebird_root root)
  execute_process(COMMAND ${PROJECT_SOURCE_DIR}/scripts/make-firebird-root ${root}
                  RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "Firebird root could not be made at ${root}")
  endif()
endfunction()
