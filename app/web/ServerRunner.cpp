// A page cannot listen for connections: the relay runs on a desktop or a server.
#include <iostream>

#include "app/OnlineRunner.h"

namespace rebound {

int run_server(const Options&) {
  std::cerr << "rebound-tanks: the browser cannot run the server; run rebound-tanks --server on a computer\n";
  return 2;
}

}  // namespace rebound
