# Helpers shared by every folder's CMakeLists.txt.

# Adds a folder when it already has a CMakeLists.txt, so that folders can
# arrive one at a time.
function(kolpa_optional_subdirectory dir)
  if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/CMakeLists.txt)
    add_subdirectory(${dir})
  endif()
endfunction()

# kolpa_test(NAME sources... LIBS libs... [GUI] [XVFB])
# One GoogleTest executable registered as one CTest test. GUI tests run on the
# offscreen platform; XVFB tests run under xvfb-run with a real X server.
function(kolpa_test name)
  cmake_parse_arguments(KT "GUI;XVFB" "" "LIBS" ${ARGN})
  add_executable(${name} ${KT_UNPARSED_ARGUMENTS})
  target_link_libraries(${name} PRIVATE ${KT_LIBS} GTest::gtest GTest::gmock)
  if(NOT KT_GUI AND NOT KT_XVFB)
    target_link_libraries(${name} PRIVATE GTest::gtest_main)
  endif()
  if(KT_XVFB)
    add_test(NAME ${name} COMMAND xvfb-run -a $<TARGET_FILE:${name}>)
  else()
    add_test(NAME ${name} COMMAND ${name})
  endif()
  set(env "LC_ALL=C.UTF-8")
  if(KT_GUI)
    list(APPEND env "QT_QPA_PLATFORM=offscreen")
  endif()
  if(SANITIZE)
    # Leaks are checked where no QApplication runs: the window and X tests
    # hold what the toolkit and its plugins keep for the process's life.
    if(KT_GUI OR KT_XVFB)
      list(APPEND env "ASAN_OPTIONS=detect_leaks=0")
    else()
      list(APPEND env "ASAN_OPTIONS=detect_leaks=1")
    endif()
    list(APPEND env "UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1")
  endif()
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "${env}" TIMEOUT 600)
  if(KT_XVFB)
    # xvfb-run -a picks its display by a race that parallel runs can lose.
    set_tests_properties(${name} PROPERTIES RESOURCE_LOCK xvfb)
  endif()
endfunction()
