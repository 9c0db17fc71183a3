# Every outside address that the program knows. The defaults lead to the practice game;
# set others with `cmake --preset release -D<NAME>=<address>`.

set(VARNHOLT_MAIN_SERVER "http://localhost:18482/"
    CACHE STRING "Base URL of the game's public server, ending in /")
set(VARNHOLT_DEV_SERVER "http://localhost:18483/"
    CACHE STRING "Base URL of the game's development server, ending in /")
