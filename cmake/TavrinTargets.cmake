# Each source folder is one static library made of the files found in it, so that a new file
# needs no edit here.
function(tavrin_library name)
  cmake_parse_arguments(ARG "" "" "DIRS;LIBS" ${ARGN})
  set(sources "")
  foreach(dir IN LISTS ARG_DIRS)
    file(GLOB found CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/${dir}/*.cpp" "${CMAKE_SOURCE_DIR}/${dir}/*.h")
    list(APPEND sources ${found})
  endforeach()
  add_library(${name} STATIC ${sources} "${CMAKE_SOURCE_DIR}/cmake/empty.cpp")
  target_include_directories(${name} PUBLIC "${CMAKE_SOURCE_DIR}")
  target_link_libraries(${name} PUBLIC ${ARG_LIBS})
  target_compile_definitions(${name} PRIVATE
    TAVRIN_RESOURCES_DIR="${TAVRIN_RESOURCES_DIR}"
    TAVRIN_ASSETS_DIR="${TAVRIN_ASSETS_DIR}")
  target_compile_options(${name} PRIVATE -Wall -Wextra)
endfunction()

# The UI tests run a second time in real X11 windows (Qt's xcb platform in a private Xvfb server),
# and a third time there at a device pixel ratio of 2; their screenshots carry the platform in
# their names. Labels: "xcb" for both, "hidpi" for the second.
find_program(TAVRIN_XVFB Xvfb)
find_program(TAVRIN_XAUTH xauth)
if(TAVRIN_SANITIZE)
  # The sanitizer build checks memory and undefined behaviour; the windows are checked without it.
  set(TAVRIN_XCB_TESTS_DEFAULT OFF)
elseif(TAVRIN_XVFB AND TAVRIN_XAUTH)
  set(TAVRIN_XCB_TESTS_DEFAULT ON)
else()
  set(TAVRIN_XCB_TESTS_DEFAULT OFF)
  message(WARNING "Xvfb or xauth not found (scripts/setup.sh installs them): the real-window test runs are left out")
endif()
option(TAVRIN_XCB_TESTS "Run the UI tests in real X11 windows too" ${TAVRIN_XCB_TESTS_DEFAULT})

# One GoogleTest executable per test folder, run by CTest headless with its own temporary HOME.
# NO_QT: plain GoogleTest; NO_WINDOW: Qt tests that open no window, run headless only.
function(tavrin_test name)
  cmake_parse_arguments(ARG "NO_QT;NO_WINDOW" "DIR" "LIBS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/tests/${ARG_DIR}/*.cpp" "${CMAKE_SOURCE_DIR}/tests/${ARG_DIR}/*.h")
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  if(ARG_NO_QT)
    target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gtest_main)
  else()
    target_link_libraries(${name} PRIVATE ${ARG_LIBS} test_support)
  endif()
  target_compile_definitions(${name} PRIVATE
    TAVRIN_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
    TAVRIN_BUILD_DIR="${CMAKE_BINARY_DIR}"
    TAVRIN_RESOURCES_DIR="${TAVRIN_RESOURCES_DIR}"
    TAVRIN_ASSETS_DIR="${TAVRIN_ASSETS_DIR}")
  if(TAVRIN_SANITIZE)
    add_test(NAME ${name} COMMAND "${CMAKE_SOURCE_DIR}/scripts/sanitized-test.sh" $<TARGET_FILE:${name}>
                                  --gtest_color=no)
  else()
    add_test(NAME ${name} COMMAND ${name} --gtest_color=no)
  endif()
  set(environment "QT_QPA_PLATFORM=offscreen" "TAVRIN_SCREENS_DIR=${CMAKE_BINARY_DIR}/screens"
                  ${TAVRIN_SANITIZER_ENVIRONMENT})
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "${environment}" TIMEOUT 600)
  if(TAVRIN_XCB_TESTS AND NOT ARG_NO_QT AND NOT ARG_NO_WINDOW)
    set(xvfb "${CMAKE_SOURCE_DIR}/scripts/xvfb-test.sh")
    add_test(NAME ${name}_xcb COMMAND ${xvfb} $<TARGET_FILE:${name}> --gtest_color=no)
    set_tests_properties(${name}_xcb PROPERTIES
      ENVIRONMENT "QT_QPA_PLATFORM=xcb;TAVRIN_SCREENS_DIR=${CMAKE_BINARY_DIR}/screens"
      LABELS xcb TIMEOUT 600)
    add_test(NAME ${name}_xcb_2x COMMAND ${xvfb} $<TARGET_FILE:${name}> --gtest_color=no)
    set_tests_properties(${name}_xcb_2x PROPERTIES
      ENVIRONMENT "QT_QPA_PLATFORM=xcb;QT_SCALE_FACTOR=2;TAVRIN_XVFB_SCREEN=5120x2880x24;TAVRIN_SCREENS_DIR=${CMAKE_BINARY_DIR}/screens"
      LABELS "xcb;hidpi" TIMEOUT 600)
  endif()
endfunction()
