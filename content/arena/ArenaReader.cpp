/*
 * Turns the TOML text of an arena into an ArenaData, or into a list of errors that name the file
 * and line. The work runs in stages over shared state: top-level keys and map grid, then markers,
 * sliding walls, extra spawn points and a final validation. A stage starts only while no error is
 * recorded, so the later ones can index the grid as a full rectangle of allowed characters. Within
 * a stage errors are mostly collected rather than thrown, so one run can report several mistakes.
 * The arena is handed out only when the error list ends up empty.
 */
#include "content/arena/ArenaReader.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <toml++/toml.h>

namespace content::arena {

std::string ArenaError::message() const {
  std::ostringstream s;
  s << file;
  if (line > 0) s << ":" << line;
  s << ": " << reason;
  return s.str();
}

namespace {

// More than this many errors in one file are not worth reading.
constexpr size_t kMaxErrors = 12;

// Adds 1 to both indices so messages count as the file does: {0, 4} reads "row 1, column 5".
std::string cell_text(GridPos p) {
  std::ostringstream s;
  s << "row " << p.row + 1 << ", column " << p.col + 1;
  return s.str();
}

// Good for one run: run() moves errors_ into its result. The text is held as a view, so the
// caller's buffer must outlive the reader.
class Reader {
 public:
  Reader(std::string_view text, const std::string& file) : text_(text), file_(file) {}

  ReadResult run() {
    ReadResult out;
    ArenaData a;
    a.file = file_;
    a.name = scene_name(file_);
    toml::table doc;
    // A syntax error leaves no document to examine, so it is the one error reported and the stages
    // below are skipped.
    try {
      doc = toml::parse(text_, file_);
    } catch (const toml::parse_error& e) {
      error(static_cast<int>(e.source().begin.line), std::string("not valid TOML: ") + std::string(e.description()));
      out.errors = errors_;
      return out;
    }
    read_top(doc, a);
    // The order matters: spawn entries are compared with the spawns the markers stage put in the
    // arena, and both that stage and the gate stage read the finished grid.
    if (errors_.empty()) read_markers(a);
    if (errors_.empty()) read_gates(doc, a);
    if (errors_.empty()) read_spawn_entries(doc, a);
    if (errors_.empty()) {
      for (auto& e : validate_arena(a)) errors_.push_back(e);
    }
    // error() may hold one entry over the limit, and the validation errors are appended without
    // passing through it, so the list is cut to size here.
    if (errors_.size() > kMaxErrors) errors_.resize(kMaxErrors);
    if (errors_.empty()) out.arena = std::move(a);
    out.errors = std::move(errors_);
    return out;
  }

  // Accepts both kinds of slash: "maps/ring.toml" gives "ring". A file called just ".toml" keeps
  // its name, since removing the ending would leave nothing.
  static std::string scene_name(const std::string& file) {
    std::string base = file;
    if (auto slash = base.find_last_of("/\\"); slash != std::string::npos) base = base.substr(slash + 1);
    if (base.size() > 5 && base.compare(base.size() - 5, 5, ".toml") == 0) base.resize(base.size() - 5);
    return base;
  }

 private:
  // Errors past the cap are dropped, but the list stays non-empty, which is all that run() tests
  // between stages.
  void error(int line, std::string reason) {
    if (errors_.size() < kMaxErrors + 1) errors_.push_back({file_, line, std::move(reason)});
  }

  static int line_of(const toml::node& n) { return static_cast<int>(n.source().begin.line); }

  // A number within [lo, hi]; absent keeps `out`.
  void number(const toml::table& t, const char* key, float lo, float hi, float& out) {
    const toml::node* n = t.get(key);
    if (!n) return;
    auto v = n->value<double>();
    // Whole numbers pass too, so 2 works like 2.0. TOML can also spell nan, which would slip
    // through both range comparisons below, hence the isfinite test.
    if (!v || !(n->is_integer() || n->is_floating_point()) || !std::isfinite(*v)) {
      error(line_of(*n), std::string("\"") + key + "\" must be a number");
      return;
    }
    if (*v < lo || *v > hi) {
      std::ostringstream s;
      s << "\"" << key << "\" is " << *v << "; it must be between " << lo << " and " << hi;
      error(line_of(*n), s.str());
      return;
    }
    out = static_cast<float>(*v);
  }

  // [row, column], 1-based in the file, 0-based in memory.
  bool pair(const toml::node& n, const char* what, int& a, int& b) {
    const toml::array* arr = n.as_array();
    if (!arr || arr->size() != 2 || !(*arr)[0].is_integer() || !(*arr)[1].is_integer()) {
      error(line_of(n), std::string("\"") + what + "\" must be two whole numbers, [row, column]");
      return false;
    }
    // Both elements are known to be integers here, so the optionals hold values. The limit of 1000
    // makes the narrowing to int exact and keeps later sums of cell and offset far from overflow.
    int64_t x = *(*arr)[0].value<int64_t>(), y = *(*arr)[1].value<int64_t>();
    // Both bounds compared: the magnitude of the most negative number does not exist.
    if (x < -1000 || x > 1000 || y < -1000 || y > 1000) {
      error(line_of(n), std::string("\"") + what + "\" is far outside any map");
      return false;
    }
    // Stored as written: the spawn code takes 1 off each number itself, while a gate's "end" is an
    // offset and needs no shift.
    a = static_cast<int>(x);
    b = static_cast<int>(y);
    return true;
  }

  // Unknown keys are errors, so a misspelt optional key cannot silently leave its default in
  // place. "gate" and "spawn" are accepted here but read by later stages. The facings are needed
  // before the markers stage, which copies them into the spawns.
  void read_top(const toml::table& doc, ArenaData& a) {
    static const std::set<std::string> known = {"title", "cell", "wall_height", "p1_facing", "p2_facing",
                                                "map", "gate", "spawn"};
    for (auto& [k, v] : doc) {
      if (!known.count(std::string(k.str()))) error(line_of(v), "unknown key \"" + std::string(k.str()) + "\"");
    }
    if (const toml::node* t = doc.get("title")) {
      if (auto s = t->value<std::string>(); s && t->is_string()) a.title = *s;
      else error(line_of(*t), "\"title\" must be a string");
    }
    number(doc, "cell", 1, 4, a.cell_size);
    number(doc, "wall_height", 0.5f, 6, a.wall_height);
    number(doc, "p1_facing", -360, 360, a.p1_facing);
    number(doc, "p2_facing", -360, 360, a.p2_facing);

    const toml::node* m = doc.get("map");
    if (!m) {
      error(0, "there is no \"map\": the arena needs its maze");
      return;
    }
    if (!m->is_string()) {
      error(line_of(*m), "\"map\" must be a string (a \"\"\" block of map rows)");
      return;
    }
    read_grid(*m->value<std::string>(), line_of(*m), a);
  }

  // The line the map string starts on; a multi-line string that opens with
  // a line break starts on the next line.
  int first_row_line(int key_line) const {
    // Skips key_line - 1 line breaks to reach the start of the key's line.
    size_t pos = 0;
    for (int l = 1; l < key_line && pos != std::string_view::npos; ++l) {
      pos = text_.find('\n', pos);
      if (pos != std::string_view::npos) ++pos;
    }
    if (pos == std::string_view::npos) return key_line;
    size_t end = text_.find('\n', pos);
    std::string_view line = text_.substr(pos, end == std::string_view::npos ? std::string_view::npos : end - pos);
    // Without triple quotes the string sits on a single line, so its first row is on the key's own
    // line.
    size_t q = line.find("\"\"\"");
    if (q == std::string_view::npos) q = line.find("'''");
    if (q == std::string_view::npos) return key_line;
    std::string_view rest = line.substr(q + 3);
    bool blank = std::all_of(rest.begin(), rest.end(), [](char c) { return c == ' ' || c == '\t' || c == '\r'; });
    return blank ? key_line + 1 : key_line;
  }

  // Trailing blanks and trailing empty rows are dropped, so closing quotes on their own line add
  // no row. An empty row between others is kept and reported as having the wrong width.
  void read_grid(const std::string& text, int key_line, ArenaData& a) {
    a.map_line = first_row_line(key_line);
    std::vector<std::string> rows;
    std::istringstream in(text);
    for (std::string row; std::getline(in, row);) {
      while (!row.empty() && (row.back() == '\r' || row.back() == ' ' || row.back() == '\t')) row.pop_back();
      rows.push_back(row);
    }
    while (!rows.empty() && rows.back().empty()) rows.pop_back();
    if (rows.empty()) {
      error(key_line, "the map is empty");
      return;
    }
    // The first row sets the width for the rest. The size is checked before the characters, so a
    // map of the wrong size gives one error instead of one per row.
    const int width = static_cast<int>(rows[0].size());
    if (static_cast<int>(rows.size()) < kMinRows || static_cast<int>(rows.size()) > kMaxRows || width < kMinCols ||
        width > kMaxCols) {
      std::ostringstream s;
      s << "the map is " << rows.size() << " rows by " << width << " columns; it must be " << kMinRows << " to "
        << kMaxRows << " rows by " << kMinCols << " to " << kMaxCols << " columns";
      error(key_line, s.str());
      return;
    }
    static const std::string allowed = "#.12+^%";
    for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
      const int line = a.map_line + r;
      if (static_cast<int>(rows[r].size()) != width) {
        std::ostringstream s;
        s << "map row " << r + 1 << " is " << rows[r].size() << " characters wide; the first row is " << width;
        error(line, s.str());
        continue;
      }
      // Works on bytes: a non-ASCII character fills several columns, and each of its bytes is
      // reported as '?' because a lone byte is not printable text.
      for (int c = 0; c < width; ++c) {
        char ch = rows[r][c];
        bool ok = allowed.find(ch) != std::string::npos || (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z');
        if (!ok) {
          std::ostringstream s;
          s << "unknown map character '" << (ch >= 32 && ch < 127 ? std::string(1, ch) : std::string("?"))
            << "' at " << cell_text({r, c});
          error(line, s.str());
        }
      }
    }
    // Stored even when rows were refused; the recorded errors keep run() from going on to use it.
    a.grid = std::move(rows);
  }

  // Collects patrol points in a map sorted by letter, so the visiting order does not depend on
  // where they stand, and a gap is fine here: 'a' and 'c' give a, then c. Capital letters are left
  // to the gate stage.
  void read_markers(ArenaData& a) {
    std::map<char, GridPos> patrol;
    for (int r = 0; r < a.rows(); ++r) {
      for (int c = 0; c < a.cols(); ++c) {
        const char ch = a.grid[r][c];
        const GridPos p{r, c};
        if (ch == '1' || ch == '2') {
          const int player = ch - '0';
          a.spawns.push_back({player, p, player == 1 ? a.p1_facing : a.p2_facing, a.line_of_row(r)});
        } else if (ch == '+') {
          a.bonus_points.push_back(p);
        } else if (ch == '^') {
          a.torches.push_back(p);
        } else if (ch == '%') {
          a.planters.push_back(p);
        } else if (ch >= 'a' && ch <= 'z') {
          if (patrol.count(ch)) error(a.line_of_row(r), std::string("patrol point '") + ch + "' appears twice");
          else patrol[ch] = p;
        }
      }
    }
    for (auto& [letter, p] : patrol) a.patrol.push_back({letter, p});
  }

  // Letters and tables are matched both ways: a [gate.X] without cells is an error, and so is a
  // letter without its table. The gates themselves are built from the cells in the map.
  void read_gates(const toml::table& doc, ArenaData& a) {
    // Every letter's cells, to find its rectangle.
    std::map<char, std::vector<GridPos>> cells;
    for (int r = 0; r < a.rows(); ++r)
      for (int c = 0; c < a.cols(); ++c)
        if (char ch = a.grid[r][c]; ch >= 'A' && ch <= 'Z') cells[ch].push_back({r, c});

    const toml::table* gates = nullptr;
    if (const toml::node* g = doc.get("gate")) {
      gates = g->as_table();
      if (!gates) {
        error(line_of(*g), "\"gate\" must be tables like [gate.A]");
        return;
      }
      for (auto& [k, v] : *gates) {
        std::string key(k.str());
        if (key.size() != 1 || key[0] < 'A' || key[0] > 'Z') {
          error(line_of(v), "gate \"" + key + "\" must be named by one capital letter of the map");
        } else if (!cells.count(key[0])) {
          error(line_of(v), "gate " + key + " has no cells in the map");
        }
      }
    }
    for (auto& [letter, list] : cells) {
      const std::string name(1, letter);
      Gate g;
      g.letter = letter;
      // Grows a bounding box over the letter's cells, starting from the first one.
      g.min = g.max = list.front();
      for (auto& p : list) {
        g.min = {std::min(g.min.row, p.row), std::min(g.min.col, p.col)};
        g.max = {std::max(g.max.row, p.row), std::max(g.max.col, p.col)};
      }
      g.line = a.line_of_row(g.min.row);
      // The cells are distinct and lie inside the box, so equal counts mean it is filled. Five
      // cells in a 2 by 3 box give 5 against 6 and are refused.
      const int area = (g.max.row - g.min.row + 1) * (g.max.col - g.min.col + 1);
      if (area != static_cast<int>(list.size())) {
        error(g.line, "sliding wall " + name + " is not a solid rectangle of '" + name + "' cells");
        continue;
      }
      // The lookup yields null both for a missing entry and for one that is not a table.
      const toml::table* t = gates ? (*gates)[name].as_table() : nullptr;
      if (!t) {
        error(g.line, "sliding wall " + name + " has no [gate." + name + "] table with its \"end\" and \"time\"");
        continue;
      }
      // From here on errors point at the gate's table instead of its top row in the map.
      g.line = line_of(*t);
      for (auto& [k, v] : *t) {
        std::string key(k.str());
        if (key != "end" && key != "time" && key != "speed") error(line_of(v), "unknown key \"" + key + "\" in gate " + name);
      }
      const toml::node* end = t->get("end");
      if (!end) {
        error(g.line, "gate " + name + " has no \"end\" (rows, columns it slides by)");
        continue;
      }
      if (!pair(*end, "end", g.offset.row, g.offset.col)) continue;
      if (g.offset.row == 0 && g.offset.col == 0) {
        error(line_of(*end), "gate " + name + " slides nowhere: \"end\" must not be [0, 0]");
        continue;
      }
      // Two opposite corners are enough because the rectangle moves as a whole. In a 10-row map, a
      // gate on rows 2 to 3 (from 0) with a row offset of 7 would reach rows 9 to 10, so the
      // second test refuses it.
      if (!a.inside({g.min.row + g.offset.row, g.min.col + g.offset.col}) ||
          !a.inside({g.max.row + g.offset.row, g.max.col + g.offset.col})) {
        error(line_of(*end), "gate " + name + " would slide out of the map");
        continue;
      }
      // "time" is required although Gate has a default for it; "speed" may be left out and then
      // keeps its default.
      if (!t->get("time")) {
        error(g.line, "gate " + name + " has no \"time\" (seconds between slides)");
        continue;
      }
      number(*t, "time", 0.1f, 600, g.interval);
      number(*t, "speed", 0.1f, 100, g.speed);
      a.gates.push_back(g);
    }
  }

  // Adds spawn points to those from the map, or changes the facing of one already there. Having no
  // "spawn" key is fine.
  void read_spawn_entries(const toml::table& doc, ArenaData& a) {
    const toml::node* s = doc.get("spawn");
    if (!s) return;
    const toml::array* list = s->as_array();
    if (!list || !list->is_array_of_tables()) {
      error(line_of(*s), "\"spawn\" must be tables like [[spawn]]");
      return;
    }
    for (const toml::node& n : *list) {
      const toml::table& t = *n.as_table();
      const int line = line_of(t);
      for (auto& [k, v] : t) {
        std::string key(k.str());
        if (key != "player" && key != "cell" && key != "facing") error(line_of(v), "unknown key \"" + key + "\" in a spawn point");
      }
      const toml::node* player = t.get("player");
      const toml::node* cell = t.get("cell");
      // The tests run left to right, so the value is read only once the node is known to exist and
      // be an integer.
      if (!player || !player->is_integer() || (*player->value<int64_t>() != 1 && *player->value<int64_t>() != 2)) {
        error(player ? line_of(*player) : line, "a spawn point needs \"player\" = 1 or 2");
        continue;
      }
      if (!cell) {
        error(line, "a spawn point needs its \"cell\" = [row, column]");
        continue;
      }
      SpawnPoint sp;
      sp.player = static_cast<int>(*player->value<int64_t>());
      sp.line = line_of(*cell);
      if (!pair(*cell, "cell", sp.cell.row, sp.cell.col)) continue;
      // [1, 1] in the file becomes cell {0, 0}; a 0 becomes -1 and is caught by the inside() test
      // below.
      --sp.cell.row;
      --sp.cell.col;
      // The side's facing goes in first because number() leaves it alone when the entry has no
      // "facing".
      sp.facing = sp.player == 1 ? a.p1_facing : a.p2_facing;
      number(t, "facing", -360, 360, sp.facing);
      // Must come before the wall test: at() answers '#' outside the map, which would be reported
      // as a wall.
      if (!a.inside(sp.cell)) {
        error(sp.line, "spawn point at " + cell_text(sp.cell) + " is outside the map");
        continue;
      }
      const char here = a.at(sp.cell);
      if (ArenaData::solid(here)) {
        error(sp.line, "spawn point at " + cell_text(sp.cell) + " is inside a wall");
        continue;
      }
      // On a map point of the same player it only sets the facing.
      auto same = std::find_if(a.spawns.begin(), a.spawns.end(), [&](const SpawnPoint& p) { return p.cell == sp.cell; });
      // Entries added earlier in this loop are in the list as well, so a second entry for the same
      // cell and player overwrites the first one's facing, with the side's default if it gives
      // none.
      if (same != a.spawns.end()) {
        if (same->player != sp.player) {
          error(sp.line, "spawn point at " + cell_text(sp.cell) + " is a map point of the other player");
          continue;
        }
        same->facing = sp.facing;
        continue;
      }
      a.spawns.push_back(sp);
    }
  }

  std::string_view text_;
  std::string file_;
  std::vector<ArenaError> errors_;
};

}  // namespace

ReadResult read_arena(std::string_view text, const std::string& file) { return Reader(text, file).run(); }

// Opened as binary so that the byte count and line endings are those on disk.
ReadResult read_arena_file(const std::string& path) {
  ReadResult out;
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    out.errors.push_back({path, 0, "cannot be opened"});
    return out;
  }
  std::string text;
  // Asks for one byte more than the limit: a file of exactly the limit passes, and a larger one is
  // recognised without reading the rest. A short read is normal here, and gcount() gives the real
  // length.
  text.resize(kMaxFileBytes + 1);
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  text.resize(static_cast<size_t>(in.gcount()));
  if (text.size() > kMaxFileBytes) {
    out.errors.push_back({path, 0, "is larger than 64 KiB; an arena file is a small map"});
    return out;
  }
  return read_arena(text, path);
}

}  // namespace content::arena
