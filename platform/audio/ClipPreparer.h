#pragma once
// Makes on-demand clips ahead of their first play, in the order given (the
// sounds needed first go first), so that a first shot is never late or
// missing and the frame that plays it does not stall making it. On the
// desktop a worker thread does the making; the browser build has no
// threads, so there one clip is made per call of `step` (once a frame).
// A clip asked for before the preparer reaches it is made by whoever reads
// it first; the preparer then skips it.
#include <atomic>
#include <memory>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace rb {

class ClipPreparer {
 public:
  explicit ClipPreparer(std::vector<AudioClipPtr> clips);
  // Stops after the clip being made and waits for it.
  ~ClipPreparer();
  ClipPreparer(const ClipPreparer&) = delete;
  ClipPreparer& operator=(const ClipPreparer&) = delete;

  // Without a worker: makes the next clip not yet made. Does nothing when a
  // worker does the making.
  void step();
  // Every clip is made.
  bool done() const;

 private:
  struct Shared;
  std::shared_ptr<Shared> shared_;
  struct Worker;
  std::unique_ptr<Worker> worker_;
};

}  // namespace rb
