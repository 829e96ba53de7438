/*
 * Builds a small site in the temporary folder, with a secret file beside it and symbolic links
 * leading out, then asks WebRoot to resolve good and bad request targets. A good target must give
 * the exact path under the site, and a bad one must give nothing.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/net/WebRoot.h"

namespace fs = std::filesystem;
using rb::net::WebRoot;

// A web folder beside a secret: whatever the request says, only the
// folder's own regular files come out.
TEST(WebRoot, OnlyFilesInsideTheFolder) {
  const fs::path base = fs::temp_directory_path() / ("rebound-webroot-" + std::to_string(::getpid()));
  fs::remove_all(base);
  fs::create_directories(base / "site" / "sub");
  // The unnamed stream closes at the end of the statement, so the text is on disk before anything
  // is resolved.
  std::ofstream(base / "site" / "index.html") << "page";
  std::ofstream(base / "site" / "sub" / "game.js") << "js";
  std::ofstream(base / "secret.txt") << "secret";
  fs::create_symlink(base / "secret.txt", base / "site" / "link.txt");
  fs::create_directory_symlink(base, base / "site" / "up");
  const WebRoot root((base / "site").string());
  // The temporary folder may itself be reached through a link, so the expected paths start from
  // the resolved one.
  const fs::path site = fs::canonical(base / "site");

  // Percent codes are decoded before the path is judged: %73 is the letter s and is accepted,
  // while %2e%2e is a pair of dots.
  struct Case {
    const char* target;
    const char* file;  // under the site; nullptr: refused
  } cases[] = {
      {"/", "index.html"},
      {"/index.html?room=ABCD1234", "index.html"},
      {"/sub/game.js", "sub/game.js"},
      {"/sub//./game.js", "sub/game.js"},
      {"/%73ub/game.js", "sub/game.js"},
      {"/../secret.txt", nullptr},
      {"/sub/../../secret.txt", nullptr},
      {"/%2e%2e/secret.txt", nullptr},
      {"/%2E%2E%2Fsecret.txt", nullptr},
      {"/..%5csecret.txt", nullptr},
      {"/link.txt", nullptr},
      {"/up/secret.txt", nullptr},
      {"/index.html%00.png", nullptr},
      {"/%zz", nullptr},
      {"/sub", nullptr},
      {"/missing.js", nullptr},
      {"index.html", nullptr},
      {"", nullptr},
      {"//etc/passwd", nullptr},
  };
  for (const Case& c : cases) {
    const auto got = root.resolve(c.target);
    if (c.file) {
      ASSERT_TRUE(got) << c.target;
      EXPECT_EQ(*got, site / c.file) << c.target;
    } else {
      EXPECT_FALSE(got) << c.target << " gave " << (got ? got->string() : "");
    }
  }
  EXPECT_FALSE(WebRoot("").resolve("/"));
  EXPECT_EQ(WebRoot::content_type("a/b.wasm"), "application/wasm");
  fs::remove_all(base);
}
