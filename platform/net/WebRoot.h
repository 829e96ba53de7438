#pragma once
// The files a server with --web-root hands out: only regular files inside
// that folder, whatever the request's path says (no "..", no escape through
// a link, no encoded tricks).
#include <filesystem>
#include <optional>
#include <string>

namespace rb::net {

class WebRoot {
 public:
  // An empty or missing folder serves nothing.
  explicit WebRoot(const std::string& folder);
  bool serving() const { return !root_.empty(); }
  // The file for a request target ("/index.html?room=X"), or none.
  std::optional<std::filesystem::path> resolve(const std::string& target) const;
  static std::string content_type(const std::filesystem::path& file);

 private:
  std::filesystem::path root_;  // canonical
};

}  // namespace rb::net
