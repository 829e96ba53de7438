/*
 * Checks colour markup from the parser up to the drawn mesh. The parser test compares lists of
 * coloured runs as strings and needs no scene. The fixture tests build one label on a canvas, step
 * once, then change its fields and call populate into a fresh mesh builder for each measurement,
 * so no vertices carry over between checks. They read glyph colours and extents back from the
 * vertices, and skip where the font does not load.
 */
#include <gtest/gtest.h>

#include "platform/render/Font.h"
#include "platform/ui/Markup.h"
#include "platform/ui/UiBuild.h"
#include "platform/ui/UiMesh.h"
#include "UiFixture.h"

using namespace rb;

namespace {

// "text:RRGGBB" per run, for compact expectations.
std::string describe(const std::vector<TextRun>& runs) {
  std::string s;
  // Each run gets its own brackets, so an expectation also pins where the text is split. Alpha is
  // left out.
  for (auto& r : runs) s += "[" + r.text + ":" + to_html_rgb(r.color) + "]";
  return s;
}

}  // namespace

TEST(Markup, RunsAndMalformedText) {
  const Color base = Color::white();
  struct Case {
    const char* text;
    const char* runs;
  };
  // Closing a tag returns to the enclosing colour: in the nested case d is green again after the
  // red c. An empty run is dropped, and one bad tag turns the whole text literal, even a
  // well-formed pair before it.
  const Case cases[] = {
      {"plain", "[plain:FFFFFF]"},
      {"<color=#FF0000>PLAYER 1</color> WINS!", "[PLAYER 1:FF0000][ WINS!:FFFFFF]"},
      {"a<color=#00ff00>b<color=red>c</color>d</color>e", "[a:FFFFFF][b:00FF00][c:FF0000][d:00FF00][e:FFFFFF]"},
      {"<color=\"#0000FF\">q</color>", "[q:0000FF]"},
      {"<color=#F00></color>x", "[x:FFFFFF]"},
      {"2 < 3", "[2 < 3:FFFFFF]"},
      // Malformed: shown exactly as written, in the base colour.
      {"<color=#FF0000>open", "[<color=#FF0000>open:FFFFFF]"},
      {"stray</color>", "[stray</color>:FFFFFF]"},
      {"<color=#GG0000>x</color>", "[<color=#GG0000>x</color>:FFFFFF]"},
      {"<color=#FF0000 x</color>", "[<color=#FF0000 x</color>:FFFFFF]"},
      {"<color=#FF0000>a</color></color>", "[<color=#FF0000>a</color></color>:FFFFFF]"},
  };
  for (const Case& c : cases) EXPECT_EQ(describe(parse_markup(c.text, base)), c.runs) << c.text;
  EXPECT_EQ(strip_markup("<color=#FF0000>DRAW</color>!"), "DRAW!");
  EXPECT_EQ(strip_markup("<color=#FF0000>bad"), "<color=#FF0000>bad");
}

class TextMarkup : public uitest::UiTest {};

// The drawn glyphs carry the colours of their runs: the tagged characters
// and only those; a text with bad markup draws every character as written.
TEST_F(TextMarkup, GlyphColoursFollowTheMarkup) {
  if (!Font::get("DejaVuSans", 48)->loaded()) GTEST_SKIP() << "no DejaVu font on this machine";
  GameObject& canvas = ui::make_canvas("HUD");
  Text& t = ui::make_text(canvas.transform(), "Label", {0.5f, 0.5f}, {0, 0}, {800, 100}, "", 40,
                          Color(0.5f, 0.5f, 0.5f, 1));
  step();
  auto colours = [&](const std::string& s) {
    t.text = s;
    UiMeshBuilder mesh;
    t.populate(mesh, Affine2{}, 1);
    std::string out;
    // A glyph is four vertices, so the first one of each quad gives its letter; a colour that is
    // neither red nor the label's grey shows as '?'.
    for (size_t i = 0; i < mesh.vertices().size(); i += 4)
      out += mesh.vertices()[i].rgba == UiMeshBuilder::pack(Color::red()) ? 'R'
             : mesh.vertices()[i].rgba == UiMeshBuilder::pack(Color(0.5f, 0.5f, 0.5f, 1)) ? 'g' : '?';
    return out;
  };
  EXPECT_EQ(colours("ab<color=#FF0000>cd</color>e"), "ggRRg");
  EXPECT_EQ(colours("<color=#FF0000>x y</color>"), "RR");  // a space draws nothing
  // There are no spaces here, so the number of glyphs equals the length: 1 + 15 + 1 = 17.
  EXPECT_EQ(colours("a<color=#FF0000>b"), std::string(std::string("a<color=#FF0000>b").size(), 'g'));
  t.rich_text = false;
  EXPECT_EQ(colours("<color=#FF0000>x</color>"), std::string(std::string("<color=#FF0000>x</color>").size(), 'g'));
}

// Alignment places the block in the rectangle; a long line wraps inside it.
TEST_F(TextMarkup, AlignmentAndWrapping) {
  if (!Font::get("DejaVuSans", 24)->loaded()) GTEST_SKIP() << "no DejaVu font on this machine";
  GameObject& canvas = ui::make_canvas("HUD");
  Text& t = ui::make_text(canvas.transform(), "Label", {0, 0}, {0, 0}, {300, 200}, "Hi", 24);
  step();
  auto bounds = [&] {
    UiMeshBuilder mesh;
    t.populate(mesh, Affine2{}, 1);
    // The corners start inverted so that the first vertex replaces both.
    Vec2 lo(1e9f), hi(-1e9f);
    for (auto& v : mesh.vertices()) {
      lo = glm::min(lo, v.pos);
      hi = glm::max(hi, v.pos);
    }
    return UiRect{lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
  };
  t.alignment = TextAnchor::UpperLeft;
  const UiRect ul = bounds();
  EXPECT_LT(ul.x, 5);
  // y grows upwards from the box's lower edge, so the top of the text must lie above 170 of 200.
  EXPECT_GT(ul.y + ul.height, 200 - 30);
  t.alignment = TextAnchor::LowerRight;
  const UiRect lr = bounds();
  EXPECT_GT(lr.x + lr.width, 290);
  EXPECT_LT(lr.y, 10);
  t.alignment = TextAnchor::MiddleCenter;
  const UiRect mc = bounds();
  EXPECT_NEAR(mc.x + mc.width * 0.5f, 150, 3);
  t.text = "many words that will not fit on one line of this box";
  const UiRect wrapped = bounds();
  EXPECT_LE(wrapped.width, 300.5f);
  EXPECT_GT(wrapped.height, 1.5f * 24);  // two lines
}
