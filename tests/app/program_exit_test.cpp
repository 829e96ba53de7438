// However the program ends, it ends cleanly: a library that calls exit()
// while a match is alive (the display library does when the X server goes
// away), or the window losing its display, must not crash at exit, must
// keep the settings already written and must leave a complete event log.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "app/Options.h"
#include "app/Runner.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/input/ScriptedInput.h"
#include "platform/store/Store.h"
#include "support/PrivateXServer.h"
#include "support/ProgramRun.h"

namespace fs = std::filesystem;

namespace {

fs::path fresh_dir(const std::string& name) {
  const fs::path d = fs::temp_directory_path() / (name + "-" + std::to_string(::getpid()));
  fs::remove_all(d);
  fs::create_directories(d);
  return d;
}

// Every line of the event log is whole JSON, and the log saw the match start.
void expect_complete_log(const fs::path& file) {
  const std::string text = rbtest::slurp(file);
  ASSERT_FALSE(text.empty()) << "the event log was never flushed";
  EXPECT_EQ(text.back(), '\n') << "the event log ends in the middle of a line";
  const auto lines = rbtest::json_lines(text);
  for (const auto& l : lines) EXPECT_FALSE(l.is_discarded()) << "a damaged line in the event log:\n" << text;
  bool duel = false;
  for (const auto& l : lines)
    duel = duel || (l.is_object() && l.value("event", "") == "scene_loaded" && l.value("name", "") == "2Player");
  EXPECT_TRUE(duel) << text;
}

TEST(ProgramExit, ExitCalledDuringAMatchEndsCleanly) {
  const fs::path dir = fresh_dir("rebound-exit");
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // A headless duel with every kind of object alive (tanks with sounds,
    // the interface, sequences), then exit() from deep inside the program.
    rebound::Options o;
    o.headless = true;
    o.scene = "2Player";
    o.bots = "both";
    o.seed = 7;
    o.seed_given = true;
    o.events_file = (dir / "events.jsonl").string();
    o.store_dir = (dir / "store").string();
    o.log_level = "off";
    rb::Application::set_headless(true);
    std::unique_ptr<rb::ScriptedInput> script;
    if (!rebound::set_up(o, script)) std::_Exit(90);
    rb::Store::set_string("p1_color", "12AB34");
    for (int f = 0; f < 240; ++f) rb::Engine::run_frame(1.0 / 60.0);
    std::exit(3);
  }
  int raw = 0;
  ASSERT_EQ(::waitpid(child, &raw, 0), child);
  ASSERT_TRUE(WIFEXITED(raw)) << "killed by signal " << (WIFSIGNALED(raw) ? WTERMSIG(raw) : 0);
  EXPECT_EQ(WEXITSTATUS(raw), 3) << "a sanitizer report or a failed set-up changed the exit status";
  expect_complete_log(dir / "events.jsonl");
  const std::string settings = rbtest::slurp(dir / "store" / "settings.json");
  EXPECT_NE(settings.find("12AB34"), std::string::npos) << settings;
  fs::remove_all(dir);
}

TEST(ProgramExit, LosingTheDisplayEndsTheWindowedGameCleanly) {
  if (!rbtest::have_xvfb()) GTEST_SKIP() << "no Xvfb here";
  rbtest::PrivateXServer x;
  ASSERT_FALSE(x.display.empty()) << "Xvfb did not start";
  const fs::path dir = fresh_dir("rebound-lost-display");
  int err[2];
  ASSERT_EQ(::pipe(err), 0);
  const pid_t game = ::fork();
  ASSERT_GE(game, 0);
  if (game == 0) {
    ::close(err[0]);
    ::dup2(err[1], 2);
    const int null = ::open("/dev/null", O_RDWR);
    ::dup2(null, 0);
    ::dup2(null, 1);
    ::setenv("DISPLAY", x.display.c_str(), 1);
    // The system GL and desktop libraries keep memory to exit.
    ::setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
    const std::string events = (dir / "events.jsonl").string(), store = (dir / "store").string();
    ::execl(rbtest::program_path().c_str(), "rebound-tanks", "--scene", "2Player", "--bots", "both", "--seed", "5",
            "--mute", "--log-level", "debug", "--events", events.c_str(), "--store", store.c_str(),
            static_cast<char*>(nullptr));
    std::_Exit(127);
  }
  ::close(err[1]);
  std::string said;
  const bool drawing = rbtest::wait_for_output(err[0], "first frame drawn", 60, said);
  if (drawing) std::this_thread::sleep_for(std::chrono::milliseconds(800));  // let the match get going
  x.stop();
  rbtest::read_output(err[0], 30, said);  // what is left, until the game closes its end
  int raw = 0;
  ASSERT_EQ(::waitpid(game, &raw, 0), game);
  ::close(err[0]);
  ASSERT_TRUE(drawing) << said;
  ASSERT_TRUE(WIFEXITED(raw)) << "killed by signal " << (WIFSIGNALED(raw) ? WTERMSIG(raw) : 0) << "\n" << said;
  EXPECT_EQ(WEXITSTATUS(raw), 1) << said;
  EXPECT_EQ(said.find("Sanitizer"), std::string::npos) << said;
  expect_complete_log(dir / "events.jsonl");
  fs::remove_all(dir);
}

}  // namespace
