// The addresses of this build, from cmake/Addresses.cmake, and how long a download from a data
// source may wait. The layers below get them as arguments.
#pragma once

#include "HardcodedGameStuff/Sources.h"
#include "Qor/Http/Sessions.h"

namespace proxy {

extern const Qor::Http::GameServers game_servers;
extern const HardcodedGameStuff::DataSources data_sources;

}  // namespace proxy
