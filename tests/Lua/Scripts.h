#pragma once

#include "Lua/Kinds.h"
#include "Qor/Network.h"
#include "Text/Strings.h"
#include "support/Test.h"
#include "support/TestGame.h"

namespace Lua {

/// Runs real script files for a player of the practice game.
class Scripts : public InSandbox {
 protected:
  /// Scripts, and what each must give.
  using Cases = std::vector<std::pair<std::string, std::string>>;

  /// The returned values joined by "|", or "!" and the last line of the error.
  std::string run(ScriptType type, const std::string& source) {
    write_file("test.lua", source);
    const auto values = run_lua_code(type, "test.lua", host, {{"path", "/p"}, {"params", "[]"}});
    if (!values) return "!" + std::string(Text::lines(values.failure().message).back());
    std::vector<std::string> texts;
    for (const auto& value : *values) texts.push_back(value.value_or("-"));
    return Text::join(texts, "|");
  }

  void expect_runs(ScriptType type, const Cases& cases) {
    for (const auto& [source, expected] : cases) EXPECT_EQ(run(type, source), expected) << source;
  }

  static std::string refusal(const std::string& message) { return "!user error (" + message + ")"; }

  TestGame game;
  Qor::Util::ConnRefT conn = game.play();
  HardcodedGameStuff::DataSources sources = game.data_sources();
  Host host{conn, sources};
};

}  // namespace Lua
