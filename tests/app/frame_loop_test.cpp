// The frame loop as a running game's followers see it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "app/FrameLoop.h"
#include "app/Options.h"
#include "platform/core/EventLog.h"
#include "support/EngineFixture.h"
#include "support/ProgramRun.h"

namespace {

class FrameLoopTest : public rbtest::EngineTest {};

// `--events FILE` can be followed while the game runs: what a frame wrote
// is in the file when the frame ends, not when the buffer fills or the run ends.
TEST_F(FrameLoopTest, EachFrameFlushesTheEventLog) {
  const auto path = std::filesystem::temp_directory_path() / ("rebound-flush-" + std::to_string(::getpid()) + ".jsonl");
  ASSERT_TRUE(rb::EventLog::open(path.string()));
  rebound::Options o;
  o.headless = true;
  o.frames = 5;
  rebound::FrameLoop loop(o, nullptr);
  for (int i = 0; i < 3; ++i) {
    rb::EventLog::emit("probe", {{"n", i}});
    ASSERT_TRUE(loop.step());
    EXPECT_NE(rbtest::slurp(path).find("\"n\":" + std::to_string(i)), std::string::npos) << "frame " << i;
  }
  rb::EventLog::close();
  std::filesystem::remove(path);
}

}  // namespace
