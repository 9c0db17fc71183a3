// The interpreter's enumerations. They compare by code and print as their names.
#pragma once

#include <string_view>

namespace Scripting::LuaModded {

enum class LuaType {
  TNONE = -1,
  TNIL,
  TBOOLEAN,
  TLIGHTUSERDATA,
  TNUMBER,
  TSTRING,
  TTABLE,
  TFUNCTION,
  TUSERDATA,
  TTHREAD
};

enum class GCCONTROL {
  GCSTOP,
  GCRESTART,
  GCCOLLECT,
  GCCOUNT,
  GCCOUNTB,
  GCSTEP,
  GCSETPAUSE,
  GCSETSTEPMUL
};

std::string_view name_of(LuaType type);
std::string_view name_of(GCCONTROL command);

/// These throw ProgramFailure for what lies outside the enumeration.
LuaType luatype_from_code(int code);
GCCONTROL gccontrol_from_code(int code);
inline GCCONTROL successor(GCCONTROL command) {
  return gccontrol_from_code(static_cast<int>(command) + 1);
}
inline GCCONTROL predecessor(GCCONTROL command) {
  return gccontrol_from_code(static_cast<int>(command) - 1);
}

}  // namespace Scripting::LuaModded
