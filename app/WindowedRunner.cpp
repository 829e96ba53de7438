#include <iostream>

#include "app/Runner.h"

namespace rebound {

int run_windowed(const Options&) {
  std::cerr << "rebound: this build cannot open a window yet; run it with --headless\n";
  return 1;
}

}  // namespace rebound
