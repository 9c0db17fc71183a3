/*
 * Answers requests as a small game would, from state kept in memory. Game::answer tries the fixed
 * data files first, then takes the lock, finds the session whose cookie the request carries and
 * calls the function that the page table names for the path. That function gets a Visit and
 * changes the character in place, so it relies on the lock being held. A known page without a
 * session redirects to the login, which creates character and session.
 */
#include "practice-game/Game.h"

#include <fmt/core.h>

#include <boost/algorithm/string/replace.hpp>
#include <random>
#include <utility>

#include "practice-game/DataSources.h"

namespace PracticeGame {
namespace {

// What a page function works on. It holds references alone, so it must not be kept beyond the
// call.
struct Visit {
  const Request& request;
  Character& character;
  const std::string& pwd;
};

struct Place {
  std::string name;
  std::string monster;
};

// Keyed by the value of snarfblat. A character's last_place has to be one of these keys, because
// status() and fight() look it up with at(), which throws otherwise.
const std::map<std::string, Place> places = {{"1", {"The Mossy Cellar", "a damp rat"}},
                                             {"2", {"The Windy Ridge", "a cross goat"}}};

std::string random_digits() {
  std::random_device random;
  // Four 32-bit numbers of eight hex digits each, padded with zeros, so the length is always 32: a
  // 10 becomes 0000000a.
  return fmt::format("{:08x}{:08x}{:08x}{:08x}", random(), random(), random(), random());
}

std::string escaped(const std::string& text) {
  // The ampersand goes first. The other way round, the one in a new &lt; would be escaped again
  // and give &amp;lt;.
  return boost::replace_all_copy(boost::replace_all_copy(text, "&", "&amp;"), "<", "&lt;");
}

Answer redirect(std::string location) { return {"", 302, std::move(location)}; }

Answer page(const std::string& title, const std::string& content) {
  // Title and content are inserted as they are, so a caller escapes a character's name beforehand,
  // as main_page() does.
  return {fmt::format(R"(<html><head><title>{0}</title></head><body style="font-family: sans-serif">
<div style='overflow: auto'><center><table width=95% cellpadding=6 style="border: 1px solid navy">
<tr><th style="color: white; background: navy">{0}</th></tr>
<tr><td>{1}</td></tr></table><p><a href="main.php">Main page</a></center></div></body></html>)",
                      title, content)};
}

Answer login_page() {
  // Of these fields Game::log_in() reads loginname alone.
  return page("The practice game", R"(<form method=post action="login.php">
<p>Any name will do: <input name=loginname value=Mira>
<input type=hidden name=challenge value="c0ffee"><input type=hidden name=password value="">
<input type=hidden name=response value="d19e57d19e57d19e57d19e57d19e57d1">
<input type=hidden name=secure value=1><input type=hidden name=loggingin value="Yup.">
<input type=submit value="Log in"></form>)");
}

Answer main_page(const Visit& visit) {
  // The arguments are numbered because the pwd is needed twice, in the settings link and in the
  // chat script. The script's own braces are doubled, which fmt prints as single ones.
  return page("Welcome, " + escaped(visit.character.name),
              fmt::format(R"(<p>Turns spent in this run: {0}
<p>Adventure in <a href="adventure.php?snarfblat=1">{2}</a>
or on <a href="adventure.php?snarfblat=2">{3}</a>.
<p><a href="charpane.php">Pane</a> | <a href="charsheet.php">Sheet</a> |
<a href="valhalla.php">Afterlife</a> | <a href="custom-settings?pwd={1}">Varnholt's settings</a>
<form id=talk><input name=graf size=40> <input type=submit value=Chat></form><div id=chat></div>
<script>
const show = url => fetch(url).then(r => r.text()).then(text => chat.innerHTML += text);
talk.onsubmit = event => {{
  event.preventDefault();
  show("submitnewchat.php?pwd={1}&graf=" + encodeURIComponent(talk.graf.value))
      .then(() => show("newchatmessages.php"));
  talk.reset();
}};
</script>)",
                          visit.character.turns_this_run, visit.pwd, places.at("1").name,
                          places.at("2").name));
}

Answer pane(const Visit& visit) {
  const Character& character = visit.character;
  // The first number counts on across runs, while the second starts again at 0 with each
  // ascension.
  return page("Pane", fmt::format(R"(<script>var turnsplayed = {}; var turnsthisrun = {};
var rollover = 40; var pwdhash = "{}";</script><a class=nounder href="charsheet.php">{}</a>)",
                                  character.turns_played, character.turns_this_run, visit.pwd,
                                  escaped(character.name)));
}

Answer sheet(const Visit& visit) {
  return page("Sheet", fmt::format(R"(<table>
<tr><td align=right><a>Ascensions:</a></td><td><b>{}</b></td></tr>
<tr><td align=right>Days Played:</td><td><b>1</b></td></tr>
<tr><td align=right>Sign:</td><td><b>Vole</b></td></tr></table>)",
                                   visit.character.ascensions));
}

Answer status(const Visit& visit) {
  const Character& character = visit.character;
  // Name and link of the last adventure both come from last_place, so they agree. The inventory is
  // the same for every character, and the numbers are written as JSON strings.
  return {
      fmt::format(R"({{"status":{{"pwd":"{}","turnsthisrun":"{}","lastadv":{{"name":"{}",)"
                  R"("link":"adventure.php?snarfblat={}"}}}},"inventory":{{"1":"3","2":"1"}}}})",
                  visit.pwd, character.turns_this_run, places.at(character.last_place).name,
                  character.last_place)};
}

Answer adventure(const Visit& visit) {
  const std::string place = visit.request.field("snarfblat");
  // Checked before anything changes: an unknown place costs no turn and never reaches last_place.
  if (!places.contains(place)) return redirect("main.php");
  visit.character.last_place = place;
  ++visit.character.turns_played;
  ++visit.character.turns_this_run;
  // The turn is already counted here, so reloading the fight page that follows spends no further
  // one.
  return redirect("fight.php?ireallymeanit=1");
}

Answer fight(const Visit& visit) {
  const std::string& place = visit.character.last_place;
  return page(places.at(place).name,
              fmt::format(R"(<p>You're fighting <span id='monname'>{}</span><p>You win!
<p><a href="adventure.php?snarfblat={}">Adventure again</a>)",
                          places.at(place).monster, place));
}

Answer afterlife(const Visit& visit) {
  const Request& request = visit.request;
  // A form that posts, so that reloading the page that follows moves nobody on again.
  if (request.method != "POST" || request.field("action") != "ascend" ||
      request.field("pwd") != visit.pwd) {
    return page("The afterlife", fmt::format(R"(<form method=post action="valhalla.php">
<input type=hidden name=action value=ascend><input type=hidden name=pwd value="{}">
<input type=submit value="Begin a new run"></form>)",
                                             visit.pwd));
  }
  // A run takes at least a turn: the turn at which it began is what tells it from the one before.
  ++visit.character.turns_played;
  // With 10 turns played, 4 of them in this run, and no ascension so far, the new run begins at 11
  // turns played, 0 in the run and 1 ascension.
  ++visit.character.ascensions;
  visit.character.turns_this_run = 0;
  return redirect("main.php");
}

Answer action_bar(const Visit& visit) {
  // Any other action just reads the bar; a "set" replaces it first and so gets the new one back.
  if (visit.request.field("action") == "set") {
    visit.character.action_bar = visit.request.field("bar");
  }
  return {visit.character.action_bar};
}

Answer say(const Visit& visit) {
  if (visit.request.field("pwd") != visit.pwd) return {"Wrong pwd.<br>"};
  const std::string line = visit.request.field("graf");
  // Answered at once with a fixed link and kept out of the chat. The trailing space is part of the
  // match, so a bare "/whois" is said like any other line.
  if (line.starts_with("/whois ")) {
    return {R"(<a target=mainpane href="showplayer.php?who=42">Number 42</a><br>)"};
  }
  // Appended, so that several lines can wait here until listen() fetches them.
  visit.character.unread_chat += escaped(visit.character.name + ": " + line) + "<br>";
  return {""};
}

// Takes the text and leaves an empty one, so each line is delivered once.
Answer listen(const Visit& visit) { return {std::exchange(visit.character.unread_chat, "")}; }

// Paths must match exactly. The login is not listed, since Game::answer handles it before it looks
// here.
const std::map<std::string, Answer (*)(const Visit&)> pages = {{"/", main_page},
                                                               {"/main.php", main_page},
                                                               {"/charpane.php", pane},
                                                               {"/charsheet.php", sheet},
                                                               {"/api.php", status},
                                                               {"/adventure.php", adventure},
                                                               {"/fight.php", fight},
                                                               {"/valhalla.php", afterlife},
                                                               {"/actionbar.php", action_bar},
                                                               {"/submitnewchat.php", say},
                                                               {"/newchatmessages.php", listen}};

}  // namespace

Answer Game::answer(const Request& request) {
  // These texts are constant and belong to no session, so they need neither lock nor login.
  if (auto text = data_source(request.path)) return {std::move(*text)};
  const std::lock_guard lock(mutex_);
  // Has to precede the lookup in `pages`, which would answer 404 for this path.
  if (request.path == "/login.php") return log_in(request);
  if (!pages.contains(request.path)) return {page("Lost", "There is no such page.").body, 404};
  for (const auto& [cookie, session] : sessions_by_cookie_) {
    // The header may carry other cookies as well, so the stored "PHPSESSID=" text is looked for
    // anywhere in it.
    if (request.cookie.find(cookie) == std::string::npos) continue;
    // at() finds the character because log_in() creates it before the session that names it.
    return pages.at(request.path)({request, characters_.at(session.character), session.pwd});
  }
  return redirect("login.php");
}

Answer Game::log_in(const Request& request) {
  const std::string name = request.field("loginname");
  if (name.empty()) return login_page();
  // Leaves an existing character as it is: a second login under the same name goes on with its
  // turns, in a further session beside the earlier ones.
  characters_.try_emplace(name, Character{name});
  const std::string cookie = "PHPSESSID=" + random_digits();
  sessions_by_cookie_[cookie] = {name, random_digits()};
  // The path attribute is for the browser, which sends back just name and value; the key in the
  // map therefore goes without it.
  return {"", 302, "main.php", cookie + "; path=/"};
}

}  // namespace PracticeGame
