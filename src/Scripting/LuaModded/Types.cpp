/*
 * Maps the interpreter's enumerations to their names and integer codes to enumerators, relying on
 * each enumeration being free of gaps and in the order of its name table.
 */
#include "Scripting/LuaModded/Types.h"

#include <string>

#include "Platform/Failure.h"

namespace Scripting::LuaModded {
namespace {

template <typename Enum>
Enum from_code(int code, Enum first, Enum last, const std::string& enumeration) {
  // Any int may be cast, as the underlying type of these scoped enumerations is int, so the range
  // can be checked afterwards.
  const auto value = static_cast<Enum>(code);
  if (value >= first && value <= last) return value;
  throw Platform::ProgramFailure("no " + enumeration + " has the code " + std::to_string(code));
}

}  // namespace

std::string_view name_of(LuaType type) {
  constexpr std::string_view names[] = {"TNONE",     "TNIL",    "TBOOLEAN", "TLIGHTUSERDATA",
                                        "TNUMBER",   "TSTRING", "TTABLE",   "TFUNCTION",
                                        "TUSERDATA", "TTHREAD"};
  // TNONE is -1, so codes shift by one: TNIL, code 0, takes names[1].
  return names[static_cast<int>(type) + 1];
}

std::string_view name_of(GCCONTROL command) {
  constexpr std::string_view names[] = {"GCSTOP",   "GCRESTART", "GCCOLLECT",  "GCCOUNT",
                                        "GCCOUNTB", "GCSTEP",    "GCSETPAUSE", "GCSETSTEPMUL"};
  return names[static_cast<int>(command)];
}

LuaType luatype_from_code(int code) {
  return from_code(code, LuaType::TNONE, LuaType::TTHREAD, "LuaType");
}

GCCONTROL gccontrol_from_code(int code) {
  return from_code(code, GCCONTROL::GCSTOP, GCCONTROL::GCSETSTEPMUL, "GCCONTROL");
}

}  // namespace Scripting::LuaModded
