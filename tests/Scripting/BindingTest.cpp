#include "Scripting/LuaModded/Callbacks.h"
#include "Scripting/LuaModded/Chunks.h"
#include "Scripting/LuaModded/Globals.h"
#include "Scripting/LuaModded/HostFunction.h"
#include "support/Test.h"

namespace Scripting::LuaModded {
namespace {

using enum LuaType;
using Platform::ProgramFailure;
using Platform::UserFailure;
using Cases = std::vector<std::pair<std::string, std::string>>;

class Binding : public testing::Test {
 protected:
  Binding() { openlibs(L); }

  /// The chunk's first result, or "!" and its error.
  std::string run(const std::string& source) {
    const bool failed = load(L, source, "=test") != 0 || call(L, 0, 1) != 0;
    const std::string text = tostring(L, -1);
    pop(L, 1);
    return failed ? "!" + text : text;
  }

  void expect_runs(const Cases& cases) {
    for (const auto& [source, expected] : cases) EXPECT_EQ(run(source), expected) << source;
  }

  std::string stack() {
    std::string slots;
    for (int index = 1; index <= gettop(L); ++index) slots += tostring(L, index) + " ";
    return slots;
  }

  template <typename T>
  void expect_round_trip(const T& value, LuaType pushed_as) {
    push(L, value);
    EXPECT_EQ(luatype(L, -1), pushed_as);
    EXPECT_EQ(peek<T>(L, -1), value);
    EXPECT_EQ(peek<T>(L, gettop(L) + 1), std::nullopt);
  }

  Interpreter interpreter = newstate();
  lua_State* L = interpreter.get();
};

TEST_F(Binding, CarriesEveryKindOfValueBothWays) {
  expect_round_trip(lua_Integer(1) << 40, TNUMBER);
  expect_round_trip(0.5, TNUMBER);
  expect_round_trip(all_byte_values(), TSTRING);
  expect_round_trip(false, TBOOLEAN);
  expect_round_trip<lua_CFunction>(gettop, TFUNCTION);
  expect_round_trip<void*>(this, TLIGHTUSERDATA);
  expect_round_trip(L, TTHREAD);
  expect_round_trip(Nothing(), TNIL);
  EXPECT_EQ(peek<bool>(L, -1), std::nullopt);

  pushinteger(L, 12);
  EXPECT_EQ(peek<std::string>(L, -1), "12");
  EXPECT_EQ(luatype(L, -1), TSTRING);
  EXPECT_EQ(peek<lua_Integer>(L, -1), 12);
  for (const char* other : {"12x", ""}) {
    pushstring(L, other);
    EXPECT_EQ(peek<lua_Integer>(L, -1), std::nullopt) << other;
  }
  newtable(L);
  EXPECT_EQ(peek<lua_Number>(L, -1), std::nullopt);
  EXPECT_EQ(peek<Nothing>(L, -1), std::nullopt);
}

TEST_F(Binding, CutsNamesAndLoadstringButNotLoadAtANul) {
  pushstring(L, "value");
  setglobal(L, "name\0more");
  EXPECT_EQ(run("return name"), "value");
  EXPECT_EQ(run("return 'a\0b'"s), "a\0b"s);
  EXPECT_EQ(loadstring(L, "return 'a\0b'"s), LUA_ERRSYNTAX);
}

TEST_F(Binding, EnumerationsRefuseForeignCodes) {
  EXPECT_EQ(name_of(luatype(L, 5)), "TNONE");
  EXPECT_EQ(name_of(luatype_from_code(LUA_TTHREAD)), "TTHREAD");
  EXPECT_EQ(luatypename(L, TNONE), "no value");
  EXPECT_EQ(luatypename(L, TLIGHTUSERDATA), "userdata");
  EXPECT_EQ(luatypename(L, TUSERDATA), "userdata");
  EXPECT_EQ(name_of(successor(gccontrol_from_code(LUA_GCSETPAUSE))), "GCSETSTEPMUL");
  EXPECT_THROW(luatype_from_code(9), ProgramFailure);
  EXPECT_THROW(predecessor(GCCONTROL::GCSTOP), ProgramFailure);
}

TEST_F(Binding, RearrangesTheStackAndFillsTables) {
  for (const char* text : {"a", "b", "c", "d"}) pushstring(L, text);
  insert(L, 1);
  replace(L, 2);
  EXPECT_EQ(stack(), "d c b ");
  EXPECT_TRUE(lessthan(L, 3, 2));
  concat(L, 2);

  createtable(L, 1, 1);
  pushvalue(L, 2);
  rawseti(L, 3, 1);
  pushvalue(L, 1);
  pushinteger(L, 7);
  rawset(L, 3);
  EXPECT_EQ(objlen(L, 3), 1U);
  getfield(L, 3, "d");
  rawgeti(L, 3, 1);
  EXPECT_EQ(stack(), "d cb (a table value) 7 cb ");
  EXPECT_TRUE(equal(L, 2, 5) && rawequal(L, 2, 5));
  EXPECT_FALSE(getmetatable(L, 3));
}

TEST_F(Binding, DrivesCoroutinesAndClosures) {
  register_(L, "pause", [](lua_State* thread) { return yield(thread, 1); });
  lua_State* const thread = newthread(L);
  loadstring(thread, "pause('half')");
  EXPECT_EQ(resume(thread, 0), LUA_YIELD);
  EXPECT_EQ(status(thread), LUA_YIELD);
  xmove(thread, L, 1);

  pushcclosure(
      L, [](lua_State* self) { return pushvalue(self, upvalueindex(1)), 1; }, 1);
  EXPECT_EQ(getupvalue(L, 2, 2), std::nullopt);
  EXPECT_EQ(getupvalue(L, 2, 1), "");
  pushstring(L, " way");
  concat(L, 2);
  EXPECT_EQ(setupvalue(L, 2, 1), "");
  EXPECT_EQ(call(L, 0, 1), 0);
  EXPECT_EQ(cpcall(
                L, [](lua_State* self) { return luaL_error(self, "raised"); }, nullptr),
            LUA_ERRRUN);
  EXPECT_EQ(stack(), "(a thread value) half way raised ");
}

TEST_F(Binding, TypedFunctionsCheckTheirArgumentsAndReportFailures) {
  registerhostfunction(L, "f", [](const std::string& text, lua_Integer count) {
    if (count < 0) throw UserFailure(text);
    return text + std::to_string(count);
  });
  registerhostfunction(L, "nothing", [] {});
  EXPECT_EQ(gettop(L), 0);
  expect_runs({{"return f(1, '2', {})", "12"},
               {"return f()", "!bad argument #1 to '?' (string expected, got no value)"},
               {"return f('a', nil)", "!bad argument #2 to '?' (number expected, got nil)"},
               {"return f('x', -1)", "!user error (x)"},
               {"return coroutine.wrap(function() return f('co', 1) end)()", "co1"},
               {"return select('#', nothing()) .. tostring(nothing())", "1nil"}});
}

TEST_F(Binding, RawFunctionsRaiseWhatTheyLeaveThrowOrMeet) {
  pushrawhostfunction(L, [](lua_State* caller) {
    if (gettop(caller) == 0) throw ProgramFailure("thrown");
    getfield(caller, 1, "error");
    return -1;
  });
  setglobal(L, "f");
  expect_runs({{"f()", "!thrown"},
               {"return select(2, pcall(f, {error = {'kept'}}))[1]", "kept"},
               {"f(setmetatable({}, {__index = function() error('meta', 0) end}))", "!meta"}});
}

TEST_F(Binding, CallableValuesCannotBeForgedOrUsedAfterRelease) {
  for (const char* name : {"f", "g", "h"}) registerhostfunction(L, name, [] { return true; });
  const std::string refused = "!attempt to call a value that is not a live host function";
  expect_runs({{"mt = getmetatable(f) return tostring(mt == getmetatable(g))", "true"},
               {"local n = 0 for _ in pairs(mt) do n = n + 1 end return n", "2"},
               {"mt.__call(5)", refused},
               {"mt.__call()", refused},
               {"mt.__call(io.stdout)", refused},
               {"local p = newproxy() debug.setmetatable(p, mt) p()", refused},
               {"debug.setmetatable(h, {__call = mt.__call}) h()", refused},
               {"mt.__gc() mt.__gc(5) mt.__gc(io.stdout) return tostring(f())", "true"},
               {"mt.__gc(g) mt.__gc(g) g()", refused},
               {"debug.setmetatable(h, getmetatable(io.stdout)) return io.type(h)", "closed file"},
               {"debug.setmetatable(h, mt) return tostring(h())", "true"}});
}

TEST_F(Binding, ReleasesHostFunctionsAtTheLatestOnClosing) {
  const auto token = std::make_shared<int>();
  for (const char* name : {"f", "g"}) registerhostfunction(L, name, [token] {});
  run("f = nil");
  gc(L, GCCONTROL::GCCOLLECT, 0);
  EXPECT_EQ(token.use_count(), 2);
  run("getmetatable(g).__gc = nil");
  interpreter.reset();
  EXPECT_EQ(token.use_count(), 1);
}

TEST_F(Binding, CallsGlobalsByDottedPath) {
  run("a = {b = {answer = function() return 42 end}}");
  const auto push_x = [&] { pushstring(L, "x"); };
  EXPECT_EQ(callglobalfunc<std::string>(L, ".a..b.answer."), "42");
  EXPECT_EQ(failure_of([&] { callglobalfunc<lua_Integer>(L, "string.upper", push_x, 1); }),
            "user error (Incorrect result type (number expected, got string))");
  EXPECT_EQ(failure_of([&] { callglobalproc(L, "error", push_x, 1); }), "user error (x)");
  run("function raise(text) error(text) end");
  EXPECT_EQ(failure_of([&] { callglobalproc(L, "raise", push_x, 1); }), "user error (test:1: x)");
  getglobalpath(L, "string.format");
  EXPECT_TRUE(iscfunction(L, -1) && gettop(L) == 1);
  pop(L, 1);
  EXPECT_THAT(failure_of([&] { getglobalpath(L, "a.missing.c"); }), HasSubstr("attempt to index"));
  EXPECT_THROW(callglobalproc(L, ".."), UserFailure);
  EXPECT_EQ(gettop(L), 0);
}

TEST_F(Binding, LoadsWhatItDumped) {
  const Sandbox sandbox;
  loadstring(L, "return 'from a file'");
  write_file("chunk", dump(L));
  ASSERT_EQ(loadfile(L, "chunk"), 0);
  call(L, 0, 1);
  EXPECT_EQ(tostring(L, -1), "from a file");
  EXPECT_EQ(dump(L), "");
  EXPECT_THROW(loadfile(L, "missing"), Platform::IoFailure);
}

TEST_F(Binding, MakesPlainPointersOfClosures) {
  std::string chunk;
  const lua_CFunction twice = newhostcfunction([](lua_Integer n) { return 2 * n; });
  const lua_Writer writer =
      mkWriterWrapper([&](lua_State*, const void* block, std::size_t size, void*) {
        chunk.append(static_cast<const char*>(block), size);
        return 0;
      });
  const lua_Reader reader = mkReaderWrapper([&](lua_State*, void*, std::size_t* size) {
    if (chunk.empty()) throw ProgramFailure("nothing to read");
    *size = chunk.size();
    return chunk.data();
  });
  register_(L, "twice", twice);
  EXPECT_EQ(run("twice()"), "!bad argument #1 to '?' (number expected, got no value)");
  EXPECT_NE(lua_load(L, reader, nullptr, "empty"), 0);
  loadstring(L, "return twice(21)");
  lua_dump(L, writer, nullptr);
  lua_load(L, reader, nullptr, "dumped");
  call(L, 0, 1);
  EXPECT_EQ(stack(), "nothing to read (a function value) 42 ");

  freehostcfunction(reader);
  freehostcfunction(writer);
  freehostcfunction(twice);
  for (int i = 0; i < 100; ++i) freehostcfunction(newhostcfunction([] {}));
}

}  // namespace
}  // namespace Scripting::LuaModded
