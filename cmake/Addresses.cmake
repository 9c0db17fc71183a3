# Every outside address that the program knows. The defaults lead to the practice game;
# set others with `cmake --preset release -D<NAME>=<address>`.

set(VARNHOLT_MAIN_SERVER "http://localhost:18482/"
    CACHE STRING "Base URL of the game's public server, ending in /")
set(VARNHOLT_DEV_SERVER "http://localhost:18483/"
    CACHE STRING "Base URL of the game's development server, ending in /")

set(VARNHOLT_UPSTREAM_DATA "http://localhost:18482/upstream/src/data/"
    CACHE STRING "Directory of the item and recipe tables, ending in src/data/")
set(VARNHOLT_UPSTREAM_SOURCE "http://localhost:18482/upstream/src/encounters.txt"
    CACHE STRING "Source file that lists the semi-rare encounters; mirrored under its last segment")
set(VARNHOLT_USERSCRIPT_SITE "http://localhost:18482/"
    CACHE STRING "Site of the user scripts with choice spoilers and pulverize groups, ending in /")
set(VARNHOLT_HOME_SITE "http://localhost:18482/"
    CACHE STRING "Site with the mirror of those sources and the latest version, ending in /")
