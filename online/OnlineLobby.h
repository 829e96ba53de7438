#pragma once
// What the menus see of online play: they ask for a room on a server (to
// host one, or to join one by its code), follow it until both players are in
// (the match then starts by itself) or the server says no, and may give it
// up. The program installs the lobby that does the network work; with none
// installed (a test of the menus alone) the menus say online play is off.
#include <string>

namespace online {

// Why a room was not had, as the menus tell it and the event log names it.
enum class Refusal { None, WrongCode, RoomFull, ColourTaken, OtherVersion, Unreachable, Other };

// "wrong_code", "room_full", "colour_taken", "other_version", "unreachable", "other".
const char* refusal_name(Refusal r);
// The server's line (or the connection's) read back into a reason;
// `reached`: the server had answered before.
Refusal classify_refusal(const std::string& text, bool reached);
// The one line the menu shows for it (the server's own words where they
// say more).
std::string refusal_line(Refusal r, const std::string& text);

class Lobby {
 public:
  enum class Phase {
    Idle,      // nothing asked
    Asking,    // connecting, or the server has not answered yet
    Waiting,   // the room is made (its code known); nobody has joined yet
    Starting,  // both players are in: the match loads
    Refused,   // the server (or the network) said no; see refusal()
  };
  virtual ~Lobby() = default;

  // `server` as the player gave it ("HOST:PORT", "ws://HOST:PORT/"); a code
  // already in its stored form. Either gives up any room asked for before.
  virtual void host(const std::string& server) = 0;
  virtual void join(const std::string& server, const std::string& code) = 0;
  // Gives up the room (the server frees a code nobody joined).
  virtual void leave() = 0;

  virtual Phase phase() const = 0;
  // Hosting (else joining) the room asked for last, and on which server.
  virtual bool hosting() const = 0;
  virtual std::string server() const = 0;
  // The room's code once known (a join's from the start).
  virtual std::string code() const = 0;
  // True once when the room was asked for before the menu could show it
  // (the command line's --host or --join, a page's ?room=): the menu then
  // opens its page.
  virtual bool take_unshown() = 0;
  virtual Refusal refusal() const = 0;
  virtual std::string refusal_text() const = 0;

  static Lobby* installed();
  // The program's lobby for as long as it runs (null: none).
  static void install(Lobby* lobby);
};

}  // namespace online
