#pragma once
// The stored settings: integers and strings by key, kept in one JSON file.
// An absent integer reads 0 and an absent string reads "". Every write goes
// to disk at once and atomically (temporary file, flush, rename), so a crash
// never leaves a half-written file. A damaged file is kept aside under
// another name, reported in one log line, and the game runs on defaults.
#include <cstddef>
#include <string>

namespace rb {

class Store {
 public:
  // The folder to keep "settings.json" in; empty means the user's
  // configuration folder ($XDG_CONFIG_HOME, else ~/.config) + "/rebound-tanks".
  static void open(const std::string& folder = "");
  // Forgets everything in memory and writes nothing (tests, headless runs
  // that must not touch the user's file).
  static void open_in_memory();
  static const std::string& file_path();

  static bool has_key(const std::string& key);
  static int get_int(const std::string& key, int fallback = 0);
  static std::string get_string(const std::string& key, const std::string& fallback = "");
  static void set_int(const std::string& key, int value);
  static void set_string(const std::string& key, const std::string& value);
  static void delete_key(const std::string& key);

  // Tests: make the next write stop after `bytes` bytes of the temporary
  // file, as if the program had died there.
  static void fail_next_write_after(std::ptrdiff_t bytes);
  static std::string default_folder();
  // The same from given values of XDG_CONFIG_HOME and HOME (null: unset).
  static std::string default_folder_for(const char* xdg_config_home, const char* home);
  // The folder for what may be deleted at any time and made again
  // ($XDG_CACHE_HOME, else ~/.cache, + "/rebound-tanks"); empty without a home.
  static std::string default_cache_folder();
  static std::string default_cache_folder_for(const char* xdg_cache_home, const char* home);
};

}  // namespace rb
