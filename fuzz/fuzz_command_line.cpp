// The command line: any arguments (NUL-separated in the input) either run
// with values inside their documented ranges or exit with a status.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "app/Options.h"
#include "fuzz/FuzzCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The program name takes the place of argv[0], which leaves room for at most 23 arguments under
  // the limit of 24 words.
  std::vector<std::string> words{"rebound-tanks"};
  std::string word;
  for (size_t i = 0; i < size && words.size() < 24; ++i) {
    // A NUL ends a word even when it is empty, so the bytes a, NUL, NUL, b give "a", "" and "b".
    if (data[i] == 0) {
      words.push_back(word);
      word.clear();
    } else {
      word += static_cast<char>(data[i]);
    }
  }
  if (!word.empty() && words.size() < 24) words.push_back(word);
  std::vector<char*> argv;
  // These pointers refer into the strings of `words`, which must not change from here on.
  for (auto& w : words) argv.push_back(w.data());
  // The closing null is not counted in the size passed below.
  argv.push_back(nullptr);

  const rebound::ParseOutcome out = rebound::parse_command_line(static_cast<int>(words.size()), argv.data());
  if (!out.run) {
    FUZZ_EXPECT(out.status == 0 || out.status == 2);
    return 0;
  }
  const rebound::Options& o = out.options;
  if (o.seconds) FUZZ_EXPECT(*o.seconds > 0 && *o.seconds <= rebound::kMaxSeconds);
  if (o.frames) FUZZ_EXPECT(*o.frames >= 1 && static_cast<uint64_t>(*o.frames) <= rebound::kMaxFrames);
  FUZZ_EXPECT(o.width >= 64 && o.width <= 16384 && o.height >= 64 && o.height <= 16384);
  FUZZ_EXPECT(o.trace >= 0 && o.trace <= rebound::kMaxSeconds);
  return 0;
}
