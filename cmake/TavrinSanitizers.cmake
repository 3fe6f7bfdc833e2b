# The sanitizer build (TAVRIN_SANITIZE): every target of the project is built with AddressSanitizer
# and UndefinedBehaviorSanitizer at -O1, undefined behaviour stops the program at its first report,
# and each test runs with leak detection on. A report of any kind fails the test that made it.
if(NOT TAVRIN_SANITIZE)
  set(TAVRIN_SANITIZER_ENVIRONMENT "")
  return()
endif()

set(CMAKE_CXX_FLAGS_RELWITHDEBINFO "-O1 -g -DNDEBUG")
add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
add_link_options(-fsanitize=address,undefined)

# Leaks inside libraries the project does not build, each suppressed with its reason in this file.
set(TAVRIN_LSAN_SUPPRESSIONS "${CMAKE_SOURCE_DIR}/cmake/lsan.supp")
set(TAVRIN_SANITIZER_ENVIRONMENT
  "ASAN_OPTIONS=detect_leaks=1"
  "UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1"
  "LSAN_OPTIONS=suppressions=${TAVRIN_LSAN_SUPPRESSIONS}:print_suppressions=0")
