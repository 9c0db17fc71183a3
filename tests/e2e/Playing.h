#pragma once

#include <future>

#include "Text/Match.h"
#include "support/Browser.h"
#include "support/Proxy.h"
#include "support/Test.h"
#include "support/TestGame.h"

/// The real program between a browser and the practice game. Every test ends with a Ctrl-C, which
/// must end it cleanly.
class Running : public InSandbox {
 protected:
  Running() {
    install_varnholt(sandbox);
    start({game.url()});
  }

  void TearDown() override { EXPECT_EQ(proxy->stop(), 0) << proxy->console(); }

  /// Kills the one that runs. The browser keeps its cookie.
  void start(const Proxy::Options& options) {
    proxy.emplace(sandbox, options);
    browser = Browser(proxy->port(), browser.cookie);
  }

  /// Ends the program.
  std::string whole_console() {
    proxy->stop();
    return proxy->console();
  }

  static void script(const std::string& name, const std::string& source) {
    write_file("scripts/" + name, source);
  }

  /// The session's hash, as the character pane shows it.
  std::string shown_pwd() const {
    return Text::getMatchStr("pwdhash = \"([^\"]+)", browser.get("/charpane.php").body);
  }

  TestGame game;
  std::optional<Proxy> proxy;
  Browser browser{0};
};

/// The same, with Mira logged in.
class Playing : public Running {
 protected:
  void SetUp() override {
    ASSERT_EQ(browser.log_in().status, 302);
    pwd = shown_pwd();
    game.take_requests();
  }

  Reply set_state(const std::string& stateset, const std::string& name,
                  const std::string& value) const {
    return browser.post("/custom-settings?pwd=" + pwd, "action=set+state&stateset=" + stateset +
                                                           "&name=" + name + "&value=" + value);
  }

  std::string pwd;
};

/// A page of the game that is not answered until it is released.
class StalledPage {
 public:
  StalledPage(TestGame& game, const std::string& path) {
    game.serve(path, [reached = reached_, released = release_.get_future().share()](const auto&) {
      reached->set_value();
      released.wait();
      return PracticeGame::Answer{"at last"};
    });
  }

  void await_request() { reached_->get_future().wait(); }
  void release() { release_ = {}; }

 private:
  std::shared_ptr<std::promise<void>> reached_ = std::make_shared<std::promise<void>>();
  std::promise<void> release_;
};

inline std::string red_banner(const std::string& text) {
  return "<pre style=\"color: red\">" + text;
}
