/*
 * Stores one rejoin ticket as a small JSON file, the token written as hex. save replaces the whole
 * file, so a ticket for a new room displaces the previous one. load hands the token back only if
 * the stored code matches and the token has the expected length.
 */
#include "online/RejoinTicket.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/net/Protocol.h"

namespace online {

namespace fs = std::filesystem;

std::string RejoinTicket::path() const { return folder_.empty() ? std::string() : (fs::path(folder_) / "online-rejoin.json").string(); }

void RejoinTicket::save(const std::string& code, const std::vector<uint8_t>& token) const {
  if (folder_.empty()) return;
  std::string hex;
  for (uint8_t b : token) {
    char two[3];
    std::snprintf(two, sizeof two, "%02x", b);
    hex += two;
  }
  const std::string text = nlohmann::json{{"code", code}, {"token", hex}}.dump() + "\n";
  std::error_code ec;
  // The error_code overload does not throw; if the folder cannot be made, the open below fails and
  // nothing is saved.
  fs::create_directories(folder_, ec);
  // Made for the user alone from the start, under a fresh name, then moved
  // over the old one: never written through a link someone left there.
  const std::string aside = path() + ".new";
  ::unlink(aside.c_str());
  const int fd = ::open(aside.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW, 0600);
  if (fd < 0) return;
  // A short write counts as failure, so the rename is skipped and the previous ticket stays as it
  // was.
  const bool written = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
  ::close(fd);
  if (!written || std::rename(aside.c_str(), path().c_str()) != 0) ::unlink(aside.c_str());
}

std::vector<uint8_t> RejoinTicket::load(const std::string& code) const {
  if (folder_.empty()) return {};
  std::ifstream in(path());
  if (!in) return {};
  // Reads at most 4096 bytes, then trims to the count actually read.
  std::string text(4096, '\0');
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  text.resize(static_cast<size_t>(in.gcount()));
  // With exceptions off, bad JSON yields a discarded value, which is_object() rejects, so text_of
  // returns empty strings.
  const auto j = nlohmann::json::parse(text, nullptr, false);
  auto text_of = [&j](const char* key) {
    return j.is_object() && j.contains(key) && j[key].is_string() ? j[key].get<std::string>() : std::string();
  };
  if (text_of("code") != code) return {};
  const std::string hex = text_of("token");
  if (hex.size() != 2 * rb::net::kTokenBytes) return {};
  std::vector<uint8_t> token;
  // Two digits make one byte: "0aff" becomes 10, 255.
  for (size_t i = 0; i < hex.size(); i += 2) {
    unsigned v = 0;
    if (std::sscanf(hex.substr(i, 2).c_str(), "%2x", &v) != 1) return {};
    token.push_back(static_cast<uint8_t>(v));
  }
  return token;
}

void RejoinTicket::clear() const {
  if (!folder_.empty()) ::unlink(path().c_str());
}

}  // namespace online
