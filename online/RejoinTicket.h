#pragma once
// What lets a player whose game stopped mid-match take its seat back: the
// room's code and the player's token, kept in the settings folder
// (`online-rejoin.json`, readable by the user alone) while the match runs
// and removed when it ends. The token is never shown or logged.
#include <cstdint>
#include <string>
#include <vector>

namespace online {

class RejoinTicket {
 public:
  // `folder`: the settings folder; empty keeps nothing.
  explicit RejoinTicket(std::string folder) : folder_(std::move(folder)) {}
  void save(const std::string& code, const std::vector<uint8_t>& token) const;
  // The token kept for `code`; empty when there is none (or it is damaged).
  std::vector<uint8_t> load(const std::string& code) const;
  void clear() const;

 private:
  std::string folder_;
  std::string path() const;
};

}  // namespace online
