/*
 * Fetches pages of the game and picks single values out of them with patterns. The pane and the
 * sheet are each fetched once and shared by the functions that their Figures are made from, so all
 * values of one result come from the same copy of the page. The chat calls send a command as a
 * request, with the session's hash in it, and read the number from the reply.
 */
#include "Qor/Info.h"

#include "Logging/Console.h"
#include "Text/Match.h"

namespace Qor {
namespace {

using Platform::ProgramFailure;
using Text::getMatchStr;
using Text::Integer;
using Text::matchGroups;
using Text::only_group;
using Text::read_commanum;

using SharedPage = std::shared_ptr<const std::string>;

SharedPage fetch_shared(std::string_view url, const ConnRefT& conn) {
  return std::make_shared<const std::string>(rawgetpage(url, conn));
}

// The function holds its own share of the page, which keeps the text alive. The pattern is held as
// a bare pointer, so it has to outlive the Figure; the callers pass literals.
Figure pane_figure(const SharedPage& pane, const char* pattern) {
  return Figure([=] { return read_commanum(getMatchStr(pattern, *pane)); });
}

std::string pane_name(std::string_view pane) {
  auto plain = only_group(R"re(<a [^>]*href="charsheet.php">([^<]+)</a>)re", pane);
  // The plain link is tried first; the second pattern is for a name in bold.
  if (plain) return std::move(*plain);
  return getMatchStr(R"re(<a [^>]*href="charsheet.php"><b>([^<]+)</b></a>)re", pane);
}

/// The pattern of a row of the sheet.
std::string row(const std::string& label, const std::string& value) {
  // Both parts go into the pattern as they are, so a label with parentheses must come escaped. The
  // value becomes the one group that is captured.
  return "<tr><td align=right>" + label + ":</td><td><b>(" + value + ")</b></td></tr>";
}

Integer ascension_number(std::string_view sheet) {
  const auto counts = matchGroups(">Ascensions:</a></td><td><b>([0-9,]+)</b></td></tr>", sheet);
  if (counts.size() > 1) throw ProgramFailure("the character sheet counts the ascensions twice");
  // The sheet counts finished ascensions and the result is the current run: a count of 4 gives 5,
  // and no such row gives 1.
  return counts.empty() ? 1 : read_commanum(counts[0][0]) + 1;
}

struct DayTexts {
  std::string total;
  std::string this_run;
};

// The sheet has either two rows, for the total and for this run, or one plain row that serves as
// both. Any other mixture throws. The plain pattern does not match the longer labels, because it
// wants the colon right after "Played".
DayTexts days_played(std::string_view sheet) {
  const auto total = matchGroups(row(R"(Days Played \(total\))", "[0-9,]+"), sheet);
  const auto this_run = matchGroups(row(R"(Days Played \(this run\))", "[0-9,]+"), sheet);
  const auto plain = matchGroups(row("Days Played", "[0-9,]+"), sheet);
  if (total.size() == 1 && this_run.size() == 1 && plain.empty()) {
    return {total[0][0], this_run[0][0]};
  }
  if (total.empty() && this_run.empty() && plain.size() == 1) return {plain[0][0], plain[0][0]};
  throw ProgramFailure("the character sheet does not show the days played");
}

std::string chat_command(const std::string& command, const ConnRefT& conn) {
  // When no state is loaded, getSessionPwd fetches the pane first, so one command then takes two
  // requests.
  const Text::Fields fields = {{"pwd", getSessionPwd(conn)}, {"graf", command}};
  return rawgetpage("/submitnewchat.php?" + Text::encode_form(fields, Text::strict_encoding), conn);
}

std::optional<Integer> only_number(std::string_view pattern, std::string_view reply) {
  // Without exactly one match there is no text to read a number from, and the result stays absent.
  return Text::read_as<Integer>(only_group(pattern, reply).value_or(""));
}

}  // namespace

CharpaneInfo getCharpaneInfo(const ConnRefT& conn) {
  const SharedPage pane = fetch_shared("/charpane.php", conn);
  return {pane_name(*pane), pane_figure(pane, "var turnsplayed = ([0-9,]+);"),
          pane_figure(pane, "var turnsthisrun = ([0-9,]+);"),
          pane_figure(pane, "var rollover = ([0-9,]+);")};
}

CharsheetInfo getCharsheetInfo(const ConnRefT& conn) {
  const SharedPage sheet = fetch_shared("/charsheet.php", conn);
  return {Figure([=] { return ascension_number(*sheet); }),
          Figure([=] { return read_commanum(days_played(*sheet).total); }),
          Figure([=] { return read_commanum(days_played(*sheet).this_run); }),
          only_group(row("Sign", "[^<]+"), *sheet), only_group(row("Path", "[^<]+"), *sheet)};
}

std::string getWabbitName(const ConnRefT& conn) {
  // The group runs to the last full stop before the closing quote, so a name may have full stops
  // inside: "Mr. X." gives "Mr. X".
  return getMatchStr(
      R"re(And by "wabbit" I mean "([^"]+)\.)re",
      rawgetpage("/desc_effect.php?whicheffect=91635be2834f8a07c8ff9e3b47d2e43a", conn));
}

std::string getPwdHash(const ConnRefT& conn) {
  std::string hash =
      getMatchStr(R"re(var pwdhash = "([0-9a-f]+)";)re", rawgetpage("/charpane.php", conn));
  // Logging learns of the hash before any caller can have it.
  Logging::conceal(hash);
  return hash;
}

std::string getSessionPwd(const ConnRefT& conn) {
  // The pane is asked only when no state is loaded; otherwise no page is fetched.
  if (!state_loaded(*conn.connStateRef)) return getPwdHash(conn);
  return session_value(*conn.connStateRef, "pwd");
}

std::optional<Integer> chatWhoisId(const std::string& player, const ConnRefT& conn) {
  return only_number(R"re(<a target=mainpane href="showplayer.php\?who=([0-9]+)">)re",
                     chat_command("/whois " + player, conn));
}

std::optional<Integer> chatOutfitId(const std::string& outfit, const ConnRefT& conn) {
  const std::string reply = chat_command("/outfit " + outfit, conn);
  Logging::console_line("outfit text: " + Text::print(reply));
  // The minus sign is part of the group, so the ids found here are negative: "whichoutfit=-12"
  // gives -12.
  return only_number(R"re(dojax\('inv_equip.php\?action=outfit&whichoutfit=(\-[0-9]+)&ajax=1'\))re",
                     reply);
}

Integer chatCount(const std::string& item, const ConnRefT& conn) {
  return only_number("You have ([0-9]+)", chat_command("/count " + item, conn)).value_or(0);
}

}  // namespace Qor
