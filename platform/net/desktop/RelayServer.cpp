/*
 * Runs the relay over sockets, with one io_context driving everything. An accepted socket starts
 * as an HttpSession, which answers file requests or hands its stream to a new RoomSession when the
 * client asks for a WebSocket. Frames, disconnections and a repeating timer go into the Relay
 * through Server, and after each of them dispatch() moves the relay's output to the sessions.
 * Handlers hold a shared_ptr to their session, so it lives as long as an operation is pending.
 * Nothing here is locked, so all of it must stay on the thread that calls run().
 */
#include "platform/net/RelayServer.h"

// Boost 1.74's Asio uses std::exchange without including <utility> under C++20.
#include <utility>

#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket.hpp>
#include <chrono>
#include <deque>
#include <fstream>
#include <iostream>
#include <memory>
#include <unordered_map>

#include "platform/core/Log.h"
#include "platform/net/SystemRandom.h"
#include "platform/net/WebRoot.h"

namespace rb::net {

namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;

constexpr size_t kMaxQueuedBytes = 2 * 1024 * 1024;  // waiting for a slow reader; past it, cut off
constexpr size_t kMaxServedFile = 64 * 1024 * 1024;
constexpr auto kRequestTime = std::chrono::seconds(10);
constexpr auto kTimerStep = std::chrono::milliseconds(50);

double seconds_now() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

class Server;

// One WebSocket connection, seated in the relay under its id.
class RoomSession : public std::enable_shared_from_this<RoomSession> {
 public:
  RoomSession(Server& server, ClientId id, beast::tcp_stream&& stream)
      : server_(server), id_(id), ws_(std::move(stream)) {}
  void start(http::request<http::string_body> request, std::string address);
  void deliver(std::vector<uint8_t> frame);
  void close_when_sent();
  ClientId id() const { return id_; }

 private:
  Server& server_;
  ClientId id_;
  websocket::stream<beast::tcp_stream> ws_;
  beast::flat_buffer buffer_;
  std::deque<std::vector<uint8_t>> queue_;
  // Bytes in queue_, the frame being written included, since the count drops only when a write
  // completes.
  size_t queued_ = 0;
  // `writing_` is set while a write or the close runs, as a WebSocket stream allows one at a time.
  // `closing_` means no new frames are taken. `gone_` means finish() has run and the relay knows.
  bool writing_ = false, closing_ = false, gone_ = false;

  void read();
  void write_next();
  void finish();
};

// One plain HTTP connection: files from the web folder, or the upgrade to a room session.
class HttpSession : public std::enable_shared_from_this<HttpSession> {
 public:
  HttpSession(Server& server, tcp::socket&& socket) : server_(server), stream_(std::move(socket)) {}
  void start() { read(); }

 private:
  Server& server_;
  beast::tcp_stream stream_;
  beast::flat_buffer buffer_;
  std::unique_ptr<http::request_parser<http::string_body>> parser_;

  void read();
  void answer(http::request<http::string_body> request);
};

class Server {
 public:
  Server(const ServerOptions& o)
      : options_(o), web_(o.web_root), relay_(o.limits, system_random, o.seeds), acceptor_(io_), timer_(io_), signals_(io_) {}

  int run() {
    beast::error_code ec;
    const auto ip = asio::ip::make_address(options_.listen.host, ec);
    if (ec) {
      std::cerr << "rebound-tanks: \"" << options_.listen.host << "\" is no IP address to listen on\n";
      return 2;
    }
    const tcp::endpoint at(ip, options_.listen.port);
    acceptor_.open(at.protocol(), ec);
    // Each step runs only if the one before it worked, so `ec` still holds the first error when it
    // is reported.
    if (!ec) acceptor_.set_option(asio::socket_base::reuse_address(true), ec);
    if (!ec) acceptor_.bind(at, ec);
    if (!ec) acceptor_.listen(asio::socket_base::max_listen_connections, ec);
    if (ec) {
      std::cerr << "rebound-tanks: cannot listen on " << options_.listen.host << ":" << options_.listen.port << ": "
                << ec.message() << "\n";
      return 1;
    }
    if (!options_.web_root.empty() && !web_.serving())
      log::warn("the web folder ", options_.web_root, " is no folder; serving rooms only");
    const auto bound = acceptor_.local_endpoint();
    // std::endl flushes, so a program reading this through a pipe sees the port at once.
    std::cout << "listening on " << bound.address().to_string() << ":" << bound.port() << std::endl;
    signals_.add(SIGINT);
    signals_.add(SIGTERM);
    signals_.async_wait([this](const beast::error_code&, int) { io_.stop(); });
    accept();
    arm_timer();
    io_.run();
    return 0;
  }

  const WebRoot& web() const { return web_; }

  void opened(const std::shared_ptr<RoomSession>& s, const std::string& address) {
    sessions_[s->id()] = s;
    relay_.connected(s->id(), address, seconds_now());
    dispatch();
  }
  void frame(ClientId id, const uint8_t* data, size_t size) {
    relay_.received(id, data, size, seconds_now());
    dispatch();
  }
  // The session leaves the map first, so dispatch() sends it nothing more. The caller's handler
  // still holds a shared_ptr, which keeps the object alive until that handler returns.
  void closed(ClientId id) {
    sessions_.erase(id);
    relay_.disconnected(id, seconds_now());
    dispatch();
  }
  // The first id is 1, because the relay uses 0 for an empty seat.
  ClientId next_id() { return ++last_id_; }
  asio::io_context& io() { return io_; }

 private:
  ServerOptions options_;
  WebRoot web_;
  Relay relay_;
  // Declared before the acceptor, timer and signals: they are built on it and have to be destroyed
  // before it.
  asio::io_context io_;
  tcp::acceptor acceptor_;
  asio::steady_timer timer_;
  asio::signal_set signals_;
  std::unordered_map<ClientId, std::shared_ptr<RoomSession>> sessions_;
  ClientId last_id_ = 0;

  void accept() {
    acceptor_.async_accept([this](beast::error_code ec, tcp::socket socket) {
      if (!ec) {
        beast::error_code nd;
        // Sends small frames at once and does not hold them back to fill a packet; a failure here
        // is ignored.
        socket.set_option(tcp::no_delay(true), nd);
        std::make_shared<HttpSession>(*this, std::move(socket))->start();
      }
      // Out of descriptors or a refused handshake: keep serving the rest.
      accept();
    });
  }

  void arm_timer() {
    timer_.expires_after(kTimerStep);
    timer_.async_wait([this](beast::error_code ec) {
      if (ec) return;
      relay_.tick(seconds_now());
      dispatch();
      arm_timer();
    });
  }

  void dispatch() {
    // Deliveries go before closings, so a refusal's reason is queued when its connection is told
    // to close. Asio does not run handlers inside the calls that start an operation, so sessions_
    // does not change during these loops.
    for (Delivery& d : relay_.take_deliveries()) {
      auto it = sessions_.find(d.to);
      if (it != sessions_.end()) it->second->deliver(std::move(d.frame));
    }
    for (ClientId id : relay_.take_closing()) {
      auto it = sessions_.find(id);
      if (it != sessions_.end()) it->second->close_when_sent();
    }
  }
};

void HttpSession::read() {
  // A parser reads one message only, so each request on a kept connection needs a new one.
  parser_ = std::make_unique<http::request_parser<http::string_body>>();
  parser_->header_limit(8 * 1024);
  parser_->body_limit(4 * 1024);
  // Also limits how long a kept connection may sit idle, as the wait for the next request starts
  // here.
  stream_.expires_after(kRequestTime);
  http::async_read(stream_, buffer_, *parser_, [self = shared_from_this()](beast::error_code ec, size_t) {
    if (ec) return;  // closed, timed out or not HTTP: the socket goes with the session
    self->answer(self->parser_->release());
  });
}

void HttpSession::answer(http::request<http::string_body> request) {
  if (websocket::is_upgrade(request)) {
    beast::error_code ec;
    const auto peer = stream_.socket().remote_endpoint(ec);
    // The WebSocket stream brings its own timeouts, and this one would otherwise end the room
    // session after the request time.
    stream_.expires_never();
    auto s = std::make_shared<RoomSession>(server_, server_.next_id(), std::move(stream_));
    const std::string address = ec ? std::string("?") : peer.address().to_string();
    s->start(std::move(request), address);
    return;
  }
  auto response = std::make_shared<http::response<http::string_body>>();
  response->version(request.version());
  response->keep_alive(request.keep_alive());
  response->set(http::field::server, "rebound-tanks");
  response->set("X-Content-Type-Options", "nosniff");
  const bool head = request.method() == http::verb::head;
  const auto file =
      (request.method() == http::verb::get || head) ? server_.web().resolve(std::string(request.target())) : std::nullopt;
  std::string body;
  bool found = false;
  if (file) {
    std::ifstream in(*file, std::ios::binary);
    body.assign(std::istreambuf_iterator<char>(in), {});
    found = in.good() || in.eof();
    found = found && body.size() <= kMaxServedFile;
  }
  if (found) {
    response->result(http::status::ok);
    response->set(http::field::content_type, WebRoot::content_type(*file));
    response->set(http::field::cache_control, "no-cache");
    response->body() = head ? std::string() : std::move(body);
    response->content_length(head ? 0 : response->body().size());
  } else {
    response->result(http::status::not_found);
    response->set(http::field::content_type, "text/plain; charset=utf-8");
    response->body() = "not found\n";
    response->prepare_payload();
  }
  stream_.expires_after(kRequestTime);
  // async_write keeps only a reference to the response, so the handler's shared_ptr has to hold it
  // until the write is done.
  http::async_write(stream_, *response, [self = shared_from_this(), response](beast::error_code ec, size_t) {
    if (ec || !response->keep_alive()) {
      beast::error_code ignored;
      self->stream_.socket().shutdown(tcp::socket::shutdown_send, ignored);
      return;
    }
    self->read();
  });
}

void RoomSession::start(http::request<http::string_body> request, std::string address) {
  ws_.set_option(websocket::stream_base::timeout::suggested(beast::role_type::server));
  ws_.read_message_max(4 * 1024);  // the relay refuses anything above its own, smaller, limit with a reason
  ws_.binary(true);
  ws_.async_accept(request, [self = shared_from_this(), address](beast::error_code ec) {
    if (ec) return;  // never seated: nothing to tell the relay
    // The relay ignores frames from ids it does not know, so the session is registered before the
    // first read.
    self->server_.opened(self, address);
    self->read();
  });
}

void RoomSession::read() {
  ws_.async_read(buffer_, [self = shared_from_this()](beast::error_code ec, size_t) {
    if (ec) return self->finish();
    if (self->closing_) return;
    const auto data = self->buffer_.cdata();
    // `data` points into buffer_, so the bytes are consumed only after the relay has handled them.
    self->server_.frame(self->id_, static_cast<const uint8_t*>(data.data()), data.size());
    self->buffer_.consume(self->buffer_.size());
    if (!self->gone_) self->read();
  });
}

void RoomSession::deliver(std::vector<uint8_t> frame) {
  if (gone_ || closing_) return;
  queued_ += frame.size();
  if (queued_ > kMaxQueuedBytes) {
    log::info("cut off a client that reads too slowly");
    queue_.clear();
    closing_ = true;
    beast::get_lowest_layer(ws_).socket().close();
    return;
  }
  queue_.push_back(std::move(frame));
  // If a write is running, its handler goes on to the next frame, so frames leave in the order
  // they came.
  if (!writing_) write_next();
}

// Frames already queued still go out: write_next() starts the close once the queue is empty. A
// second call does nothing more, because by then `writing_` is set.
void RoomSession::close_when_sent() {
  closing_ = true;
  if (!writing_) write_next();
}

void RoomSession::write_next() {
  if (gone_) return;
  if (queue_.empty()) {
    if (closing_) {
      // Stays set from here on, so no other write or close can start beside this one.
      writing_ = true;
      ws_.async_close(websocket::close_code::policy_error, [self = shared_from_this()](beast::error_code) {
        self->finish();
      });
    }
    return;
  }
  writing_ = true;
  // The buffer only points at the front frame and copies nothing; pushing more frames onto the
  // deque leaves that frame in place.
  ws_.async_write(asio::buffer(queue_.front()), [self = shared_from_this()](beast::error_code ec, size_t) {
    self->writing_ = false;
    if (ec) return self->finish();
    self->queued_ -= self->queue_.front().size();
    self->queue_.pop_front();
    self->write_next();
  });
}

// A failed read, a failed write and a completed close all lead here, sometimes more than one of
// them for the same session. `gone_` lets only the first through, so the relay is told once.
void RoomSession::finish() {
  if (gone_) return;
  gone_ = true;
  beast::error_code ignored;
  beast::get_lowest_layer(ws_).socket().close(ignored);
  server_.closed(id_);
}

}  // namespace

int run_relay_server(const ServerOptions& options) {
  Server server(options);
  return server.run();
}

}  // namespace rb::net
