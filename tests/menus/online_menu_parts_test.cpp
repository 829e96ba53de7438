// The pieces of the online pages that decide something: what a typed code
// keeps, which reason a refusal is, and which server is used when the stored
// one is bad.
#include <gtest/gtest.h>

#include "common/GameNames.h"
#include "menus/OnlineHostPanel.h"
#include "menus/TypedRoomCode.h"
#include "online/OnlineLobby.h"
#include "online/ServerSetting.h"
#include "platform/net/Protocol.h"
#include "platform/store/Store.h"

namespace {

TEST(TypedRoomCode, KeepsWhatACodeCanHoldAndStopsAtEight) {
  struct Case {
    const char* typed;
    const char* kept;
    const char* shown;
  } cases[] = {
      {"ab7k", "AB7K", "A B 7 K - _ _ _ _"},
      {"AB7K-Q2ZX", "AB7KQ2ZX", "A B 7 K - Q 2 Z X"},
      {"il o", "110", "1 1 0 _ - _ _ _ _"},      // read as the code reads them
      {"U!?#\xc3\xa9", "", "_ _ _ _ - _ _ _ _"},  // nothing a code holds
      {"123456789ABC", "12345678", "1 2 3 4 - 5 6 7 8"},
  };
  for (const Case& c : cases) {
    TypedRoomCode code;
    code.type(c.typed);
    EXPECT_EQ(code.code(), c.kept) << c.typed;
    EXPECT_EQ(code.shown(), c.shown) << c.typed;
    EXPECT_EQ(code.complete(), std::string(c.kept).size() == 8) << c.typed;
  }
  TypedRoomCode code;
  code.type("AB");
  code.erase_last();
  code.erase_last();
  code.erase_last();  // nothing left to take: no harm
  EXPECT_EQ(code.code(), "");
  // The keypad offers exactly the code's characters.
  EXPECT_EQ(TypedRoomCode::alphabet().size(), 32u);
  for (char c : TypedRoomCode::alphabet()) {
    TypedRoomCode one;
    EXPECT_TRUE(one.type(std::string(1, c))) << c;
  }
}

TEST(OnlineRefusal, EachLineOfTheServerHasItsReason) {
  using online::Refusal;
  struct Case {
    std::string text;
    bool reached;
    Refusal reason;
  } cases[] = {
      {rb::net::kNoSuchRoom, true, Refusal::WrongCode},
      {rb::net::kRoomFull, true, Refusal::RoomFull},
      {rb::net::kColourTaken, true, Refusal::ColourTaken},
      {rb::net::version_mismatch(9), true, Refusal::OtherVersion},
      {"cannot reach 127.0.0.1:8080: Connection refused", false, Refusal::Unreachable},
      {"the server is full; try again later", true, Refusal::Other},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(online::classify_refusal(c.text, c.reached), c.reason) << c.text;
    EXPECT_FALSE(online::refusal_line(c.reason, c.text).empty()) << c.text;
  }
  // The other version's line names both versions, as the server said it.
  const std::string line = online::refusal_line(Refusal::OtherVersion, rb::net::version_mismatch(9));
  EXPECT_NE(line.find("version 9"), std::string::npos) << line;
  EXPECT_STREQ(online::refusal_name(Refusal::Unreachable), "unreachable");
}

TEST(OnlineServerSetting, ABadStoredServerIsReportedAndTheDefaultUsed) {
  rb::Store::open_in_memory();
  EXPECT_EQ(online::chosen_server().address, online::default_server());
  EXPECT_TRUE(online::chosen_server().problem.empty());

  rb::Store::set_string(store_keys::kOnlineServer, "example.org:99999");
  const online::ServerChoice bad = online::chosen_server();
  EXPECT_EQ(bad.address, online::default_server());
  EXPECT_NE(bad.problem.find("99999"), std::string::npos) << bad.problem;
  // Kept for the player to mend, not lost.
  EXPECT_EQ(rb::Store::get_string(store_keys::kOnlineServer), "example.org:99999");

  std::string why;
  EXPECT_FALSE(online::choose_server("no such:address:", why));
  EXPECT_FALSE(why.empty());
  EXPECT_EQ(rb::Store::get_string(store_keys::kOnlineServer), "example.org:99999");
  EXPECT_TRUE(online::choose_server("ws://10.0.0.5:8080/", why));
  EXPECT_EQ(online::chosen_server().address, "ws://10.0.0.5:8080/");
  // Choosing the default again follows the default from then on.
  EXPECT_TRUE(online::choose_server(online::default_server(), why));
  EXPECT_FALSE(rb::Store::has_key(store_keys::kOnlineServer));
  rb::Store::open_in_memory();
}

TEST(OnlineHostPanel, TheShareLinkJoinsThroughThePage) {
  EXPECT_EQ(OnlineHostPanel::share_link("https://example.org/tanks/", "AB7KQ2ZX"), "https://example.org/tanks/?room=AB7KQ2ZX");
  EXPECT_EQ(OnlineHostPanel::share_link("", "AB7KQ2ZX"), "");  // no page: no link
}

}  // namespace
