set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY "${PROJECT_BINARY_DIR}/bin")
set(CMAKE_CXX_FLAGS_RELEASE "-O2 -DNDEBUG")

add_compile_options(-Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wno-sign-conversion)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  # GCC 12 raises these inside std::string and std::variant, for correct code.
  add_compile_options(-Wno-restrict -Wno-maybe-uninitialized)
endif()

set(VARNHOLT_SANITIZERS "" CACHE STRING "Value of -fsanitize= for everything that is built")
if(VARNHOLT_SANITIZERS)
  add_compile_options(-fsanitize=${VARNHOLT_SANITIZERS} -fno-sanitize-recover=all
                      -fno-omit-frame-pointer -g1)
  # This one check needs a free descriptor, and raises false alarms in the test that has none.
  add_compile_options(-fno-sanitize=vptr)
  add_compile_definitions(_GLIBCXX_ASSERTIONS)
  add_link_options(-fsanitize=${VARNHOLT_SANITIZERS})
endif()
