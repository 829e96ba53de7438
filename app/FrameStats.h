#pragma once
// Frame times and drawing counts of a run, summed up at exit for
// `--frame-stats FILE`: median, 95th percentile and worst frame time, and
// the median draws and triangles a frame. Times are kept in a histogram of
// microseconds, so a run of millions of frames costs no more memory than a
// short one.
#include <cstdint>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace rebound {

// Milliseconds since the program's static set-up, the earliest moment it
// has a clock of its own.
double ms_since_program_start();

struct FrameSummary {
  uint64_t frames = 0;
  double median_ms = 0, p95_ms = 0, worst_ms = 0;  // present to present
  // The worst once the first second after the first picture has passed:
  // what is left of loading (programs built on first use) lands before it,
  // a hitch in play after it.
  double worst_settled_ms = 0;
  double median_work_ms = 0;                       // less the wait between frames
  long median_draws = 0, median_triangles = 0;
};

class FrameStats {
 public:
  FrameStats();
  // One frame: `ms` from the end of the previous frame to the end of this
  // one, `work_ms` the part spent inside the frame (without the pacing
  // sleep before it).
  void add(double ms, double work_ms, int draws, int triangles);
  FrameSummary summary() const;

 private:
  struct Times {
    std::vector<uint32_t> bins;      // one per microsecond below kSpan
    std::vector<double> long_ones;   // the rare frames of kSpan or more, exactly
    double worst = 0;
    void add(double ms);
    double percentile(double p, uint64_t count) const;
  };
  Times frame_, work_;
  std::map<int, uint64_t> draws_, triangles_;
  uint64_t frames_ = 0;
  double shown_ms_ = 0;  // since the first picture
  double worst_settled_ = 0;
};

// The file is opened when the run starts, so a path that cannot be written
// is refused before a long run rather than after it.
class FrameStatsFile {
 public:
  // False with a one-sentence reason.
  bool open(const std::string& path, std::string& error);
  bool is_open() const { return out_.is_open(); }
  // Writes the summary as one JSON object; `mode` is "windowed" or
  // "headless", `first_present_ms` the time from start to the first frame
  // shown (negative: none).
  bool write(const FrameSummary& s, const char* mode, double first_present_ms);

 private:
  std::string path_;
  std::ofstream out_;
};

}  // namespace rebound
