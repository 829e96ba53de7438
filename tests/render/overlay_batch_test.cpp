// Overlay batches on the CPU: which bytes count as changed (only those are
// uploaded), and how draws of one texture join into one.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/render/ChangedSpans.h"
#include "platform/render/Renderer.h"
#include "platform/render/Texture.h"

using namespace rb;

namespace {

struct Span {
  size_t offset, size;
};

std::vector<Span> spans(const std::vector<uint8_t>& before, const std::vector<uint8_t>& now, size_t block) {
  std::vector<Span> out;
  for (const ByteSpan& s : changed_spans(before.data(), before.size(), now.data(), now.size(), block))
    out.push_back({s.offset, s.size});
  return out;
}

std::vector<uint8_t> with(std::vector<uint8_t> v, std::initializer_list<size_t> changed) {
  for (size_t i : changed) v[i] ^= 0xFF;
  return v;
}

TEST(ChangedSpans, OnlyTheBlocksThatDifferAndNeighboursJoin) {
  const std::vector<uint8_t> base(100, 7);
  auto grown = base;
  grown.resize(130, 7);
  const struct {
    const char* what;
    std::vector<uint8_t> now;
    std::vector<Span> want;
  } cases[] = {
      {"the same bytes", base, {}},
      {"one byte", with(base, {25}), {{20, 10}}},
      {"two far apart", with(base, {3, 95}), {{0, 10}, {90, 10}}},
      {"neighbouring blocks join", with(base, {19, 20, 35}), {{10, 30}}},
      {"the last, short block", with(base, {99}), {{90, 10}}},
      {"grown: the new tail", grown, {{100, 30}}},
      {"shrunk: nothing left to send", std::vector<uint8_t>(60, 7), {}},
      {"empty", {}, {}},
  };
  for (const auto& c : cases) {
    const auto got = spans(base, c.now, 10);
    ASSERT_EQ(got.size(), c.want.size()) << c.what;
    for (size_t i = 0; i < got.size(); ++i) {
      EXPECT_EQ(got[i].offset, c.want[i].offset) << c.what;
      EXPECT_EQ(got[i].size, c.want[i].size) << c.what;
    }
  }
  // Nothing sent before: all of it.
  const auto first = spans({}, base, 10);
  ASSERT_EQ(first.size(), 1u);
  EXPECT_EQ(first[0].size, 100u);
}

TEST(OverlayBatch, DrawsOfOneTextureRunningOnJoinIntoOne) {
  Texture a(4, 4), b(4, 4);
  OverlayBatch batch;
  batch.add_draw(&a, 0, 6);
  batch.add_draw(&a, 6, 6);   // straight on: joined
  batch.add_draw(&b, 12, 6);  // another texture
  batch.add_draw(&b, 24, 6);  // a gap: not joined
  batch.add_draw(&b, 30, 6, OverlayClip{0, 0, 10, 10});  // another clip
  batch.add_draw(&b, 36, 0);  // nothing to draw
  ASSERT_EQ(batch.draws.size(), 4u);
  EXPECT_EQ(batch.draws[0].texture, &a);
  EXPECT_EQ(batch.draws[0].index_count, 12u);
  EXPECT_EQ(batch.draws[1].first_index, 12u);
  EXPECT_EQ(batch.draws[2].first_index, 24u);
  EXPECT_EQ(batch.draws[3].clip.width, 10);
  // Each batch is its own GPU copy.
  OverlayBatch other;
  EXPECT_NE(batch.id(), other.id());
  batch.clear();
  EXPECT_TRUE(batch.draws.empty() && batch.vertices.empty() && batch.indices.empty());
}

}  // namespace
