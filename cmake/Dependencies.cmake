# The Debian packages behind these are listed in tools/packages.txt.

find_package(Threads REQUIRED)
find_package(Boost 1.74 REQUIRED)
find_package(BZip2 REQUIRED)
find_package(fmt REQUIRED)

find_package(PkgConfig REQUIRED)
# The C++ build of Lua raises its errors as exceptions, so destructors run while they unwind.
pkg_check_modules(lua REQUIRED IMPORTED_TARGET lua5.1-c++)
pkg_check_modules(md REQUIRED IMPORTED_TARGET libmd)
pkg_check_modules(rapidjson REQUIRED IMPORTED_TARGET RapidJSON)
pkg_check_modules(uriparser REQUIRED IMPORTED_TARGET liburiparser)
# RE2's pkg-config file would set the language standard back to C++11.
find_library(RE2_LIBRARY re2 REQUIRED)
