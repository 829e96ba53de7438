// The browser's connection: its own WebSocket, through emscripten's API.
// Its callbacks run between frames, so receive() just drains what they kept.
#include <emscripten/websocket.h>

#include <deque>

#include "platform/net/Address.h"
#include "platform/net/Connection.h"
#include "platform/net/Protocol.h"

namespace rb::net {

namespace {

// The browser drives the socket and reports through the static callbacks, which get the object
// back from the user pointer. They change state_ and fill in_; the game's calls read both. The
// object must therefore stay at one address while its callbacks are registered.
class BrowserConnection : public Connection {
 public:
  explicit BrowserConnection(const std::string& url) {
    std::string why;
    const auto address = parse_address(url, "127.0.0.1", why);
    if (!address) {
      fail(why);
      return;
    }
    // Kept as a member because attrs.url points into it and on_error names it later. Unlike the
    // desktop, secure addresses are not turned away here, since the browser does the encryption
    // itself.
    url_ = address->url();
    EmscriptenWebSocketCreateAttributes attrs;
    emscripten_websocket_init_create_attributes(&attrs);
    attrs.url = url_.c_str();
    attrs.createOnMainThread = EM_TRUE;
    socket_ = emscripten_websocket_new(&attrs);
    // Zero or less means no socket, which is also why close() and the destructor test for a
    // positive handle.
    if (socket_ <= 0) {
      fail("this browser cannot open a WebSocket to " + url_);
      return;
    }
    emscripten_websocket_set_onopen_callback(socket_, this, on_open);
    emscripten_websocket_set_onmessage_callback(socket_, this, on_message);
    emscripten_websocket_set_onerror_callback(socket_, this, on_error);
    emscripten_websocket_set_onclose_callback(socket_, this, on_close);
  }
  ~BrowserConnection() override {
    // close() leaves the handle in place, so it is released here in either case.
    if (socket_ > 0) {
      emscripten_websocket_close(socket_, 1000, "");
      emscripten_websocket_delete(socket_);
    }
  }

  State state() const override { return state_; }
  void send(const std::vector<uint8_t>& frame) override {
    if (state_ == State::Closed) return;
    // The browser refuses data on a socket that is still connecting, so frames wait in out_ for
    // on_open. Once open, they go straight to the browser, which does its own buffering.
    if (state_ == State::Connecting) {
      out_.push_back(frame);
      return;
    }
    emscripten_websocket_send_binary(socket_, const_cast<uint8_t*>(frame.data()), frame.size());
  }
  bool receive(std::vector<uint8_t>& frame) override {
    if (in_.empty()) return false;
    frame = std::move(in_.front());
    in_.pop_front();
    return true;
  }
  // Nothing to run or wait for: events arrive only after the game returns control to the browser,
  // so blocking here would hold them back.
  void poll(int) override {}
  void flush(int) override {}
  void close() override {
    if (state_ == State::Closed) return;
    if (socket_ > 0) emscripten_websocket_close(socket_, 1000, "");
    fail("closed");
  }
  std::string error() const override { return error_; }

 private:
  std::string url_;
  EMSCRIPTEN_WEBSOCKET_T socket_ = 0;
  State state_ = State::Connecting;
  std::deque<std::vector<uint8_t>> out_, in_;
  std::string error_;

  // Keeps the first reason only. A failed connect raises an error event and then a close event,
  // and the message from on_error is the one that stays.
  void fail(const std::string& why) {
    if (state_ == State::Closed) return;
    state_ = State::Closed;
    error_ = why;
    out_.clear();
  }

  static EM_BOOL on_open(int, const EmscriptenWebSocketOpenEvent*, void* user) {
    auto* self = static_cast<BrowserConnection*>(user);
    // close() may have been called before the socket opened; a late open event must not bring the
    // connection back.
    if (self->state_ != State::Connecting) return EM_TRUE;
    self->state_ = State::Open;
    for (auto& f : self->out_) emscripten_websocket_send_binary(self->socket_, f.data(), f.size());
    self->out_.clear();
    return EM_TRUE;
  }
  // The bytes are copied because the event's data is only valid during the callback. A frame over
  // the limit is dropped and the connection stays open, whereas on the desktop it ends the
  // connection.
  static EM_BOOL on_message(int, const EmscriptenWebSocketMessageEvent* e, void* user) {
    auto* self = static_cast<BrowserConnection*>(user);
    // Text frames are no part of the protocol; oversized ones are refused by the reader.
    if (!e->isText && e->numBytes <= kMaxServerFrame) self->in_.emplace_back(e->data, e->data + e->numBytes);
    return EM_TRUE;
  }
  static EM_BOOL on_error(int, const EmscriptenWebSocketErrorEvent*, void* user) {
    static_cast<BrowserConnection*>(user)->fail("cannot reach " + static_cast<BrowserConnection*>(user)->url_);
    return EM_TRUE;
  }
  static EM_BOOL on_close(int, const EmscriptenWebSocketCloseEvent*, void* user) {
    static_cast<BrowserConnection*>(user)->fail("the server closed the connection");
    return EM_TRUE;
  }
};

}  // namespace

std::unique_ptr<Connection> Connection::open(const std::string& url) {
  return std::make_unique<BrowserConnection>(url);
}

}  // namespace rb::net
