# Shared helpers for the project's own targets: strict warnings on our code
# only. They are errors only when asked for (the test script asks), so that a
# newer compiler's new warning never breaks a plain build.
option(RADIO_WERROR "Treat warnings in our own code as errors" OFF)

function(radio_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow)
  if(RADIO_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

# radio_library(name SOURCES ... LIBS ...): a static library of our own code.
function(radio_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_LIBS})
  radio_warnings(${name})
endfunction()

# radio_test(name SOURCES ... LIBS ... [SCREENS WxH ... [SCREEN_FILES dir]]):
# a GoogleTest executable run by CTest on the offscreen platform. Each test
# gets its own settings folder. With SCREENS it runs once per screen size, as
# the test name_WxH, on an offscreen screen of that size described by
# tests/support/screens/WxH.json, or by WxH.json in the folder SCREEN_FILES
# of tests/support/screens.
function(radio_test name)
  cmake_parse_arguments(ARG "" "SCREEN_FILES" "SOURCES;LIBS;SCREENS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} radio_test_main GTest::gtest Qt6::Test)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  radio_warnings(${name})
  set(env "ASAN_OPTIONS=detect_leaks=0")
  if(NOT ARG_SCREENS)
    add_test(NAME ${name} COMMAND ${name})
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;${env}" TIMEOUT 300)
  endif()
  set(screens ${PROJECT_SOURCE_DIR}/tests/support/screens)
  if(ARG_SCREEN_FILES)
    set(screens ${screens}/${ARG_SCREEN_FILES})
  endif()
  foreach(screen ${ARG_SCREENS})
    set(config ${screens}/${screen}.json)
    add_test(NAME ${name}_${screen} COMMAND ${name})
    set_tests_properties(${name}_${screen} PROPERTIES
      ENVIRONMENT "QT_QPA_PLATFORM=offscreen:configfile=${config};RADIO_SCREEN=${screen};${env}" TIMEOUT 300)
  endforeach()
endfunction()
