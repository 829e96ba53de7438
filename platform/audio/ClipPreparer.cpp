/*
 * Makes a list of clips ahead of use through make_one(), called in a loop by a worker thread or,
 * in a browser build, once per step().
 */
#include "platform/audio/ClipPreparer.h"

#ifndef __EMSCRIPTEN__
#include <thread>
#endif

namespace rb {

struct ClipPreparer::Shared {
  std::vector<AudioClipPtr> clips;
  std::atomic<size_t> next{0};
  std::atomic<bool> stop{false};

  // Makes the next clip that is not yet ready; false when none is left.
  bool make_one() {
    while (!stop.load()) {
      const size_t i = next.fetch_add(1);
      if (i >= clips.size()) return false;
      if (clips[i]->ready()) continue;
      clips[i]->samples();
      return true;
    }
    return false;
  }
};

#ifndef __EMSCRIPTEN__
struct ClipPreparer::Worker {
  std::thread thread;
};
#else
struct ClipPreparer::Worker {};
#endif

ClipPreparer::ClipPreparer(std::vector<AudioClipPtr> clips) : shared_(std::make_shared<Shared>()) {
  // The list is filled before the thread starts and not changed afterwards, so it needs no lock.
  shared_->clips = std::move(clips);
#ifndef __EMSCRIPTEN__
  worker_ = std::make_unique<Worker>();
  worker_->thread = std::thread([shared = shared_] {
    while (shared->make_one()) {
    }
  });
#endif
}

ClipPreparer::~ClipPreparer() {
  // Set before the join: the worker checks it between clips, so the wait is at most the clip in
  // hand.
  shared_->stop.store(true);
#ifndef __EMSCRIPTEN__
  if (worker_ && worker_->thread.joinable()) worker_->thread.join();
#endif
}

void ClipPreparer::step() {
  if (!worker_) shared_->make_one();
}

bool ClipPreparer::done() const {
  // next moves on before a clip is made, so only the clips themselves can tell.
  for (const AudioClipPtr& c : shared_->clips)
    if (!c->ready()) return false;
  return true;
}

}  // namespace rb
