// The desktop's connection: Boost.Beast's WebSocket client on an io_context
// of its own, run only from poll(), so nothing happens on another thread.
// Boost 1.74's Asio uses std::exchange without including <utility> under C++20.
#include <utility>

#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/websocket.hpp>
#include <deque>

#include "platform/net/Address.h"
#include "platform/net/Connection.h"
#include "platform/net/Protocol.h"

namespace rb::net {

namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;

// Handlers run inside poll(), flush() and the destructor, on the caller's thread, so the queues
// have no locks. Control goes from resolve to connect to handshake, each started by the handler
// before it, and then to a read that restarts itself. The handlers hold a raw this, so the object
// must stay at one address.
class WebSocketConnection : public Connection {
 public:
  explicit WebSocketConnection(const std::string& url) : resolver_(io_), ws_(io_) {
    std::string why;
    const auto address = parse_address(url, "127.0.0.1", why);
    if (!address) {
      fail(why);
      return;
    }
    address_ = *address;
    if (address_.secure) {
      // Encrypted connections are the page's (over https): a desktop game
      // reaches the relay directly, or through a proxy that ends TLS.
      fail("the game connects to ws:// addresses; " + url + " needs a browser");
      return;
    }
    // A larger message makes the read fail, which ends the connection.
    ws_.read_message_max(kMaxServerFrame);
    ws_.binary(true);
    resolver_.async_resolve(address_.host, std::to_string(address_.port),
                            [this](beast::error_code ec, tcp::resolver::results_type found) {
                              if (ec) return fail("cannot find " + address_.host + ": " + ec.message());
                              // The ten seconds cover the connect, not the name lookup before it.
                              beast::get_lowest_layer(ws_).expires_after(std::chrono::seconds(10));
                              beast::get_lowest_layer(ws_).async_connect(
                                  found, [this](beast::error_code ec2, const tcp::endpoint&) { connected(ec2); });
                            });
  }
  ~WebSocketConnection() override {
    beast::error_code ignored;
    // Closing the socket makes its pending operations end with an error; the poll then runs the
    // handlers that are ready while the members they use still exist.
    beast::get_lowest_layer(ws_).socket().close(ignored);
    io_.poll();
  }

  State state() const override { return state_; }
  void send(const std::vector<uint8_t>& frame) override {
    if (state_ == State::Closed) return;
    out_.push_back(frame);
    // Beast allows one write at a time, so a frame sent during a write waits until write_next()
    // reaches it. One sent while connecting waits for the handshake's handler.
    if (state_ == State::Open && !writing_) write_next();
  }
  bool receive(std::vector<uint8_t>& frame) override {
    if (in_.empty()) return false;
    frame = std::move(in_.front());
    in_.pop_front();
    return true;
  }
  void poll(int wait_ms) override {
    // A context that ran out of work stays stopped and runs nothing until restarted. The timed
    // wait can stop it again, hence the second restart.
    if (io_.stopped()) io_.restart();
    if (wait_ms > 0 && in_.empty()) io_.run_one_for(std::chrono::milliseconds(wait_ms));
    if (io_.stopped()) io_.restart();
    io_.poll();
  }
  void flush(int wait_ms) override {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(wait_ms);
    // Returns at once while still connecting. The 10 ms slices let the deadline be checked again:
    // with wait_ms 25 and a silent socket, the loop gives up after about 30 ms.
    while ((writing_ || !out_.empty()) && state_ == State::Open && std::chrono::steady_clock::now() < end) {
      if (io_.stopped()) io_.restart();
      io_.run_one_for(std::chrono::milliseconds(10));
    }
  }
  // Drops the TCP socket without a WebSocket closing handshake and discards unsent frames, so call
  // flush() first if they matter.
  void close() override {
    if (state_ == State::Closed) return;
    beast::error_code ignored;
    beast::get_lowest_layer(ws_).socket().close(ignored);
    fail("closed");
  }
  std::string error() const override { return error_; }

 private:
  asio::io_context io_;
  tcp::resolver resolver_;
  websocket::stream<beast::tcp_stream> ws_;
  Address address_;
  beast::flat_buffer buffer_;
  std::deque<std::vector<uint8_t>> out_, in_;
  bool writing_ = false;
  State state_ = State::Connecting;
  std::string error_;

  // The first reason is kept: operations aborted by close() report errors later, and those must
  // not replace "closed". in_ is left alone, so frames that already arrived can still be received.
  void fail(const std::string& why) {
    if (state_ == State::Closed) return;
    state_ = State::Closed;
    error_ = why;
    out_.clear();
  }

  void connected(beast::error_code ec) {
    if (ec) return fail("cannot reach " + address_.host + ":" + std::to_string(address_.port) + ": " + ec.message());
    beast::error_code nd;
    beast::get_lowest_layer(ws_).socket().set_option(tcp::no_delay(true), nd);
    // The connect deadline has to be lifted here, because the WebSocket stream's own timeouts, set
    // next, take over.
    beast::get_lowest_layer(ws_).expires_never();
    ws_.set_option(websocket::stream_base::timeout::suggested(beast::role_type::client));
    const std::string host = address_.host + ":" + std::to_string(address_.port);
    ws_.async_handshake(host, address_.path, [this](beast::error_code ec2) {
      if (ec2) return fail("the server refused the connection: " + ec2.message());
      state_ = State::Open;
      read();
      if (!out_.empty() && !writing_) write_next();
    });
  }

  void read() {
    ws_.async_read(buffer_, [this](beast::error_code ec, size_t) {
      if (ec) return fail(ec == websocket::error::closed ? "the server closed the connection" : ec.message());
      const auto data = buffer_.cdata();
      const auto* p = static_cast<const uint8_t*>(data.data());
      in_.emplace_back(p, p + data.size());
      // async_read appends to the buffer; without this the next frame would begin with the bytes
      // of this one.
      buffer_.consume(buffer_.size());
      read();
    });
  }

  void write_next() {
    if (out_.empty() || state_ != State::Open) return;
    writing_ = true;
    // asio::buffer only points at the frame's bytes, so the frame is popped in the handler and not
    // before. A push_back in send() does not move it, as a deque keeps its elements in place.
    ws_.async_write(asio::buffer(out_.front()), [this](beast::error_code ec, size_t) {
      writing_ = false;
      if (ec) return fail(ec.message());
      out_.pop_front();
      write_next();
    });
  }
};

}  // namespace

// Never null: a bad address gives a connection that is already Closed, with the reason in error().
std::unique_ptr<Connection> Connection::open(const std::string& url) {
  return std::make_unique<WebSocketConnection>(url);
}

}  // namespace rb::net
