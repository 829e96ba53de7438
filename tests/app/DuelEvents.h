#pragma once
// Runs headless duels and picks their event log apart.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "support/ProgramRun.h"

namespace rbtest {

using Events = std::vector<nlohmann::json>;

// `args` are added to a headless 2Player run that prints its events.
inline Events run_duel(const std::string& args, ProgramResult* raw = nullptr) {
  ProgramResult r = run_program("--headless --scene 2Player --events - " + args);
  EXPECT_EQ(r.status, 0) << args << "\n" << r.err;
  Events lines = json_lines(r.out);
  for (const auto& l : lines) EXPECT_FALSE(l.is_discarded()) << "a line that is not JSON in:\n" << r.out;
  if (raw) *raw = std::move(r);
  return lines;
}

inline Events of_kind(const Events& all, const std::string& kind) {
  Events out;
  for (const auto& e : all)
    if (e.value("event", "") == kind) out.push_back(e);
  return out;
}

// Where the first event of `kind` is, or -1.
inline long index_of(const Events& all, const std::string& kind, size_t from = 0) {
  for (size_t i = from; i < all.size(); ++i)
    if (all[i].value("event", "") == kind) return static_cast<long>(i);
  return -1;
}

inline bool is_arena(const nlohmann::json& e) {
  return e.value("event", "") == "scene_loaded" && e.value("name", "").rfind("Level", 0) == 0;
}

}  // namespace rbtest
