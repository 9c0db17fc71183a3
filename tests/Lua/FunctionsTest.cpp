/*
 * Runs short Lua scripts and checks the host functions they can call: state, character pane, data
 * tables, links, page requests and chat. Most tests hand expect_runs pairs of script and expected
 * text, where returned values are joined by "|", an absent one is empty, and a failure starts with
 * "!". Where a script needs the game, a practice server answers, and tests replace its pages to
 * provoke special cases. The pairs in a list share one session, so a script can see what an
 * earlier one stored. The last tests run scripts side by side or inside one another.
 */
#include <thread>

#include "HardcodedGameStuff/Cache.h"
#include "HardcodedGameStuff/Download.h"
#include "Lua/Scripts.h"
#include "State/MapFiles.h"
#include "support/ScriptedPeer.h"

namespace Lua {
namespace {

using namespace HardcodedGameStuff;
using Functions = Scripts;

TEST_F(Functions, ReadAndWriteTheStatesetsThatScriptsMay) {
  // Scripts cannot write to this stateset, so the test sets the value itself. The key is the text
  // "5", which a script also reaches with the number 5.
  state_set(host.state(), "character", "5", "setting");
  // Fight values are kept in the day stateset under a "fight." prefix, so setting hp shows up as
  // "fight.hp" until reset_fight_state removes it. Numbers come back as text. Stateset names are
  // matched with regard to case.
  expect_runs(
      "process",
      {{"return can_read_state(), get_state('character', 5), get_state('day', 'none')",
        "yes|setting|"},
       {"set_state('fight', 'hp', 3) return get_state('day', 'fight.hp')", "3"},
       {"reset_fight_state() return get_state('fight', 'hp')", ""},
       {"set_state('day', 'k', 'v') set_state('day', 'k', '')", ""},
       {"set_state('character', 'k', 'v')", refusal("cannot write to stateset \"character\"")},
       {"get_state('request', 'k')", refusal("cannot read stateset \"request\"")},
       {"get_state('Day', 'k')", refusal("cannot read stateset \"Day\"")},
       {"return get_state('ascension', 'k'), get_state('session', 'k'), get_state('fight', 'k')",
        "||"}});
  // Storing an empty string removes the key, and the fight reset has taken its own, so nothing is
  // left.
  EXPECT_THAT(host.state()->day, IsEmpty());

  // Without a state the functions must fail with a message of their own. That check comes before
  // the one on the stateset's name, since even the unknown "Day" gets the message about the
  // missing state.
  host.state().reset();
  expect_runs("process", {{"return can_read_state()", "no"},
                          {"get_state('Day', 'k')",
                           refusal("Error: Trying to get state \"k\" before state is available.")},
                          {"set_state('day', 'k', '')",
                           refusal("Error: Trying to set state \"k\" before state is available.")},
                          {"reset_fight_state()", "!no state is loaded"}});
}

TEST_F(Functions, ReadThePaneAndAddCounters) {
  // The turn count has thousands separators and exceeds 32 bits, so it must be read without commas
  // and kept whole.
  game.serve("/charpane.php",
             R"(var turnsplayed = 9; var turnsthisrun = 5,000,000,000; var rollover = 1;
                                 <a href="charsheet.php">Mira</a>)");
  // A counter's length is taken from the start of the text: " 7 turns" gives 7 and "0x1f" gives
  // 31. "soon", 2.5 and "1e3" are dropped without an error. The two that remain are numbered from
  // 1 and carry the current turn count.
  expect_runs(
      "process",
      {{"return get_turns_this_run() == 5e9 and 'a number'", "a number"},
       {"return get_charpane_info()",
        R"([("charName","\"Mira\""),("turnsplayed","9"),("turnsthisrun","5000000000"),("rollover","1")])"},
       {"return add_counter('a', 'soon'), add_counter('b', 2.5), add_counter('c', ' 7 turns'), "
        "add_counter('d', '1e3'), add_counter('e', '0x1f')",
        "||||"},
       {"return get_state('ascension', 'turn counters')",
        R"([(1,[("name","c"),("turn","5000000000"),("length","7")]),)"
        R"((2,[("name","e"),("turn","5000000000"),("length","31")])])"}});
}

TEST_F(Functions, FindExactlyOneItemInTheFileAsItIsNow) {
  // The first of two equal keys counts, so this item is found as "spoon" but not as "second".
  const std::string spoon = R"([("name","spoon"),("id","01"),("name","second")])";
  write_file(items_file,
             "[" + spoon + R"(,[("name","twin"),("id","2")],[("name","twin"),("id","x")],[]])");
  // Ids compare by value, which lets " 001" find "01", but a space after the digits is refused.
  // Names must match exactly. Two items called "twin" give nothing, as there is no telling which
  // one is meant.
  expect_runs(
      "printer",
      {{"return get_item_data_by_name('spoon'), get_item_data_by_id(' 001')", spoon + "|" + spoon},
       {"local f = get_item_data_by_name return f('twin'), f('Spoon'), f(' spoon'), f('second')",
        "|||"},
       {"return (pcall(get_item_data_by_id, '1 ')) or 'refused'", "refused"}});
  // The file is changed between two runs to show that no earlier reading of it is kept.
  write_file(items_file, Text::replace_all(read_file(items_file), "spoon", "spork"));
  EXPECT_THAT(run("printer", "return get_item_data_by_id(1)"), HasSubstr("spork"));
  // Even a newline after the list makes the file count as damaged. The missing recipes file
  // reports the failed open instead of passing for an empty table.
  write_file(items_file, "[]\n");
  EXPECT_EQ(run("printer", "get_item_data_by_id(1)"), "!data file cache/data/items is damaged");
  EXPECT_EQ(run("printer", "get_recipes()"),
            "!cache/data/recipes: open: No such file or directory");
}

TEST_F(Functions, HandOverTheDataCache) {
  download_data_files(sources);
  // Recipes are handed over as the text of their file, the others as Lua tables. Choices are
  // indexed by their number, here 7, and a group's items are keys with the value true, not a list.
  expect_runs("printer",
              {{"return get_recipes()", read_file(recipes_file)},
               {"return unpack(get_semirare_encounters('ignored'))", "A Glint in the Moss"},
               {"return unpack(get_fallback_choicespoilers()[7])", "Take the lamp|Leave"},
               {"local g = get_pulverize_groups() return #g, g[2].label, tostring(g[2].items[2])",
                "2|Shiny|true"},
               {"return get_current_varnholt_version(), get_latest_varnholt_version()",
                "v2.11.1-invasion|v2.11.1-invasion"}});
  // An entry without its spoilers is damage and is not skipped.
  write_file(choice_spoilers_file, R"([[("choice number","1")]])");
  EXPECT_EQ(run("printer", "get_fallback_choicespoilers()"),
            "!data file cache/data/choice-spoilers is damaged");
}

TEST_F(Functions, FailToGetTheLatestVersionFromASilentHomeSite) {
  // The peer stays silent, so only the wait limit ends the call. The 300 ms set here reappear as
  // "0.3s" in the message, which must reach both the console and the script.
  ScriptedPeer silent({falling_silent()});
  sources.home_site = silent.url();
  sources.wait_limit = std::chrono::milliseconds(300);
  const std::string ran_out = R"(Left (ErrorMisc "no answer within 0.3s"))";
  EXPECT_THAT(console_of([&] {
                EXPECT_EQ(run("printer", "get_latest_varnholt_version()"),
                          refusal("simpleHTTP [" + ran_out + "]"));
              }),
              StartsWith("simpleHTTP: " + ran_out + " while downloading " + silent.url() +
                         "varnholt/latest-version\n"));
}

TEST_F(Functions, ReadTheDataTablesAsTheFilesHoldThemNow) {
  // Counts with pairs because these tables may be keyed by sparse numbers, for which Lua's #
  // operator gives no dependable length.
  const std::string count =
      "local function count(t) local n = 0 for _ in pairs(t) do n = n + 1 end "
      "return n end ";
  // Each case is file, content, script and expected result. Of two entries for choice 3 the later
  // one wins, so its spoilers are empty, but inside the entry for choice 4 the first "spoilers"
  // pair counts. Texts where numbers belong, and numbers where texts belong, are reported as
  // damage. A space before the list is accepted, a newline after it is not.
  const std::tuple<std::string, std::string, std::string, std::string> cases[] = {
      {semirares_file, " []", "return count(get_semirare_encounters())", "0"},
      {semirares_file, R"(["b","a"])", "return unpack(get_semirare_encounters(1, {}))", "b|a"},
      {semirares_file, "[]\n", "get_semirare_encounters()",
       "!data file cache/data/semirares is damaged"},
      {choice_spoilers_file,
       R"([[("spoilers","[\"x\"]"),("choice number","3")],[("choice number","3"),("spoilers","[]")],)"
       R"([("choice number","4"),("spoilers","[\"a\",\"b\"]"),("spoilers","[]")]])",
       "local c = get_fallback_choicespoilers() return count(c), count(c[3]), unpack(c[4])",
       "2|0|a|b"},
      {choice_spoilers_file, R"([[("choice number","3"),("spoilers","x")]])",
       "get_fallback_choicespoilers()", "!data file cache/data/choice-spoilers is damaged"},
      {choice_spoilers_file, R"([[("choice number","three"),("spoilers","[]")]])",
       "get_fallback_choicespoilers()", "!data file cache/data/choice-spoilers is damaged"},
      {pulverize_groups_file, R"([("none",[]),("two",[6,5])])",
       "local g = get_pulverize_groups() return #g, g[1].label, count(g[1].items), g[2].label, "
       "tostring(g[2].items[5] and g[2].items[6]), count(g[2].items)",
       "2|none|0|two|true|2"},
      {pulverize_groups_file, R"([("x",["1"])])", "get_pulverize_groups()",
       "!data file cache/data/pulverize-groups is damaged"},
      {pulverize_groups_file, "", "get_pulverize_groups()",
       "!data file cache/data/pulverize-groups is damaged"}};
  for (const auto& [file, content, source, expected] : cases) {
    write_file(file, content);
    EXPECT_EQ(run("whenever", count + source), expected) << content;
  }
  // A file that is gone is an error for the script, not an empty table.
  std::filesystem::remove(semirares_file);
  EXPECT_EQ(run("whenever", "get_semirare_encounters()"),
            "!cache/data/semirares: open: No such file or directory");
}

TEST_F(Functions, HandOverTheStatusAsTables) {
  // nested(2) gives "[[]]".
  const auto nested = [](std::size_t depth) {
    return std::string(depth, '[') + std::string(depth, ']');
  };
  // The inventory key is 2^32 + 1, which would turn into 1 if cut to 32 bits. Of the two "a" keys
  // the later one wins. The 250 nested lists stay just under the limit of 256 levels even with the
  // objects around them.
  game.serve("/api.php", R"({"inventory":{"4294967297":"3"},"status":{"a":1,"a":[0.5,null,true],)"
                         R"("text":"\u00e9\u20acé","deep":)" +
                             nested(250) + "}}");
  // JSON null becomes nil. The 7900 arguments use up nearly all of the stack Lua allows a call, so
  // the conversion must check for room before it pushes a value.
  expect_runs(
      "whenever",
      {{"local a = get_status_info().a return a[1], type(a[2]), type(a[3])", "0.5|nil|boolean"},
       {"return get_status_info().text", "é€é"},
       {"return get_inventory_counts()[2^32 + 1]", "3"},
       {"get_status_info(unpack({}, 1, 7900))", refusal("no room on the stack for a JSON value")}});
  // An empty list in place of the status object is accepted and gives an empty table.
  game.serve("/api.php", R"({"inventory":{},"status":[]})");
  EXPECT_EQ(run("whenever", "return next(get_inventory_counts()) or next(get_status_info()) or 0"),
            "0");
  // Such depth has to be refused by a limit, because following it by recursion could exhaust the
  // native stack.
  game.serve("/api.php", R"({"status":)" + nested(100'000) + "}");
  EXPECT_THAT(run("whenever", "get_status_info()"), HasSubstr("nests deeper than 256 levels"));
}

TEST_F(Functions, TurnPrintedParametersIntoTables) {
  // The function returns Lua source, which the script loads and runs to get at the second
  // parameter.
  write_file("scripts/printer.lua", "return loadstring(parse_table_string(params))()[2].value");
  // The tail is byte 1 followed by the digits "23". If the escape were written as \1 the digits
  // would join it and be read as \123. The C++ literal is split for the same reason.
  const std::string value = all_byte_values() +
                            "\1"
                            "23";
  EXPECT_EQ(*run_printer_lua(host, {{}, {}, {{"a", ""}, {"b", value}}}), value);
  // The last case shows a named escape of the printed form, \DEL, turned into the decimal one that
  // Lua understands.
  expect_runs("printer", {{"return parse_table_string('[]')", "return {  }"},
                          {R"(return parse_table_string([[ [("a\n","\233")] ]] .. ''))", ""},
                          {R"(return parse_table_string([=[[("a\n","\DEL")]]=]))",
                           R"(return { [1] = { key = "a\n", value = "\127" } })"}});
}

TEST_F(Functions, BuildLinks) {
  // Links lose their fragment, and a password in them is replaced by dots. A nil table adds
  // nothing, an empty one adds a bare "?". Parameters are read up to the first nil, so the 3 after
  // it goes unnoticed. Additional string keys such as "more" are ignored, but a key or value that
  // is not a string is refused. A URL that already has a "?" is rejected, even with nothing after
  // it.
  expect_runs("whenever",
              {{"return make_href('http://u:p@h/a#f', nil), make_href('http://h/a#f', {})",
                "http://u:...@h/a#f|/a?"},
               {"return make_href('/a', {{key = 'k[]', value = 'a b#&=é', more = ''}, nil, 3})",
                "/a?k%5B%5D=a+b%23%26%3D%C3%A9"},
               {"make_href()", refusal("Not enough parameters to make_href")},
               {"make_href({})", refusal("Wrong parameters to make_href")},
               {"make_href('/a', 'b')", refusal("make_href parameter 2 is not a table")},
               {"make_href(5)", refusal("make_href error: unknown url 5")},
               {"make_href('/a?')", refusal("make_href error: unknown url /a?")},
               {"make_href('/a b')", refusal("make_href error: unknown url \"/a b\"")},
               {"make_href('/a', {'b'})", refusal("Wrong types for params table")},
               {"make_href('/a', {{key = 'k'}})", refusal("key or value missing from param table")},
               {"make_href('/a', {{key = 'k', value = 1}})",
                refusal("Table keys/values are not strings: (TSTRING,TNUMBER)")},
               {"make_href('/a', {{key = 'k', value = 'v', [1] = 'x'}})",
                refusal("Table keys/values are not strings: (TNUMBER,TSTRING)")}});
}

TEST_F(Functions, SubmitPagesToTheSessionsServerOnly) {
  // Echoes method and body, so the script's result shows how the parameters were sent.
  game.serve("/echo", [](const auto& request) {
    return PracticeGame::Answer{request.method + " " + request.body};
  });
  // Whatever host a script names, the request goes to the session's server, and a double slash at
  // the start of a path is reduced so that it cannot name another one. GET puts parameters in the
  // query, POST in the body. The second result is the address of the page. POST insists on a table
  // where GET does without, and the address is checked before the method.
  expect_runs(
      "automate",
      {{"return submit_page('GET', 'https://elsewhere/echo#f', {{key = 'a', value = '#'}})",
        "GET |" + game.url() + "echo?a=%23"},
       {"return submit_page('POST', '/echo', {{key = 'a', value = '#'}})",
        "POST a=#|" + game.url() + "echo"},
       {"return select(2, submit_page('GET', 'http://elsewhere//host/a'))", game.url() + "/host/a"},
       {"return submit_page('GET', '//elsewhere/echo')", "GET |" + game.url() + "echo"},
       {"return select(2, submit_page('GET', '/echo', {}))", game.url() + "echo?"},
       {"return (submit_page('GET', '/echo', {{key = 'k[]', value = 'a b'}}))", "GET "},
       {"submit_page('GET', '/echo?')", refusal("submit_page error: unknown url /echo?")},
       {"submit_page('GET', '/a b')", refusal("submit_page error: unknown url \"/a b\"")},
       {"submit_page('GET', '')", refusal("submit_page error: unknown url ")},
       {"submit_page('GET')", refusal("Not enough parameters to submit_page")},
       {"submit_page('GET', '/a', true)", refusal("submit_page parameter 3 is not a table")},
       {"submit_page('get', 'a')", refusal("submit_page error: unknown url a")},
       {"submit_page('get', '/a')",
        refusal("submit_page error: unknown method \"get\", should be GET or POST")},
       {"submit_page('POST', '/a', nil)",
        refusal("submit_page error: parameters Nothing not recognized.")}});
  std::vector<std::string> targets;
  // The script sees only "GET " for the encoded query, so the target is checked from the server's
  // side.
  for (const PracticeGame::Request& request : game.take_requests()) {
    targets.push_back(request.target);
  }
  EXPECT_THAT(targets, testing::Contains("/echo?k%5B%5D=a+b"));
}

TEST_F(Functions, LeaveTheirLinesInTheScriptLog) {
  // The error of make_href is printed although pcall catches it, while the wrong argument to
  // varnholt_debug_print adds nothing to the console.
  EXPECT_EQ(console_of([&] {
              run("automate",
                  "submit_page('GET', '/main.php') pcall(make_href) get_status_info() "
                  "varnholt_debug_print(5) "
                  "assert(select(2, pcall(varnholt_debug_print, {})) == "
                  "\"bad argument #1 to '?' (string expected, got table)\")");
            }),
            "lua error: user error (Not enough parameters to make_href)\n");
  std::vector<std::string> labels;
  const std::string log = read_file("lua-log.txt");
  // Cuts off the bracketed time, which differs from run to run, and keeps the label.
  for (const std::string_view line : Text::lines(log)) {
    labels.emplace_back(Text::cut(line, ']').second);
  }
  // Order matters: the wrapper's ">" and "<" lines enclose the request, and the "runluafunction"
  // line follows once the call is done. The failed make_href leaves no line.
  EXPECT_THAT(labels, ElementsAre(StartsWith(" run_lua_code:"), " > submit_page_func",
                                  " submit_page", " < submit_page_func " + game.url() + "main.php",
                                  " runluafunction submit_page", " get_status_info",
                                  " runluafunction get_status_info", " varnholt_debug_print: 5"));
}

TEST_F(Functions, KeepChatStateForEachCharacter) {
  // The first use looks for two files, one that ties the session to a character and one with that
  // character's values. Neither exists yet, which is reported but is no error.
  EXPECT_THAT(
      console_of([&] {
        expect_runs("whenever", {{"return get_character_name(), get_chat_state('k')", "Mira|"}});
      }),
      MatchesRegex("State file chatsession-.+\\.state does not already exist\\.\n"
                   "State file chat-Mira\\.state does not already exist\\.\n"));
  expect_runs(
      "whenever",
      {{"set_chat_state('k', 'v') set_chat_state('empty', '') return get_chat_state('k')", "v"}});
  // Several runs have needed the name by now, yet the pane was loaded once: afterwards the name
  // comes from the session's file.
  EXPECT_THAT(game.take_paths(), ElementsAre("/charpane.php"));
  // Unlike set_state, chat state keeps a key whose value is empty.
  EXPECT_EQ(read_file(state_path("chat-Mira.state")),
            "fromList [(\"empty\",\"\"),(\"k\",\"v\")]\n");

  // The id is looked up by way of the game's chat page. The answer must hold exactly one profile
  // link: "007" gives 7, while two links or none give -1.
  EXPECT_EQ(run("whenever", "return get_player_id('Bob')"), "42");
  const std::string link = R"(<a target=mainpane href="showplayer.php?who=007">Bob</a>)";
  for (const auto& [answer, id] :
       {std::pair{link, "7"}, {link + link, "-1"}, {"Unknown player.", "-1"}}) {
    game.serve("/submitnewchat.php", answer);
    EXPECT_EQ(run("whenever", "return get_player_id('Bob')"), id) << answer;
  }

  // A damaged file stops the write and keeps its content, so whatever can still be saved by hand
  // is not overwritten.
  write_file(state_path("chat-Mira.state"), "damaged");
  EXPECT_THAT(run("whenever", "set_chat_state('k', 'v')"), EndsWith("is damaged"));
  EXPECT_EQ(read_file(state_path("chat-Mira.state")), "damaged");
  // Without the cookie there is no session to which the chat state could belong.
  conn.connCookie.reset();
  EXPECT_THAT(run("whenever", "get_chat_state('k')"), HasSubstr("no game session"));
}

TEST_F(Functions, ShareChatStateAmongTheSessionsOfACharacter) {
  // Runs a script for a given session and returns its first value, or "-" where that value is
  // absent.
  const auto run_for = [&](const Qor::Util::ConnRefT& session, const std::string& source) {
    write_file("chat.lua", source);
    return run_lua_code("whenever", "chat.lua", {session, sources}, {})->at(0).value_or("-");
  };
  // A second login of the same character has its own session but must see the first one's values;
  // Bob's must not.
  const Qor::Util::ConnRefT second = game.log_in("Mira");
  const Qor::Util::ConnRefT other = game.log_in("Bob");
  run_for(conn, "set_chat_state('k', 'first') return ''");
  EXPECT_EQ(run_for(second, "return get_chat_state('k')"), "first");
  EXPECT_EQ(run_for(other, "return get_character_name() .. get_chat_state('k')"), "Bob");

  // When the pane shows no name, the character is called "?".
  game.serve("/charpane.php", "no name here");
  const Qor::Util::ConnRefT nameless = game.log_in("Mira");
  EXPECT_EQ(run_for(nameless, "set_chat_state('k', 'lost') return get_character_name()"), "?");
  // The name is settled at first use, so a readable pane does not move this session away from "?"
  // and its value is still found.
  game.restore("/charpane.php");
  EXPECT_EQ(run_for(nameless, "return get_chat_state('k')"), "lost");

  std::vector<Text::Map> sessions;
  // The session files are found by their prefix, as the rest of their names depends on the
  // session. Four sessions give four files, two of them for Mira.
  for (const auto& entry : std::filesystem::directory_iterator(state_path())) {
    const std::string name = entry.path().filename();
    if (name.starts_with("chatsession-")) sessions.push_back(State::read_map_file(name));
  }
  const auto named = [](const std::string& name) {
    return Text::Map{{"player character name", name}};
  };
  EXPECT_THAT(sessions, testing::UnorderedElementsAre(named("Mira"), named("Mira"), named("Bob"),
                                                      named("?")));
  EXPECT_EQ(State::read_map_file("chat-Mira.state"), (Text::Map{{"k", "first"}}));
  EXPECT_EQ(State::read_map_file("chat-?.state"), (Text::Map{{"k", "lost"}}));
  // Bob's script only read, and reading creates no file.
  EXPECT_FALSE(std::filesystem::exists(state_path("chat-Bob.state")));
}

TEST_F(Functions, LoseNoChatKeyToRunsSideBySide) {
  // Each run gets its own prefix through `path`, so six runs of ten keys must leave 60. A run that
  // wrote back an outdated copy of the file would lose keys of the others.
  write_file("chat.lua", "for i = 1, 10 do set_chat_state(path .. i, i) end");
  {
    // The closing brace destroys the threads and thereby joins them, so the file is read only
    // after all runs are done.
    std::vector<std::jthread> runs;
    for (const char* name : {"a", "b", "c", "d", "e", "f"}) {
      // The name is captured by value because the loop variable changes while the thread may not
      // have started yet.
      runs.emplace_back([&, name] {
        EXPECT_TRUE(run_lua_code("whenever", "chat.lua", host, {{"path", name}}));
      });
    }
  }
  EXPECT_THAT(State::read_map_file("chat-Mira.state"), SizeIs(60));
}

TEST_F(Functions, LetOtherScriptsRunWhileTheyWaitForTheGame) {
  write_file("other.lua", "return 'var turnsthisrun = 7;'");
  // The server's answer is itself made by a script. If the waiting script held a lock that the
  // other one needs, neither could go on and the test would hang.
  game.serve("/charpane.php", [&](const auto&) {
    return PracticeGame::Answer{run_lua_code("whenever", "other.lua", host, {})->at(0).value()};
  });
  // Both ways of loading a page are covered: the pane read by the host function and the one
  // requested by the script.
  EXPECT_EQ(run("automate", "return get_turns_this_run(), (submit_page('GET', '/charpane.php'))"),
            "7|var turnsthisrun = 7;");
}

}  // namespace
}  // namespace Lua
