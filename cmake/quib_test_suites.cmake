# Run by ctest before the tests (one include per test executable): adds one test per GoogleTest suite
# of the executable, all of a suite's tests in one process. The suites are listed again only when the
# executable is newer than its list. Set by the include: QUIB_TEST_EXE, QUIB_TEST_SUITES_FILE,
# QUIB_TEST_DIR (the working directory) and QUIB_TEST_ENVIRONMENT. The build runs it after each link
# with QUIB_TEST_LIST_ONLY, which writes the list and adds nothing.
if(NOT EXISTS "${QUIB_TEST_EXE}")
  get_filename_component(exe_name "${QUIB_TEST_EXE}" NAME)
  add_test("${exe_name}_NOT_BUILT" "${exe_name}_NOT_BUILT")
  return()
endif()

if(NOT EXISTS "${QUIB_TEST_SUITES_FILE}" OR "${QUIB_TEST_EXE}" IS_NEWER_THAN "${QUIB_TEST_SUITES_FILE}")
  execute_process(COMMAND "${QUIB_TEST_EXE}" --gtest_list_tests
    WORKING_DIRECTORY "${QUIB_TEST_DIR}"
    OUTPUT_VARIABLE listing ERROR_VARIABLE listing_errors RESULT_VARIABLE listed TIMEOUT 300)
  set(script "")
  if(NOT listed EQUAL 0)
    get_filename_component(exe_name "${QUIB_TEST_EXE}" NAME)
    string(REPLACE "\n" " " listing_errors "${listing_errors}")
    # A test that fails with the reason, rather than a silent run of nothing.
    string(APPEND script "add_test([==[${exe_name}_LISTS_ITS_TESTS]==] sh -c [==[echo '${QUIB_TEST_EXE} "
      "--gtest_list_tests failed (${listed}): ${listing_errors}'; exit 1]==])\n")
  else()
    string(REPLACE "\n" ";" lines "${listing}")
    foreach(line IN LISTS lines)
      # Suite lines start in the first column and end in a dot (a comment may follow for typed suites).
      if(line MATCHES "^([^ #][^ ]*)\\.( .*)?$")
        set(suite "${CMAKE_MATCH_1}")
        if(suite MATCHES "^DISABLED_")
          continue()
        endif()
        string(APPEND script "add_test([==[${suite}]==] [==[${QUIB_TEST_EXE}]==] [==[--gtest_filter=${suite}.*]==])\n"
          "set_tests_properties([==[${suite}]==] PROPERTIES WORKING_DIRECTORY [==[${QUIB_TEST_DIR}]==] "
          "ENVIRONMENT [==[${QUIB_TEST_ENVIRONMENT}]==])\n")
      endif()
    endforeach()
  endif()
  file(WRITE "${QUIB_TEST_SUITES_FILE}" "${script}")
endif()
if(NOT QUIB_TEST_LIST_ONLY)
  include("${QUIB_TEST_SUITES_FILE}")
endif()
