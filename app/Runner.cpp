#include "app/Runner.h"

#include "app/FrameLoop.h"
#include "app/OnlinePlay.h"
#include "app/OnlineRunner.h"
#include "app/ReplayFile.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>

#include "content/Content.h"
#include "match/Replays.h"
#include "menus/sounds_controller.h"
#include "platform/ads/Ads.h"
#include "platform/audio/AudioService.h"
#include "platform/core/Engine.h"
#include "platform/core/EventLog.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/input/ScriptedInput.h"
#include "platform/nav/NavMesh.h"
#include "platform/store/Store.h"

namespace rebound {

namespace {
constexpr size_t kMaxScriptBytes = 1024 * 1024;

// Beside the settings; none when the settings live only in memory.
std::string replays_folder() {
  const std::string& settings = rb::Store::file_path();
  return settings.empty() ? std::string() : (std::filesystem::path(settings).parent_path() / "replays").string();
}
}  // namespace

void open_settings(const Options& o) {
  rb::LogLevel level = rb::LogLevel::Info;
  rb::log::parse_level(o.log_level, level);
  rb::log::set_level(level);
  rb::Store::open(o.store_dir);
  // Baked navigation meshes are kept so that an arena played before loads
  // without a bake. In the browser the folder of the settings is the one
  // kept across visits; on the desktop they go with the user's caches, and
  // the folder earlier versions kept beside the settings is cleared.
  const std::string& settings = rb::Store::file_path();
  const std::filesystem::path beside_settings =
      settings.empty() ? std::filesystem::path() : std::filesystem::path(settings).parent_path() / "cache";
#ifdef __EMSCRIPTEN__
  rb::NavMesh::set_cache_folder(beside_settings.string());
#else
  rb::NavMesh::set_cache_folder(rb::Store::default_cache_folder());
  if (!beside_settings.empty() && rb::NavMesh::remove_old_cache_folder(beside_settings.string()))
    rb::log::info("removed the old navigation cache ", beside_settings.string(), "; meshes are now kept in ",
                  rb::Store::default_cache_folder());
#endif
}

bool set_up(const Options& o, std::unique_ptr<rb::ScriptedInput>& script) {
  open_settings(o);
  return start_game(o, script);
}

bool start_game(const Options& o, std::unique_ptr<rb::ScriptedInput>& script) {
  // A replay brings its own match and autopilots; any other run records
  // every match it plays.
  std::string bots = o.bots;
  std::string first = o.scene.empty() ? content::kStartupScene : o.scene;
  bool opens_in_a_frame = false;
  if (!o.replay_file.empty()) {
    Complete::Replay replay;
    if (!open_replay_file(o.replay_file, replay)) return false;
    bots = replay.bots;
    first = replay.scene;
    opens_in_a_frame = replay.opened_in_a_frame;
    Complete::Replays::play(std::move(replay));
  } else {
    Complete::Replays::record(replays_folder(), REBOUND_VERSION, o.bots);
  }
  rb::Random::seed(o.seed_given ? o.seed
                                : static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
  rb::Ads::set_switched_off(o.no_ads);
  rb::AudioService::start(o.headless ? rb::AudioMode::Headless : o.mute ? rb::AudioMode::Muted : rb::AudioMode::Device);
  // The menu's SOUND switch holds for every scene, the first one included.
  sounds_controller::apply_stored_setting();
  if (!o.events_file.empty() && !rb::EventLog::open(o.events_file)) return false;
  if (!o.input_file.empty()) {
    // Read no more than a script can be: a device or an endless file
    // (/dev/zero) would otherwise fill the memory before the game starts.
    std::ifstream in(o.input_file, std::ios::binary);
    std::string text(kMaxScriptBytes + 1, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<size_t>(in.gcount()));
    if (text.size() > kMaxScriptBytes) {
      std::cerr << "rebound-tanks: " << o.input_file << ": an input script is at most " << kMaxScriptBytes / (1024 * 1024)
                << " MiB; this one is larger\n";
      return false;
    }
    auto parsed = rb::parse_input_script(text);
    if (!parsed.error.empty()) {
      std::cerr << "rebound-tanks: " << o.input_file << ": " << parsed.error << "\n";
      return false;
    }
    script = std::make_unique<rb::ScriptedInput>(std::move(parsed.events));
    rb::Engine::add_service(script.get(), -100);
  }
  content::register_content(content::GameOptions{bots, o.trace, o.bot_skill});
  if (!rb::SceneManager::has_scene(first)) {
    std::cerr << "rebound-tanks: there is no scene called \"" << first << "\"\n";
    return false;
  }
  // A match recorded from the menu opened at the end of a frame: its
  // playback opens the same way, at the end of the first.
  if (opens_in_a_frame)
    rb::SceneManager::load_scene(first);
  else
    rb::SceneManager::load_now(first);
  return true;
}

int run_headless(const Options& o) {
  rb::Application::set_headless(true);
  std::unique_ptr<rb::ScriptedInput> script;
  if (!set_up(o, script)) return 2;
  FrameLoop loop(o, nullptr);
  if (!o.frame_stats_file.empty() && !loop.record_stats(o.frame_stats_file)) return 2;
  // The menus may host or join a room; the duel then goes at a player's pace.
  OnlinePlay online(o);
  rb::Engine::add_service(&online, -90);
  loop.set_tick_gate([&online] { return online.can_tick(); });
  while (loop.step()) online.pace(loop.ticks());
  rb::EventLog::close();
  rb::Engine::reset();
  rb::Engine::remove_service(&online);
  if (script) rb::Engine::remove_service(script.get());
  return loop.status();
}

int run_program(int argc, char** argv) {
  const SceneLister scenes = [] {
    rb::log::set_level(rb::LogLevel::Error);
    content::register_content(content::GameOptions{});
    return rb::SceneManager::scene_names();
  };
  ParseOutcome parsed = parse_command_line(argc, argv, scenes);
  if (!parsed.run) return parsed.status;
  if (parsed.options.online.serve()) return run_server(parsed.options);
  if (parsed.options.online.client() && parsed.options.headless) return run_online_headless(parsed.options);
  if (parsed.options.headless) return run_headless(parsed.options);
  return run_windowed(parsed.options);
}

}  // namespace rebound
