// The interface's draws: runs of one texture that cover nothing between
// them join into one draw; anything that overlaps keeps its order.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/render/Renderer.h"
#include "platform/render/Texture.h"
#include "platform/ui/UiBatcher.h"
#include "platform/ui/UiMesh.h"

using namespace rb;

namespace {

struct Quad {
  Vec2 lo, size;
  std::shared_ptr<Texture> tex;
};

// The textures of the batch's draws, in drawing order, and for each of the
// input quads the position of its first index in the batch.
struct Result {
  std::vector<const Texture*> draws;
  std::vector<size_t> at;
};

Result batch(const std::vector<Quad>& quads) {
  UiMeshBuilder mesh;
  for (const Quad& q : quads) {
    const Vec2 hi = q.lo + q.size;
    mesh.quad(q.lo, {hi.x, q.lo.y}, hi, {q.lo.x, hi.y}, {0, 0, 1, 1}, Color::white(), q.tex);
  }
  OverlayBatch out;
  batch_interface(mesh, {1280, 720}, out);
  Result r;
  for (const OverlayDraw& d : out.draws) r.draws.push_back(d.texture);
  for (size_t i = 0; i < quads.size(); ++i) {
    const uint32_t first_vertex = static_cast<uint32_t>(i * 4);
    for (size_t k = 0; k < out.indices.size(); ++k)
      if (out.indices[k] == first_vertex) {
        r.at.push_back(k);
        break;
      }
  }
  EXPECT_EQ(out.indices.size(), quads.size() * 6);
  EXPECT_TRUE(out.y_up);
  return r;
}

TEST(UiBatching, SeparateButtonsDrawAllPanelsThenAllLabels) {
  auto panel = std::make_shared<Texture>(4, 4), font = std::make_shared<Texture>(4, 4);
  std::vector<Quad> column;
  for (int i = 0; i < 4; ++i) {
    const float y = 100.0f + i * 80;
    column.push_back({{400, y}, {400, 60}, panel});
    column.push_back({{450, y + 10}, {300, 40}, font});  // the label, on its panel
  }
  const Result r = batch(column);
  EXPECT_EQ(r.draws, (std::vector<const Texture*>{panel.get(), font.get()}));
  // Every panel before every label; each label still after its own panel.
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) EXPECT_LT(r.at[static_cast<size_t>(2 * i)], r.at[static_cast<size_t>(2 * j + 1)]);
}

TEST(UiBatching, OverlappingRunsKeepTheirOrder) {
  auto a = std::make_shared<Texture>(4, 4), b = std::make_shared<Texture>(4, 4);
  // A panel, a picture on it, a second panel over the picture (a popup),
  // then a plain-colour fade over everything.
  const Result r = batch({{{100, 100}, {300, 300}, a},
                          {{150, 150}, {100, 100}, b},
                          {{200, 200}, {300, 300}, a},
                          {{0, 0}, {1280, 720}, nullptr},
                          {{900, 600}, {50, 50}, a}});
  EXPECT_EQ(r.draws, (std::vector<const Texture*>{a.get(), b.get(), a.get(), nullptr, a.get()}));
  EXPECT_TRUE(r.at[0] < r.at[1] && r.at[1] < r.at[2] && r.at[2] < r.at[3] && r.at[3] < r.at[4]);
  // Touching edges count as overlapping (they may share a pixel).
  const Result touching = batch({{{0, 0}, {10, 10}, a}, {{10, 0}, {10, 10}, b}, {{20, 0}, {10, 10}, a}});
  EXPECT_EQ(touching.draws.size(), 3u);
  // Far apart they join.
  const Result apart = batch({{{0, 0}, {10, 10}, a}, {{100, 0}, {10, 10}, b}, {{200, 0}, {10, 10}, a}});
  EXPECT_EQ(apart.draws, (std::vector<const Texture*>{a.get(), b.get()}));
}

}  // namespace
