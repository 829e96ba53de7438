#include "app/FrameStats.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <nlohmann/json.hpp>

namespace rebound {

namespace {

// Frames up to a tenth of a second land in microsecond bins (400 KB);
// longer ones are kept as they are.
constexpr size_t kSpan = 100000;
// Frames that start this long after the first picture count as settled.
constexpr double kSettledMs = 1000;

const auto g_program_start = std::chrono::steady_clock::now();

// The rank of the p-th percentile among `count` values, nearest-rank: the
// smallest value with at least p of all values at or below it.
uint64_t rank_of(double p, uint64_t count) {
  const auto r = static_cast<uint64_t>(std::ceil(p * static_cast<double>(count)));
  return std::clamp<uint64_t>(r, 1, count);
}

long percentile_of(const std::map<int, uint64_t>& counts, double p, uint64_t count) {
  if (count == 0) return 0;
  const uint64_t rank = rank_of(p, count);
  uint64_t seen = 0;
  for (const auto& [value, n] : counts) {
    seen += n;
    if (seen >= rank) return value;
  }
  return counts.empty() ? 0 : counts.rbegin()->first;
}

}  // namespace

double ms_since_program_start() {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - g_program_start).count();
}

FrameStats::FrameStats() {
  frame_.bins.assign(kSpan, 0);
  work_.bins.assign(kSpan, 0);
}

void FrameStats::Times::add(double ms) {
  if (!(ms >= 0)) ms = 0;  // a clock that stepped back, or NaN
  worst = std::max(worst, ms);
  const double us = ms * 1000.0;
  if (us < static_cast<double>(kSpan))
    ++bins[static_cast<size_t>(us)];
  else
    long_ones.push_back(ms);
}

double FrameStats::Times::percentile(double p, uint64_t count) const {
  if (count == 0) return 0;
  const uint64_t rank = rank_of(p, count);
  uint64_t seen = 0;
  for (size_t i = 0; i < bins.size(); ++i) {
    seen += bins[i];
    if (seen >= rank) return (static_cast<double>(i) + 0.5) / 1000.0;  // the bin's middle
  }
  std::vector<double> rest = long_ones;
  std::sort(rest.begin(), rest.end());
  const uint64_t index = rank - seen - 1;
  return index < rest.size() ? rest[index] : worst;
}

void FrameStats::add(double ms, double work_ms, int draws, int triangles) {
  frame_.add(ms);
  work_.add(work_ms);
  ++draws_[draws];
  ++triangles_[triangles];
  ++frames_;
  if (shown_ms_ >= kSettledMs) worst_settled_ = std::max(worst_settled_, std::isfinite(ms) ? ms : 0.0);
  if (ms > 0) shown_ms_ += ms;
}

FrameSummary FrameStats::summary() const {
  FrameSummary s;
  s.frames = frames_;
  s.median_ms = frame_.percentile(0.5, frames_);
  s.p95_ms = frame_.percentile(0.95, frames_);
  s.worst_ms = frame_.worst;
  s.worst_settled_ms = worst_settled_;
  s.median_work_ms = work_.percentile(0.5, frames_);
  s.median_draws = percentile_of(draws_, 0.5, frames_);
  s.median_triangles = percentile_of(triangles_, 0.5, frames_);
  return s;
}

bool FrameStatsFile::open(const std::string& path, std::string& error) {
  path_ = path;
  out_.open(path, std::ios::out | std::ios::trunc);
  if (!out_) {
    error = "cannot write the frame statistics to " + path;
    return false;
  }
  return true;
}

bool FrameStatsFile::write(const FrameSummary& s, const char* mode, double first_present_ms) {
  if (!out_.is_open()) return false;
  // Three decimals: microseconds, the histogram's own resolution.
  auto ms = [](double v) { return std::round(v * 1000.0) / 1000.0; };
  nlohmann::ordered_json j;
  j["mode"] = mode;
  j["frames"] = s.frames;
  j["frame_ms"] = {{"median", ms(s.median_ms)}, {"p95", ms(s.p95_ms)}, {"worst", ms(s.worst_ms)},
                    {"worst_after_first_second", ms(s.worst_settled_ms)}};
  j["work_ms"] = {{"median", ms(s.median_work_ms)}};
  j["draws"] = {{"median", s.median_draws}};
  j["triangles"] = {{"median", s.median_triangles}};
  if (first_present_ms >= 0) j["first_present_ms"] = ms(first_present_ms);
  out_ << j.dump(2) << "\n";
  out_.close();
  return !out_.fail();
}

}  // namespace rebound
