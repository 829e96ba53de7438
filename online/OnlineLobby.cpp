/*
 * Keeps the pointer to the installed lobby and turns a refusal's text into something the menus and
 * the log can use. classify_refusal reduces the text to a Refusal, from which refusal_name gives a
 * fixed identifier and refusal_line a sentence for the player.
 */
#include "online/OnlineLobby.h"

#include "platform/net/Protocol.h"

namespace online {

namespace {
Lobby* g_lobby = nullptr;

bool says(const std::string& text, const char* words) { return text.find(words) != std::string::npos; }
}  // namespace

Lobby* Lobby::installed() { return g_lobby; }
// Only the pointer is kept and nothing here deletes it, so the caller must install null or another
// lobby before destroying this one.
void Lobby::install(Lobby* lobby) { g_lobby = lobby; }

const char* refusal_name(Refusal r) {
  switch (r) {
    case Refusal::None: return "none";
    case Refusal::WrongCode: return "wrong_code";
    case Refusal::RoomFull: return "room_full";
    case Refusal::ColourTaken: return "colour_taken";
    case Refusal::OtherVersion: return "other_version";
    case Refusal::Unreachable: return "unreachable";
    case Refusal::Other: return "other";
  }
  return "other";
}

// Known wording is looked for before `reached` is considered, so a recognised line keeps its
// specific reason even when `reached` is false.
Refusal classify_refusal(const std::string& text, bool reached) {
  if (says(text, rb::net::kNoSuchRoom)) return Refusal::WrongCode;
  if (says(text, rb::net::kRoomFull)) return Refusal::RoomFull;
  if (says(text, rb::net::kColourTaken)) return Refusal::ColourTaken;
  if (says(text, "needs the same version")) return Refusal::OtherVersion;
  if (!reached) return Refusal::Unreachable;
  return Refusal::Other;
}

std::string refusal_line(Refusal r, const std::string& text) {
  switch (r) {
    case Refusal::None: return "";
    case Refusal::WrongCode: return "No room has that code: check it and try again.";
    case Refusal::RoomFull: return "That room already has two players.";
    case Refusal::ColourTaken: return "Player 1 plays in that colour: pick another one!";
    case Refusal::Unreachable: return "Cannot reach the server (" + text + ").";
    case Refusal::OtherVersion:
    case Refusal::Other: break;
  }
  std::string line = text;
  // Only a leading ASCII lowercase letter is raised: "timed out" becomes "Timed out."
  if (!line.empty() && line[0] >= 'a' && line[0] <= 'z') line[0] = static_cast<char>(line[0] - 'a' + 'A');
  return line + ".";
}

}  // namespace online
