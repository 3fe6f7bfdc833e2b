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

# One GoogleTest executable per test folder, run by CTest headless with its own temporary HOME.
function(tavrin_test name)
  cmake_parse_arguments(ARG "NO_QT" "DIR" "LIBS" ${ARGN})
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
  add_test(NAME ${name} COMMAND ${name} --gtest_color=no)
  set(environment "QT_QPA_PLATFORM=offscreen" "TAVRIN_SCREENS_DIR=${CMAKE_BINARY_DIR}/screens"
                  ${TAVRIN_SANITIZER_ENVIRONMENT})
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "${environment}" TIMEOUT 600)
endfunction()
