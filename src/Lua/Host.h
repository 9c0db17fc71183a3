#pragma once

#include "HardcodedGameStuff/Sources.h"
#include "Qor/Util/ConnRef.h"

struct lua_State;

namespace Lua {

/// All that the host functions of one script run can reach, besides files.
struct Host {
  const Qor::Util::ConnRefT& conn;
  const HardcodedGameStuff::DataSources& sources;

  State::StateMaps& state() const { return *conn.connStateRef; }
};

}  // namespace Lua
