/*
 * Maps the path of an HTTP request to a file under one folder and names its content type. The
 * constructor stores the folder in canonical form, which resolve() relies on when it compares the
 * two paths. resolve() cuts off the query, decodes the rest, checks it part by part, and then
 * checks again where the file system says the result lies.
 */
#include "platform/net/WebRoot.h"

#include <algorithm>
#include <vector>

namespace rb::net {

namespace fs = std::filesystem;

namespace {

int hex(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Percent-decoded, or none when an escape is broken or makes a NUL.
std::optional<std::string> unescape(const std::string& s) {
  std::string out;
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] != '%') {
      out.push_back(s[i]);
      continue;
    }
    // Both digits must be there: "%41" gives 4 * 16 + 1 = 65, an "A", while a "%4" at the end is
    // refused.
    if (i + 2 >= s.size() || hex(s[i + 1]) < 0 || hex(s[i + 2]) < 0) return std::nullopt;
    const char c = static_cast<char>(hex(s[i + 1]) * 16 + hex(s[i + 2]));
    if (c == '\0') return std::nullopt;
    out.push_back(c);
    i += 2;
  }
  return out;
}

}  // namespace

WebRoot::WebRoot(const std::string& folder) {
  if (folder.empty()) return;
  std::error_code ec;
  fs::path root = fs::canonical(folder, ec);
  if (!ec && fs::is_directory(root, ec)) root_ = root;
}

std::optional<fs::path> WebRoot::resolve(const std::string& target) const {
  if (root_.empty() || target.empty() || target[0] != '/') return std::nullopt;
  std::string path = target.substr(0, target.find_first_of("?#"));
  // Decoding comes before the split, so "%2e%2e" is seen as ".." and "%2f" as a separator. It
  // happens once: "%252e" stays the literal text "%2e".
  auto plain = unescape(path);
  if (!plain) return std::nullopt;
  // Walk the parts ourselves: nothing that climbs, no backslashes or
  // drive-like parts, and "/" is the page.
  fs::path rel;
  size_t at = 1;
  while (at <= plain->size()) {
    size_t end = plain->find('/', at);
    if (end == std::string::npos) end = plain->size();
    const std::string part = plain->substr(at, end - at);
    at = end + 1;
    if (part.empty() || part == ".") continue;
    if (part == ".." || part.find('\\') != std::string::npos || part.find(':') != std::string::npos) return std::nullopt;
    rel /= part;
  }
  // Only the root gets the page; a path that names a folder fails the regular file test below.
  if (rel.empty()) rel = "index.html";
  std::error_code ec;
  const fs::path file = fs::canonical(root_ / rel, ec);
  if (ec) return std::nullopt;
  // A link inside the folder may point out of it: judge where it lands.
  const auto mismatch = std::mismatch(root_.begin(), root_.end(), file.begin(), file.end());
  // The comparison goes by whole path parts, so with the root /srv/web a file in /srv/web2 does
  // not pass as being inside.
  if (mismatch.first != root_.end()) return std::nullopt;
  if (!fs::is_regular_file(file, ec)) return std::nullopt;
  return file;
}

std::string WebRoot::content_type(const fs::path& file) {
  const std::string ext = file.extension().string();
  struct Type {
    const char* ext;
    const char* type;
  };
  static const Type kTypes[] = {
      {".html", "text/html; charset=utf-8"}, {".js", "text/javascript"}, {".mjs", "text/javascript"},
      {".wasm", "application/wasm"},         {".json", "application/json"}, {".webmanifest", "application/manifest+json"},
      {".css", "text/css"},                  {".png", "image/png"},       {".svg", "image/svg+xml"},
      {".ico", "image/x-icon"},              {".txt", "text/plain; charset=utf-8"},
  };
  // The match is exact, case included: ".PNG" falls through to the general binary type.
  for (const Type& t : kTypes)
    if (ext == t.ext) return t.type;
  return "application/octet-stream";
}

}  // namespace rb::net
