# Shared build helpers.

set(ZELP_WARNINGS -Wall -Wextra -Wno-unused-parameter)

# Unity builds: every library and test program compiles its sources in
# batches of this many files, so that the headers its files include are read
# once per batch.  Files of one target therefore define no helper of the same
# name in an anonymous namespace or as static (they would clash in a batch):
# what several files need is declared once in a header.  A library whose
# files still clash says NO_UNITY until they are renamed.
option(ZELP_UNITY_BUILD "Compile in batches (unity build)" ON)
set(ZELP_UNITY_BATCH_SIZE 8 CACHE STRING "Source files per unity batch")

# What nearly every file includes, precompiled once for the libraries and
# programs (zelp_pch) and once for the tests (zelp_test_pch) rather than once
# per target.  Measured with GCC 12 at -O2 -g: a header holding the widgets
# and the platform headers as well grows past 200 MB, and reading it costs
# each file about what it saves (the templates their inline code uses are
# instantiated again in every file), so it stays this small.
set(ZELP_PCH_HEADERS
  <QString> <QStringList> <QVariant> <QDate> <QDateTime> <QByteArray>
  <vector> <string> <memory> <optional> <functional> <map>)

# The target that builds the shared header.  Its compile definitions and flags
# are those of every target that reuses it (the Qt modules zelp_platform_ui
# links), or the compiler would refuse the header.
add_library(zelp_pch OBJECT ${PROJECT_SOURCE_DIR}/cmake/pch.cpp)
target_link_libraries(zelp_pch PRIVATE
  Qt6::Core Qt6::Gui Qt6::Widgets Qt6::PrintSupport Qt6::Network)
target_include_directories(zelp_pch PRIVATE ${PROJECT_SOURCE_DIR}/src ${FIREBIRD_INCLUDE_DIR})
target_compile_options(zelp_pch PRIVATE ${ZELP_WARNINGS})
target_precompile_headers(zelp_pch PRIVATE ${ZELP_PCH_HEADERS})
set_target_properties(zelp_pch PROPERTIES AUTOMOC OFF)

# The same header for the libraries without widgets, built with their flags
# (the Qt modules zelp_platform links: Core, Gui and Network).
add_library(zelp_engine_pch OBJECT ${PROJECT_SOURCE_DIR}/cmake/pch.cpp)
target_link_libraries(zelp_engine_pch PRIVATE Qt6::Core Qt6::Gui Qt6::Network)
target_include_directories(zelp_engine_pch PRIVATE ${PROJECT_SOURCE_DIR}/src ${FIREBIRD_INCLUDE_DIR})
target_compile_options(zelp_engine_pch PRIVATE ${ZELP_WARNINGS})
target_precompile_headers(zelp_engine_pch PRIVATE ${ZELP_PCH_HEADERS})
set_target_properties(zelp_engine_pch PROPERTIES AUTOMOC OFF)

# Unity batches for a target, when the build uses them.
function(zelp_unity target)
  if(ZELP_UNITY_BUILD)
    set_target_properties(${target} PROPERTIES
      UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${ZELP_UNITY_BATCH_SIZE})
  endif()
endfunction()

# One static library per source folder; sources are every .cpp below it.
#   zelp_library(name dir [NO_UNITY] [NO_WIDGETS] [DEPS libraries it builds on]
#                [EXCLUDE subfolders, or files without their ending, built apart])
# NO_WIDGETS: a library that must not reach Qt Widgets, not even through the
# libraries it builds on (checked by zelp_check_no_widgets).
function(zelp_library name dir)
  cmake_parse_arguments(L "NO_UNITY;NO_WIDGETS" "" "DEPS;EXCLUDE" ${ARGN})
  set_property(GLOBAL APPEND PROPERTY ZELP_LIBRARIES ${name})
  if(L_NO_WIDGETS)
    set_property(GLOBAL APPEND PROPERTY ZELP_NO_WIDGET_LIBRARIES ${name})
  endif()
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${dir}/*.cpp)
  file(GLOB_RECURSE hdrs CONFIGURE_DEPENDS ${dir}/*.h)
  foreach(sub ${L_EXCLUDE})
    list(FILTER srcs EXCLUDE REGEX "^${dir}/${sub}(/|\\.cpp$)")
    list(FILTER hdrs EXCLUDE REGEX "^${dir}/${sub}(/|\\.h$)")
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
  if(L_NO_WIDGETS)
    target_precompile_headers(${name} REUSE_FROM zelp_engine_pch)
  else()
    target_precompile_headers(${name} REUSE_FROM zelp_pch)
  endif()
  if(NOT L_NO_UNITY)
    zelp_unity(${name})
  endif()
endfunction()

# Fails the configuration when a library said NO_WIDGETS reaches Qt Widgets
# (or Qt PrintSupport, which stands on it) through any library it links.
function(zelp_check_no_widgets)
  get_property(libs GLOBAL PROPERTY ZELP_NO_WIDGET_LIBRARIES)
  foreach(lib IN LISTS libs)
    set(seen "")
    set(todo ${lib})
    while(todo)
      list(POP_FRONT todo t)
      if(t MATCHES "^\\$<LINK_ONLY:(.+)>$")
        set(t ${CMAKE_MATCH_1})
      endif()
      if(t IN_LIST seen OR NOT TARGET ${t})
        continue()
      endif()
      list(APPEND seen ${t})
      get_target_property(aliased ${t} ALIASED_TARGET)
      if(aliased)
        set(t ${aliased})
      endif()
      if(t MATCHES "^Qt6::(Widgets|PrintSupport)$" OR t MATCHES "^Qt6::(Widgets|PrintSupport)Private$")
        message(FATAL_ERROR "${lib} is a library without widgets, yet it links ${t}")
      endif()
      get_target_property(type ${t} TYPE)
      set(deps "")
      if(NOT type STREQUAL "INTERFACE_LIBRARY")
        get_target_property(direct ${t} LINK_LIBRARIES)
        if(direct)
          list(APPEND deps ${direct})
        endif()
      endif()
      get_target_property(iface ${t} INTERFACE_LINK_LIBRARIES)
      if(iface)
        list(APPEND deps ${iface})
      endif()
      list(APPEND todo ${deps})
    endwhile()
  endforeach()
endfunction()

# Programs and benchmarks of one file share the libraries' header; one that
# links only libraries without widgets (NO_WIDGETS) takes theirs.
function(zelp_pch target)
  cmake_parse_arguments(P "NO_WIDGETS" "" "" ${ARGN})
  if(P_NO_WIDGETS)
    target_precompile_headers(${target} REUSE_FROM zelp_engine_pch)
  else()
    target_precompile_headers(${target} REUSE_FROM zelp_pch)
  endif()
endfunction()

function(zelp_make_firebird_root root)
  execute_process(COMMAND ${PROJECT_SOURCE_DIR}/scripts/make-firebird-root ${root}
                  RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "Firebird root could not be made at ${root}")
  endif()
endfunction()
