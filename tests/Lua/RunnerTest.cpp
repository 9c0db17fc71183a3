/*
 * Runs real Lua files through run_lua_code and the entry points built for each kind of script, and
 * compares the outcome as text. Many tests use the fixture's run, which writes the source to
 * test.lua and folds the outcome into one string: values joined by "|", "-" for a value without
 * text, "!" before the last line of an error. Others write files under scripts/ and call entry
 * points such as run_intercept_lua directly. Interpreters are not kept between runs, but the
 * player's state in the practice game is, so order matters wherever a script calls set_state.
 */
#include <set>

#include "Lua/Scripts.h"
#include "Platform/Failure.h"
#include "Text/Match.h"

namespace Lua {
namespace {

using Qor::mkuri;
using Qor::Util::Page;
using Runner = Scripts;
using PageRunner = ScriptResult<std::string> (*)(const Host&, const ScriptInput&);

// Entry points that take a page and give one text, each with the file it runs and the words that
// open its error message. Printer and process-page share the words "Lua call".
const std::tuple<PageRunner, std::string, std::string> page_kinds[] = {
    {run_automate_lua, "scripts/automate.lua", "Lua automate call"},
    {run_chat_lua, "scripts/chat.lua", "Lua chat call"},
    {run_printer_lua, "scripts/printer.lua", "Lua call"},
    {run_process_page_lua, "scripts/process-page.lua", "Lua call"}};

TEST_F(Runner, ReturnsTextsAndNumbersByteForByteFromAFreshInterpreter) {
  // 2^53 is 9007199254740992, which Lua prints with 14 significant digits, hence
  // 9.007199254741e+15. The s suffix keeps the zero bytes that a plain literal would end at. The
  // last two cases belong together: one sets left and clears get_state, and the next run must see
  // neither change.
  expect_runs("printer",
              {{"", ""},
               {"return nil, 'a', 5, true, {}, 0.1, 2^53", "-|a|5|-|-|0.1|9.007199254741e+15"},
               {"return 'é\xFF\0x', '\\0y'"s, "é\xFF\0x|\0y"s},
               {"left = 1 get_state = nil", ""},
               {"return left, type(get_state)", "-|userdata"}});
}

TEST_F(Runner, ReportsLoadAndRunFailures) {
  const auto fail = [&](const std::string& source, const std::string& console) {
    write_file("test.lua", source);
    // console_of hands back the console text, so the error has to leave the lambda through this
    // variable.
    ScriptError error;
    EXPECT_THAT(
        console_of([&] { error = run_lua_code("printer", "test.lua", host, {}).failure(); }),
        StartsWith(console));
    return error.text();
  };
  // Lua names the chunk after its source, here [string "x("], so the file name can come only from
  // the text put in front. The 3 in the error below is Lua's code for a syntax error.
  const std::string syntax = "[string \"x(\"]:1: unexpected symbol near '<eof>'";
  EXPECT_EQ(fail("x(", "luaload error!\nluaload error, top = 2\nluaload error: " + syntax + "\n"),
            "error 3 loading code (test.lua):\n" + syntax + "\n");
  // The script removes debug.traceback before it fails, yet the trace must still appear, so the
  // error handler may not look it up in the script's globals at that moment. Level 0 keeps Lua
  // from putting a position before "oops".
  EXPECT_THAT(
      fail("debug.traceback = nil error('oops', 0)",
           "lua error!\nlua error, top = 2\nlua error: oops\ntraceback: \nstack traceback:\n"),
      StartsWith(
          "error running code (test.lua):\noops\n\nstack traceback:\n\t[C]: in function 'error'"));

  EXPECT_EQ(run_lua_code("printer", "none.lua", host, {}).failure().text(),
            "none.lua: open: No such file or directory\n");
  // Kinds are matched with their case. An unknown one is a mistake of the calling program, so it
  // throws instead of coming back as a script error.
  EXPECT_THROW(run("Printer", ""), Platform::ProgramFailure);
}

TEST_F(Runner, SurvivesHostileScripts) {
  // Makes each read of a missing global and each creation of a new one raise an error, also when
  // the access comes from an error handler that honours metatables.
  const std::string strict =
      "local function no() error('strict', 0) end setmetatable(_G, {__index = no, __newindex = "
      "no}) ";
  // Lua 5.1 runs __gc for userdata but not for tables, so the finalizer is hung on a proxy from
  // newproxy.
  const std::string on_gc =
      "local function on_gc(f) local p = newproxy(true) getmetatable(p).__gc = f return p end ";
  // An error value without text is reported by its type. As a pattern, 200000 copies of ".-" nest
  // too deep, but as plain text they are found at 1 to 400000. Unpacking from 0 to 2^31 - 1 asks
  // for 2^31 values, one more than an int can count. The coroutine case calls a bound function
  // from a Lua thread other than the main one.
  expect_runs(
      "automate",
      {{"error({})", "!(a table value)"},
       {"error()", "!(a nil value)"},
       {"return pcall(string.find, '', ('.-'):rep(200000))", "-|pattern too complex"},
       {"local s = ('.-'):rep(200000) return s:find(s, 1, true)", "1|400000"},
       {"for word in ('a b'):gfind('%a') do return word end", "a"},
       {"return pcall(unpack, {}, 0, 2^31 - 1)", "-|too many results to unpack"},
       {strict + "return missing", "!error in error handling"},
       {on_gc + "kept = on_gc(function() set_state('day', 'seen', type(varnholt_debug_traceback)) "
                "end) error('x', 0)",
        "!x"},
       {"setfenv(0, setmetatable({}, {__index = error})) error('own', 0)", "!own"},
       {"make_href('/', setmetatable({}, {__index = function() error('meta', 0) end}))", "!meta"},
       {"return coroutine.wrap(function() return (submit_page('GET', '/actionbar.php')) end)()",
        "{}"},
       {on_gc + "kept = on_gc(function() set_state('day', 'late', get_turns_this_run()) error('x') "
                "end)",
        ""}});
  // A global still holds each proxy when its script ends, so these finalizers run while the
  // interpreter closes. The player's state must still be reachable then, and the error raised
  // after the write must not change the script's result.
  EXPECT_EQ(state_get(host.state(), "day", "late"), "0");
  EXPECT_EQ(state_get(host.state(), "day", "seen"), "string");

  // The addition keeps f() from being a tail call, which would use no stack and loop forever.
  EXPECT_THAT(run("automate", "local function f() return 1 + f() end f()"),
              EndsWith("stack overflow"));
  // Here each level goes through make_href and a metamethod, so Lua's limit on nested C calls is
  // reached before its own stack runs out.
  EXPECT_THAT(
      run("automate",
          "local t = {} setmetatable(t, {__index = function() make_href('/', t) end}) return t.x"),
      EndsWith("C stack overflow"));
  // The collector's next step falls into the reading of the results.
  EXPECT_THAT(
      run("automate", on_gc + R"(local numbers = {} for i = 1, 7000 do numbers[i] = i + 0.5 end
                                         collectgarbage() on_gc(error) return unpack(numbers))"),
      EndsWith("|7000.5"));
}

TEST_F(Runner, GivesEachKindExactlyTheFunctionsThatTheReferenceNames) {
  // Captures count from 0: row[0] is the function's name and row[1] the letters of the kinds that
  // have it.
  const auto rows = Text::matchGroups(R"(\| `([a-z_]+)\([^|]*\| ([IARPC ]+) \|)",
                                      read_file(SOURCE_DIRECTORY "/docs/scripting.md"));
  // The letter stands for the kind in the document's table. The count catches a function that has
  // vanished from both the document and the program, which comparing the two would miss.
  const std::tuple<ScriptType, char, int> kinds[] = {{"intercept", 'I', 19},
                                                     {"automate", 'A', 19},
                                                     {"process", 'R', 20},
                                                     {"printer", 'P', 18},
                                                     {"whenever", 'C', 14}};
  for (const auto& [type, letter, count] : kinds) {
    // A set drops repeated rows and sorts the names, to match the table.sort in the script.
    std::set<std::string> names;
    for (const Text::Groups& row : rows) {
      if (row[1].find(letter) != std::string::npos) names.insert(row[0]);
    }
    EXPECT_THAT(names, SizeIs(count)) << type;
    // The bound functions are userdata in _G while Lua's own are plain functions, so the type
    // alone picks them out.
    EXPECT_EQ(run(type, R"(local names = {}
                           for name, value in pairs(_G) do
                             if type(value) == "userdata" then table.insert(names, name) end
                           end
                           table.sort(names) return unpack(names))"),
              Text::join(names, "|"));
  }
}

TEST_F(Runner, GivesPageScriptsTheirGlobalsAndWantsOneText) {
  const Text::Uri request = mkuri("/asked?a=1");
  // The page's address differs from the request's, as after a redirect, so mixing up the two would
  // show. Host and fragment are left out of path, and the empty query leaves two spaces in the
  // expected text.
  const Page page{"page", mkuri("http://game/got#part")};
  const Text::Fields parameters = {{"a", "1"}};
  for (const auto& [run_kind, file, call] : page_kinds) {
    write_file(file,
               "return table.concat({text, path, query, requestpath, requestquery, params}, ' ')");
    EXPECT_EQ(*run_kind(host, {request, page, parameters}),
              R"(page /got  /asked ?a=1 [("a","1")])");
    // The 11 characters are those of [("a","1")], the form in which the script gets its
    // parameters.
    EXPECT_THAT(
        read_file("lua-log.txt"),
        EndsWith("run_lua_code:" + file + " [Just \"/got\", param length 11, text length 4]\n"));
    write_file(file, "return 5");
    EXPECT_EQ(*run_kind(host, {request, page, parameters}), "5");
    // The number of values counts, not just the first: a trailing nil makes two, an empty return
    // none. A boolean is one value but has no text.
    for (const auto& [source, printed] : {std::pair{"return text, nil", R"([Just "page",Nothing])"},
                                          {"return", "[]"},
                                          {"return true", "[Nothing]"}}) {
      write_file(file, source);
      EXPECT_EQ(run_kind(host, {request, page, parameters}).failure().text(),
                call + " error, return values = " + printed + "\n");
    }
  }
}

TEST_F(Runner, BindsTheFunctionsOfEachRunToItsOwnRequest) {
  const Qor::Util::ConnRefT other = game.play("Bob");
  const Host other_host{other, sources};
  // Returns the mark it found before setting its own, so each run shows what an earlier run left
  // for the same player.
  write_file("own.lua",
             "local before = get_state('day', 'mark') set_state('day', 'mark', path) "
             "return before, get_state('session', 'character')");
  const auto run_for = [&](const Host& own, std::string_view name) {
    // value() throws for a nil, so a mark that was never set has to come back as an empty text.
    const auto values = *run_lua_code("process", "own.lua", own, {{"path", name}});
    return values.at(0).value() + "|" + values.at(1).value();
  };
  EXPECT_EQ(run_for(host, "a"), "|Mira");
  EXPECT_EQ(run_for(other_host, "b"), "|Bob");
  // Finds "a" from the first run, not the "b" that Bob's run set in between.
  EXPECT_EQ(run_for(host, "c"), "a|Mira");
  EXPECT_EQ(state_get(other_host.state(), "day", "mark"), "b");
}

TEST_F(Runner, WantsATextAndAUrlOfTheInterceptScript) {
  // Gives "text at address" for a good result and the error message otherwise, so one comparison
  // covers both.
  const auto intercept = [&](const std::string& source) {
    write_file("scripts/intercept.lua", source);
    const auto page = run_intercept_lua(host, mkuri("/p?q"), {}, "POST");
    return page ? page->text + " at " + page->uri.text() : page.failure().message;
  };
  // No page has been fetched yet, so text is nil, which the log shows as "no text". The empty
  // parameters arrive as "[]", length 2.
  EXPECT_EQ(intercept("return request_type .. params .. tostring(text), path .. query"),
            "POST[]nil at /p?q");
  EXPECT_THAT(read_file("lua-log.txt"), EndsWith("[Just \"/p\", param length 2, no text]\n"));
  EXPECT_EQ(intercept("return 1"), R"(Lua intercept call error, return values = [Just "1"])");
  // A trailing nil counts as a third value, and exactly two are wanted.
  EXPECT_EQ(intercept("return 'a', '/b', nil"),
            R"(Lua intercept call error, return values = [Just "a",Just "/b",Nothing])");
  EXPECT_EQ(intercept("return 'a', '/fight.php'"), "a at /fight.php");
  // The number passes as a text, but "a b" is no valid address, so the pair is refused.
  EXPECT_EQ(intercept("return 1, 'a b'"),
            R"(Lua intercept call error, return values = [Just "1",Just "a b"])");
}

TEST_F(Runner, StarterScriptsPassEverythingOnUnchanged) {
  std::filesystem::copy(SOURCE_DIRECTORY "/Resources/scripts", "scripts");
  // A page with all byte values shows up a change of encoding or a cut at a zero byte.
  game.serve("/p.php", all_byte_values());
  const Text::Fields fields = {{"b", "x y"}, {"a", "\xE9&"}, {"b", ""}};
  // Method, target, parameters and the body the game must receive. The parameters of a GET already
  // stand in its target, so its body stays empty. The repeated b, its order and the bare "?" must
  // survive.
  const std::tuple<std::string, std::string, Text::Fields, std::string> cases[] = {
      {"GET", "/p.php", {}, ""},
      {"GET", "/p.php?", {}, ""},
      {"GET", "/p.php?b=x+y&a=%E9%26&b=", fields, ""},
      {"POST", "/p.php", fields, "b=x+y&a=%E9%26&b="}};
  for (const auto& [method, target, parameters, body] : cases) {
    const Page page = *run_intercept_lua(host, mkuri(target), parameters, method);
    const PracticeGame::Request sent = game.take_requests().at(0);
    EXPECT_EQ(std::tie(sent.method, sent.target, sent.body), std::tie(method, target, body));
    for (const auto& kind : page_kinds) {
      EXPECT_EQ(*std::get<PageRunner>(kind)(host, {page.uri, page, parameters}), all_byte_values());
    }
  }
}

void install_examples_of(const std::string& document) {
  // Takes the Lua blocks whose first line is a comment with a file name. The inner group lets a
  // single backtick through but cannot run past the closing fence.
  for (const Text::Groups& example :
       Text::matchGroups("```lua\n-- ([a-z-]+\\.lua)\n(([^`]|`[^`])*)```",
                         read_file(SOURCE_DIRECTORY + document))) {
    write_file("scripts/" + example[0], example[1]);
  }
}

TEST_F(Runner, RunsTheExamplesOfTheDocuments) {
  install_examples_of("/docs/scripting.md");
  const Page page{"Mira won</body>", mkuri("/fight.php")};
  EXPECT_EQ(*run_process_page_lua(host, {page.uri, page, {}}),
            "Mira won<p>Fights today: 1</p></body>");
  EXPECT_EQ(run_intercept_lua(host, mkuri("/three-turns"), {}, "GET")->text,
            "Turns spent so far: 3");
  EXPECT_EQ(*run_chat_lua(host, {page.uri, page, {}}), "<b>Mira</b> won</body>");

  // The same game goes on, in which the intercept example above has reported three turns.
  install_examples_of("/README.md");
  const Page main_page{"</body>", mkuri("/main.php")};
  // The pwd value belongs to the session, so a pattern stands in for it.
  EXPECT_THAT(*run_process_page_lua(host, {main_page.uri, main_page, {}}),
              ContainsRegex("3 turns so far.*/custom-settings\\?pwd=[0-9a-f]+\".*</body>"));
}

}  // namespace
}  // namespace Lua
