#pragma once
// The share of the window's size the 3D scene is drawn at: software GL and
// small phone GPUs are bound by pixels, so a frame that would miss its
// budget at the window's size draws the scene smaller and scales it up,
// while the interface and its text stay at the window's own resolution.
// Chosen from measured frame times: down when the median of a run of
// frames is over the budget, up only when the larger size is expected to
// stay well under it, with a wait after each change so it does not swing.
// A step down that did not make frames faster (where scaling the picture
// up costs what the smaller scene saves) tries the floor once, and is then
// taken back and not tried again for a while. Never below the floor: half the window, nor under 720
// lines (the size the arena's art is made to read at), so at 720 lines or
// fewer it stays 1.
namespace rb {

class RenderScale {
 public:
  // Frames in each run whose median decides.
  static constexpr int kRun = 30;
  // Runs to wait after going down before going up again.
  static constexpr int kHoldRuns = 4;
  // Going up only when the frame at the new scale is expected under this
  // share of the budget.
  static constexpr double kUpShare = 0.7;
  // A step down must bring the median frame under this share of the one
  // before it, or it is taken back; then no step below that scale is tried
  // for this many runs.
  static constexpr double kGainShare = 0.9;
  static constexpr int kNoGainRuns = 60;
  // Scales are whole twentieths (or the floor), so pictures repeat.
  static constexpr float kStep = 0.05f;
  // A frame's budget, as a share of the display's period: the rest is
  // room for a busy machine, so frames that fit do not miss refreshes.
  static constexpr double kBudgetShare = 0.6;

  static float floor_for(int window_height);

  // A fixed scale (clamped to [floor, 1] of the window it is used in);
  // 0 or less: chosen from the frame times.
  void pin(float scale) { pinned_ = scale; }
  bool pinned() const { return pinned_ > 0; }
  void set_window_height(int height);
  // After a frame that took `ms` against a budget of `budget_ms`; true when
  // the scale changed. Frames of unknown cost are not passed in.
  bool frame(double ms, double budget_ms);
  float scale() const;

 private:
  float quantised(float s) const;
  float pinned_ = 0;
  float auto_ = 1;
  int height_ = 0;
  int hold_ = 0;
  int count_ = 0;
  // After a step down: the scale and the median frame before it.
  bool checking_ = false, tried_floor_ = false;
  float before_scale_ = 1;
  double before_ms_ = 0;
  // No step below `lowest_` for `no_gain_` more runs.
  float lowest_ = 0;
  int no_gain_ = 0;
  double samples_[kRun] = {};
};

}  // namespace rb
