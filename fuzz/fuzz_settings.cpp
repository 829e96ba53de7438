// Stored settings: whatever is in settings.json, the store opens it without
// a crash, and what the game then saves reads back.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "fuzz/FuzzCheck.h"
#include "platform/core/Log.h"
#include "platform/store/Store.h"

namespace fs = std::filesystem;

namespace {

fs::path g_dir;

// Memory-backed when the machine has it: every save syncs the disk.
fs::path scratch_folder() {
  std::error_code ec;
  const fs::path base = fs::is_directory("/dev/shm", ec) ? fs::path("/dev/shm") : fs::temp_directory_path();
  return base / ("rebound-fuzz-settings-" + std::to_string(::getpid()));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  rb::log::set_level(rb::LogLevel::Off);
  g_dir = scratch_folder();
  std::atexit([] {
    std::error_code ec;
    fs::remove_all(g_dir, ec);
  });
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::error_code ec;
  fs::remove_all(g_dir, ec);
  fs::create_directories(g_dir, ec);
  {
    std::ofstream out(g_dir / "settings.json", std::ios::binary);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  rb::Store::open(g_dir.string());
  // What the game reads at start-up.
  for (const char* key : {"p1_color", "p2_color", "Fire1", "Fire2"}) rb::Store::get_string(key);
  for (const char* key : {"sounds_close", "night_mode", "hard_max_score", "normal_max_score"}) {
    rb::Store::has_key(key);
    rb::Store::get_int(key);
  }
  // A save after any file keeps the value, and the file it wrote opens clean.
  rb::Store::set_int("night_mode", 1);
  rb::Store::set_string("p1_color", "FF4F58");
  rb::Store::open(g_dir.string());
  FUZZ_EXPECT(rb::Store::get_int("night_mode") == 1);
  FUZZ_EXPECT(rb::Store::get_string("p1_color") == "FF4F58");
  FUZZ_EXPECT(!fs::exists(g_dir / "settings.json.damaged.1", ec));
  rb::Store::open_in_memory();
  return 0;
}
