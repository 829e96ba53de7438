// Online duels begun from the menu, as two players would: each headless game
// walks 2 PLAYERS, ONLINE, then HOST or JOIN with clicks where the pages say
// their buttons are, the guest types the code the host's page shows, and
// both play the match through a real relay on the loopback.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>

#include "online/OnlineRun.h"

using namespace rbtest;

namespace {

// An input script built a click at a time: each click waits for its page to
// announce itself (learnt from a run of the script so far, with no server
// needed) and presses the middle of its button.
class MenuWalk {
 public:
  explicit MenuWalk(fs::path dir) : dir_(std::move(dir)) {}

  // Clicks `button` once `page` has announced itself.
  bool click(const std::string& page, const std::string& button) {
    const nlohmann::json seen = learn(page);
    if (seen.is_null()) return false;
    return press(page, button, std::max(seen["t"].get<double>() + 0.1, last_ + 0.2));
  }
  // Clicks where `button` of `page` was seen, `after` seconds past the last
  // click (a page the script comes back to while it runs).
  bool click_later(const std::string& page, const std::string& button, double after) {
    return press(page, button, last_ + after);
  }
  // Runs the script so far and keeps where `page` shows its buttons.
  nlohmann::json learn(const std::string& page) {
    const auto file = dir_ / "walk.txt";
    std::ofstream(file) << script_.str();
    const ProgramResult r =
        run_program("--headless --events - --seed 5 --seconds " + std::to_string(last_ + 3) + " --input " + file.string());
    nlohmann::json seen;
    for (const auto& e : json_lines(r.out))
      if (e.value("event", "") == "menu_screen" && e.value("name", "") == page) seen = e;
    if (!seen.is_null()) pages_[page] = seen["buttons"];
    return seen;
  }
  // Script lines at `after` seconds past the last click.
  void then(double after, const std::string& line) { script_ << last_ + after << " " << line << "\n"; }
  fs::path save(const std::string& name) const {
    const auto file = dir_ / (name + ".txt");
    std::ofstream(file) << script_.str();
    return file;
  }

 private:
  bool press(const std::string& page, const std::string& button, double at) {
    for (const auto& b : pages_[page]) {
      if (b["name"] != button) continue;
      const int x = b["x"].get<int>() + b["w"].get<int>() / 2, y = b["y"].get<int>() + b["h"].get<int>() / 2;
      script_ << at << " pointer_down -1 " << x << " " << y << "\n" << at + 0.05 << " pointer_up -1 " << x << " " << y << "\n";
      last_ = at + 0.05;
      return true;
    }
    return false;
  }
  fs::path dir_;
  std::ostringstream script_;
  std::map<std::string, nlohmann::json> pages_;
  double last_ = 0;
};

// A game whose stored server is the test's relay.
std::unique_ptr<Background> menu_player(OnlineFixture& net, const std::string& name, const fs::path& script) {
  fs::create_directories(net.dir / (name + ".store"));
  std::ofstream(net.dir / (name + ".store" ) / "settings.json") << nlohmann::json{{"online_server", net.address}}.dump();
  return std::make_unique<Background>("--headless --bots 1 --digest-every 30 --seconds 200 --input " + script.string() +
                                          " --store " + (net.dir / (name + ".store")).string() + " --events " +
                                          net.events(name).string(),
                                      net.dir / (name + ".out"), net.dir / (name + ".err"));
}

// What both sides saw of the match, without when each saw it.
std::vector<nlohmann::json> outcome(const std::vector<nlohmann::json>& all) {
  std::vector<nlohmann::json> out;
  for (auto e : all) {
    const std::string kind = e.value("event", "");
    if (kind != "round_end" && kind != "match_end") continue;
    e.erase("t");
    e.erase("frame");
    out.push_back(e);
  }
  return out;
}

}  // namespace

// HOST shows a code. On JOIN a wrong code is refused with its reason; the
// right one with player 1's colour sends the player back to pick another,
// and with that one, the code still typed, gets in. Both play the match to
// its end in step.
TEST(OnlineMenu, HostAndJoinFromTheMenuPlayTheMatch) {
  OnlineFixture net("menu");
  ASSERT_FALSE(net.address.empty()) << "the server did not start";
  MenuWalk to_host(net.dir), to_join(net.dir);
  for (MenuWalk* w : {&to_host, &to_join}) {
    ASSERT_TRUE(w->click("Main", "2 PLAYERS"));
    ASSERT_TRUE(w->click("Select Color", "ONLINE"));
  }
  ASSERT_TRUE(to_host.click("Online", "HOST"));
  ASSERT_TRUE(to_join.click("Online", "JOIN"));
  ASSERT_FALSE(to_join.learn("Online Join").is_null());

  auto host = menu_player(net, "host", to_host.save("host"));
  const auto made = wait_for_event(net.events("host"), "room_created");
  ASSERT_FALSE(made.is_null()) << net.err("host");
  const std::string code = made.value("code", "");
  std::string wrong = code;
  wrong[0] = wrong[0] == 'Z' ? 'Y' : 'Z';

  // Typed as a person might: small letters, a dash; taken back key by key.
  std::string typed = wrong.substr(0, 4) + "-" + wrong.substr(4);
  for (char& c : typed) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  to_join.then(0.6, "type " + typed);
  to_join.then(0.7, "tap Return");
  for (int i = 0; i < 8; ++i) to_join.then(3.0 + 0.1 * i, "tap Backspace");
  to_join.then(4.0, "type " + code);
  to_join.then(4.1, "tap Return");
  // Both games start on the same stored colour: back on ONLINE, the next one.
  ASSERT_TRUE(to_join.click_later("Online", "P1 Right", 5.5));
  ASSERT_TRUE(to_join.click_later("Online", "JOIN", 0.5));
  ASSERT_TRUE(to_join.click_later("Online Join", "JOIN", 1.2));
  auto guest = menu_player(net, "guest", to_join.save("guest"));

  EXPECT_EQ(guest->wait(), 0) << net.err("guest");
  EXPECT_EQ(host->wait(), 0) << net.err("host");
  const auto h = net.read("host"), g = net.read("guest");
  const auto refused = events_of(g, "online_refused");
  ASSERT_EQ(refused.size(), 2u) << net.err("guest");
  EXPECT_EQ(refused[0]["reason"], "wrong_code");
  EXPECT_EQ(refused[1]["reason"], "colour_taken");
  const auto asked = events_of(g, "online_join_asked");
  ASSERT_EQ(asked.size(), 3u);
  EXPECT_EQ(asked[0]["code"], wrong);
  EXPECT_EQ(asked[1]["code"], code);
  EXPECT_EQ(asked[2]["code"], code);
  EXPECT_EQ(events_of(h, "online_joined").at(0)["player"], 1);
  EXPECT_EQ(events_of(g, "online_joined").at(0)["player"], 2);
  ASSERT_EQ(events_of(h, "match_end").size(), 1u) << net.err("host");
  EXPECT_EQ(outcome(h), outcome(g));
  EXPECT_TRUE(events_of(h, "out_of_step").empty());
  EXPECT_TRUE(events_of(g, "out_of_step").empty());
  std::vector<std::string> pages;
  for (const auto& e : events_of(g, "online_menu")) pages.push_back(e["page"]);
  EXPECT_EQ(pages, (std::vector<std::string>{"online", "join", "online", "join"}));
}

// No relay where the stored server says: JOIN says the server cannot be
// reached, and the game goes on in its menu.
TEST(OnlineMenu, AServerThatIsNotThereIsSaidSo) {
  const fs::path dir = fs::temp_directory_path() / ("rebound-online-menu-none-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir / "store");
  MenuWalk walk(dir);
  ASSERT_TRUE(walk.click("Main", "2 PLAYERS"));
  ASSERT_TRUE(walk.click("Select Color", "ONLINE"));
  ASSERT_TRUE(walk.click("Online", "JOIN"));
  walk.then(0.6, "type AB7KQ2ZX");
  walk.then(0.7, "tap Return");
  // Port 1 of the loopback: nobody listens there.
  std::ofstream(dir / "store" / "settings.json") << nlohmann::json{{"online_server", "127.0.0.1:1"}}.dump();
  const ProgramResult r = run_program("--headless --events - --seconds 6 --input " + walk.save("none").string(), "",
                                      dir / "store");
  EXPECT_EQ(r.status, 0) << r.err;
  const auto refused = events_of(json_lines(r.out), "online_refused");
  ASSERT_EQ(refused.size(), 1u) << r.err;
  EXPECT_EQ(refused[0]["reason"], "unreachable");
  fs::remove_all(dir);
}
