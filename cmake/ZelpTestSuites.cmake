# Run by CTest before the tests: registers one test per GoogleTest fixture of
# a test program, all the fixture's cases in one process (gtest names each
# case in the output).  Starting the program, its engine and its first copy
# of the database costs more than many a case, so a process per case wastes
# most of the run.  A fixture with more than ZELP_SUITE_MAX cases is split
# into parts of about equal size, so that the parallel run stays balanced.
#
# Set by the file that includes this one:
#   ZELP_SUITE_CMAKE   the cmake program (CTest does not tell it)
#   ZELP_SUITE_EXE     the test program
#   ZELP_SUITE_PREFIX  the start of every test name ("sales/")
#   ZELP_SUITE_LIST    where the registrations are kept between runs
#   ZELP_SUITE_ENV     the ENVIRONMENT of every test
#   ZELP_SUITE_FIXTURES  CTest fixtures the tests require
#   ZELP_SUITE_MAX     most cases in one process
#   ZELP_SUITE_ALONE   fixtures whose every case runs in a process of its own
#   ZELP_SUITE_SMALL_SCREEN  fixtures that run on a 1024x768 screen
#   ZELP_SUITE_WIDE_SCREEN   fixtures that run on a 1280x900 screen

if(NOT EXISTS "${ZELP_SUITE_EXE}")
  add_test("${ZELP_SUITE_PREFIX}NOT_BUILT" "${ZELP_SUITE_EXE}")
  return()
endif()

if(NOT EXISTS "${ZELP_SUITE_LIST}" OR "${ZELP_SUITE_EXE}" IS_NEWER_THAN "${ZELP_SUITE_LIST}"
   OR "${CMAKE_CURRENT_LIST_FILE}" IS_NEWER_THAN "${ZELP_SUITE_LIST}"
   OR "${CMAKE_PARENT_LIST_FILE}" IS_NEWER_THAN "${ZELP_SUITE_LIST}")
  execute_process(COMMAND "${ZELP_SUITE_CMAKE}" -E env ${ZELP_SUITE_ENV}
                          "${ZELP_SUITE_EXE}" --gtest_list_tests
                  OUTPUT_VARIABLE listing RESULT_VARIABLE rc ERROR_VARIABLE errors
                  TIMEOUT 300)
  if(NOT rc EQUAL 0)
    message(WARNING "${ZELP_SUITE_EXE} --gtest_list_tests failed (${rc}): ${errors}")
    # Fails, so that cases never listed cannot pass unseen.
    add_test("${ZELP_SUITE_PREFIX}LIST_FAILED" "${ZELP_SUITE_CMAKE}" -E false)
    return()
  endif()

  # The listing: "Suite." lines, each followed by "  Case" lines; either may
  # end in a "  # GetParam() = ..." comment.
  string(REPLACE ";" "\\;" listing "${listing}")
  string(REPLACE "\n" ";" lines "${listing}")
  set(suites "")
  foreach(line IN LISTS lines)
    string(REGEX REPLACE " +#.*$" "" line "${line}")
    if(line MATCHES "^([^ ].*)\\.$")
      set(suite "${CMAKE_MATCH_1}")
      list(APPEND suites "${suite}")
      set(cases_${suite} "")
    elseif(line MATCHES "^  ([^ ]+)$")
      set(case "${CMAKE_MATCH_1}")
      # Disabled cases do not run, as before.
      if(NOT case MATCHES "^DISABLED_" AND NOT suite MATCHES "(^|/)DISABLED_")
        list(APPEND cases_${suite} "${case}")
      endif()
    endif()
  endforeach()

  set(out "")
  macro(zelp_suite_test name filter count)
    set(env "${ZELP_SUITE_ENV}")
    if(small_screen)
      list(APPEND env "ZELP_TEST_SCREEN=1024x768")
    elseif(wide_screen)
      list(APPEND env "ZELP_TEST_SCREEN=1280x900")
    endif()
    string(APPEND out "add_test([==[${name}]==] [==[${ZELP_SUITE_EXE}]==] [==[--gtest_filter=${filter}]==])\n")
    string(APPEND out "set_tests_properties([==[${name}]==] PROPERTIES COST ${count}"
                      " ENVIRONMENT [==[${env}]==]")
    if(ZELP_SUITE_FIXTURES)
      string(APPEND out " FIXTURES_REQUIRED [==[${ZELP_SUITE_FIXTURES}]==]")
    endif()
    string(APPEND out ")\n")
  endmacro()

  foreach(suite IN LISTS suites)
    set(cases "${cases_${suite}}")
    list(LENGTH cases n)
    if(n EQUAL 0)
      continue()
    endif()
    # The fixture's own name without the instantiation's prefix.
    string(REGEX REPLACE "^.*/" "" bare "${suite}")
    list(FIND ZELP_SUITE_ALONE "${bare}" alone)
    list(FIND ZELP_SUITE_SMALL_SCREEN "${bare}" small)
    set(small_screen OFF)
    if(small GREATER -1)
      set(small_screen ON)
    endif()
    list(FIND ZELP_SUITE_WIDE_SCREEN "${bare}" wide)
    set(wide_screen OFF)
    if(wide GREATER -1)
      set(wide_screen ON)
    endif()
    if(alone GREATER -1)
      foreach(case IN LISTS cases)
        zelp_suite_test("${ZELP_SUITE_PREFIX}${suite}.${case}" "${suite}.${case}" 1)
      endforeach()
    elseif(n LESS_EQUAL ZELP_SUITE_MAX)
      zelp_suite_test("${ZELP_SUITE_PREFIX}${suite}" "${suite}.*" ${n})
    else()
      # Parts of about equal size, in the fixture's own order.
      math(EXPR parts "(${n} + ${ZELP_SUITE_MAX} - 1) / ${ZELP_SUITE_MAX}")
      set(first 0)
      foreach(part RANGE 1 ${parts})
        math(EXPR last "${n} * ${part} / ${parts} - 1")
        set(filter "")
        foreach(i RANGE ${first} ${last})
          list(GET cases ${i} case)
          list(APPEND filter "${suite}.${case}")
        endforeach()
        list(JOIN filter ":" filter)
        math(EXPR size "${last} - ${first} + 1")
        zelp_suite_test("${ZELP_SUITE_PREFIX}${suite}/${part}" "${filter}" ${size})
        math(EXPR first "${last} + 1")
      endforeach()
    endif()
  endforeach()
  file(WRITE "${ZELP_SUITE_LIST}" "${out}")
endif()

include("${ZELP_SUITE_LIST}")
