// What the game's pages and chat commands tell about the character. Every call fetches with
// rawgetpage and throws what that throws.
#pragma once

#include <optional>
#include <string>

#include "Qor/Connection.h"
#include "Qor/Figure.h"

namespace Qor {

struct CharpaneInfo {
  /// "?" when the pane does not show it.
  std::string charName;
  Figure turnsplayed;
  Figure turnsthisrun;
  /// Changes with every game day.
  Figure rollover;

  static constexpr std::string_view constructor = "ChrpInf";
  static constexpr std::array field_names = {"charName", "turnsplayed", "turnsthisrun", "rollover"};
  auto fields() const { return std::tie(charName, turnsplayed, turnsthisrun, rollover); }
};

struct CharsheetInfo {
  /// Of the current run; the first is 1.
  Figure ascensionNumber;
  Figure dayTotal;
  Figure dayThisRun;
  std::optional<std::string> moonSign;
  std::optional<std::string> path;

  static constexpr std::string_view constructor = "ChrsInf";
  static constexpr std::array field_names = {"ascensionNumber", "dayTotal", "dayThisRun",
                                             "moonSign", "path"};
  auto fields() const { return std::tie(ascensionNumber, dayTotal, dayThisRun, moonSign, path); }
};

CharpaneInfo getCharpaneInfo(const ConnRefT& conn);
CharsheetInfo getCharsheetInfo(const ConnRefT& conn);
std::string getWabbitName(const ConnRefT& conn);

/// The hash that the game wants as "pwd", from the pane; "?" when the pane has none.
std::string getPwdHash(const ConnRefT& conn);

/// That hash from the loaded state, which must have it; from the pane when none is loaded.
std::string getSessionPwd(const ConnRefT& conn);

/// The two ids are absent, and the count is 0, unless the game's answer names exactly one.
std::optional<Text::Integer> chatWhoisId(const std::string& player, const ConnRefT& conn);
std::optional<Text::Integer> chatOutfitId(const std::string& outfit, const ConnRefT& conn);
Text::Integer chatCount(const std::string& item, const ConnRefT& conn);

}  // namespace Qor
