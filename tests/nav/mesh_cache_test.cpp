// Baked meshes are kept by what they were baked from: the same geometry and
// settings reuse the mesh (from memory, or from a file in a later run), and
// a kept file that is damaged, cut short, stale or not a sound mesh is never
// used: the arena is baked again and the file put right.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

#include <DetourNavMesh.h>

#include "platform/core/GameObject.h"
#include "platform/nav/AgentSystem.h"
#include "platform/nav/NavMesh.h"
#include "platform/physics/Collider.h"
#include "support/EngineFixture.h"

using namespace rb;
namespace fs = std::filesystem;

namespace {

using Bytes = std::vector<unsigned char>;

// A file that cannot be opened reads as empty, so a comparison with the good bytes then fails
// instead of crashing.
Bytes read_all(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), {});
}
// Replaces the whole file. The stream closes on return, so the bytes are in place before the next
// load looks at them.
void write_all(const fs::path& p, const Bytes& b) {
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
}

// The file's layout: magic, key size, mesh size, checksum, key, mesh.
constexpr size_t kHeader = 8 + 3 * 8;
// The 64-bit FNV-1a hash: xor in a byte, then multiply, wrapping at 64 bits. It has to give the
// same sum as the cache does, or every resealed file would be turned down for its checksum alone.
uint64_t fnv1a(const unsigned char* p, size_t n, uint64_t h = 0xcbf29ce484222325ull) {
  for (size_t i = 0; i < n; ++i) h = (h ^ p[i]) * 0x100000001b3ull;
  return h;
}
// Writes a fresh checksum over key and mesh, so that a spoilt file gets past that check and must
// be caught by a later one. The sum sits at byte 24, after the magic and two sizes of 8 bytes
// each. The sizes are not rewritten, so the file's length must not have changed.
void reseal(Bytes& file) {
  const uint64_t sum = fnv1a(file.data() + kHeader, file.size() - kHeader);
  std::memcpy(file.data() + 24, &sum, 8);
}
// The key's length varies and is stored right after the magic. A key of 100 bytes puts the mesh at
// 32 + 100 = 132.
size_t mesh_offset(const Bytes& file) {
  uint64_t key_bytes;
  std::memcpy(&key_bytes, file.data() + 8, 8);
  return kHeader + key_bytes;
}

// Where the tile's sections start, in the order Detour lays them out.
constexpr size_t align4(size_t n) { return (n + 3) & ~size_t{3}; }
// The offsets count from the start of the file, not of the tile, so they index the bytes directly.
// The header is a copy; changing it does not change the file.
struct TileLayout {
  dtMeshHeader header;
  size_t verts, polys, details, detail_verts, detail_tris;
};
// Each section starts where the one before ends, rounded up to a multiple of 4. The counts come
// from the file's own header, so call this while the header is still intact. The 12 is the three
// floats of a vertex.
TileLayout layout_of(const Bytes& file) {
  TileLayout t{};
  const size_t mesh = mesh_offset(file);
  std::memcpy(&t.header, file.data() + mesh, sizeof t.header);
  t.verts = mesh + align4(sizeof(dtMeshHeader));
  t.polys = t.verts + align4(12 * size_t(t.header.vertCount));
  const size_t links = t.polys + align4(sizeof(dtPoly) * size_t(t.header.polyCount));
  t.details = links + align4(sizeof(dtLink) * size_t(t.header.maxLinkCount));
  t.detail_verts = t.details + align4(sizeof(dtPolyDetail) * size_t(t.header.detailMeshCount));
  t.detail_tris = t.detail_verts + align4(12 * size_t(t.header.detailVertCount));
  return t;
}
void put_float(Bytes& f, size_t at, float v) { std::memcpy(f.data() + at, &v, sizeof v); }

// Meshes kept in memory and the cache folder setting belong to the whole program and outlast a
// scene. Both are cleared before and after each test, or one test's bake would serve the next.
class MeshCacheTest : public rbtest::EngineTest {
 protected:
  fs::path folder;
  void SetUp() override {
    EngineTest::SetUp();
    // The process id keeps test runs going on at the same time out of each other's folder.
    folder = fs::temp_directory_path() / ("rb-navcache-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    NavMesh::forget_cached_meshes();
    NavMesh::set_cache_folder("");
  }
  void TearDown() override {
    NavMesh::set_cache_folder("");
    NavMesh::forget_cached_meshes();
    fs::remove_all(folder);
    EngineTest::TearDown();
  }
  // A floor with a wall across it; `wall_x` moves the wall.
  static void arena(float wall_x = 0) {
    // The floor is 20 by 20 with its top at height 0. The wall is 12 wide, so at wall_x 0 it spans
    // -6 to 6 and leaves 4 units free at either end; at 3 it spans -3 to 9, and the way round is
    // still open.
    auto& ground = GameObject::create("ground");
    ground.transform().set_position(Vec3(0, -0.5f, 0));
    ground.add_component<BoxCollider>(Vec3(20, 1, 20));
    auto& wall = GameObject::create("wall");
    wall.set_layer(Layers::kWall);
    wall.transform().set_position(Vec3(wall_x, 1, 0));
    wall.add_component<BoxCollider>(Vec3(12, 2, 1));
  }
  // Bakes a fresh scene; the mesh's triangles and whether it was a real bake.
  static std::vector<Vec3> load(float wall_x, bool& baked) {
    Engine::reset();
    arena(wall_x);
    // bake() returns true for a kept mesh as well, so only the count of bakes tells the two apart.
    // It is read after the reset, just before the call.
    const uint32_t before = nav::AgentSystem::get().bakes();
    EXPECT_TRUE(NavMesh::bake());
    baked = nav::AgentSystem::get().bakes() != before;
    return NavMesh::debug_triangles();
  }
  // Also fails when a half-written file is left beside the mesh. With no file it returns an empty
  // path, as front() on an empty list is undefined.
  fs::path only_file() const {
    std::vector<fs::path> files;
    for (auto& e : fs::directory_iterator(folder)) files.push_back(e.path());
    EXPECT_EQ(files.size(), 1u);
    return files.empty() ? fs::path() : files.front();
  }
};

}  // namespace

TEST_F(MeshCacheTest, TheSameArenaIsBakedOnceAndAnotherIsBakedAfresh) {
  bool baked = false;
  const auto first = load(0, baked);
  EXPECT_TRUE(baked);
  ASSERT_FALSE(first.empty());
  std::vector<Vec3> path_baked;
  // The two points lie on opposite sides of the wall, so the path has to go round it. The kept
  // mesh must give the same path, not just the same triangles.
  ASSERT_TRUE(NavMesh::find_path(Vec3(0, 0, -5), Vec3(0, 0, 5), path_baked));

  const auto again = load(0, baked);
  EXPECT_FALSE(baked) << "the same geometry comes from memory";
  EXPECT_EQ(again, first);
  std::vector<Vec3> path_kept;
  ASSERT_TRUE(NavMesh::find_path(Vec3(0, 0, -5), Vec3(0, 0, 5), path_kept));
  EXPECT_EQ(path_kept, path_baked);

  const auto moved = load(3, baked);
  EXPECT_TRUE(baked) << "a wall moved is another arena";
  EXPECT_NE(moved, first);
  load(0, baked);
  EXPECT_FALSE(baked) << "both are kept";
}

// One good file is kept as bytes, and each case spoils a fresh copy of it. The load must then
// bake, give the reference triangles and leave the good bytes on disk, which also requires that
// baking the same arena twice gives the same file.
TEST_F(MeshCacheTest, AKeptFileServesALaterRunAndABadOneIsBakedAgainAndReplaced) {
  NavMesh::set_cache_folder(folder.string());
  bool baked = false;
  const auto reference = load(0, baked);
  ASSERT_TRUE(baked);
  const fs::path file = only_file();
  const Bytes good = read_all(file);
  ASSERT_GT(good.size(), kHeader);

  // A later run: nothing in memory, the file serves.
  NavMesh::forget_cached_meshes();
  EXPECT_EQ(load(0, baked), reference);
  EXPECT_FALSE(baked);

  // The first five cases are wrong in size, magic or checksum. The others are resealed and keep
  // their length, so only a comparison of the key or a look into the mesh itself can find them
  // out.
  const struct {
    const char* what;
    std::function<void(Bytes&)> spoil;
  } cases[] = {
      {"empty", [](Bytes& f) { f.clear(); }},
      {"cut short", [](Bytes& f) { f.resize(f.size() / 2); }},
      {"longer than it says", [](Bytes& f) { f.push_back(0); }},
      {"another format", [](Bytes& f) { f[0] ^= 0xff; }},
      {"a flipped byte in the mesh", [](Bytes& f) { f[f.size() - 7] ^= 0x10; }},
      {"baked from other geometry",
       [](Bytes& f) {
         // A byte inside the key. With the checksum made right again, only comparing the key with
         // the present geometry shows that the mesh belongs to another arena.
         f[kHeader + 40] ^= 0x01;
         reseal(f);
       }},
      {"a sound checksum over a polygon naming a vertex it lacks",
       [](Bytes& f) {
         // Valid indices end at vertCount - 1, so this one is past the end. It goes into the first
         // corner of the first polygon.
         const unsigned short bad = static_cast<unsigned short>(layout_of(f).header.vertCount + 5);
         std::memcpy(f.data() + layout_of(f).polys + offsetof(dtPoly, verts), &bad, sizeof bad);
         reseal(f);
       }},
      // Forged files the checksum cannot tell from good ones: each of these
      // sent the navigation library through a null pointer.
      {"a polygon whose detail mesh has no triangles",
       [](Bytes& f) {
         const unsigned char none = 0;
         std::memcpy(f.data() + layout_of(f).details + offsetof(dtPolyDetail, triCount), &none, 1);
         reseal(f);
       }},
      {"a polygon whose detail triangles have no edge on its boundary",
       [](Bytes& f) {
         const TileLayout t = layout_of(f);
         dtPolyDetail d;
         std::memcpy(&d, f.data() + t.details, sizeof d);
         // A detail triangle takes 4 bytes: three vertex indices, then flags that mark which edges
         // lie on the polygon's boundary. Clearing the flags of all the first polygon's triangles
         // leaves it no boundary edge.
         for (unsigned i = 0; i < d.triCount; ++i) f[t.detail_tris + 4 * (d.triBase + i) + 3] = 0;
         reseal(f);
       }},
      {"a polygon whose neighbour across an edge does not have that edge back",
       [](Bytes& f) {
         const TileLayout t = layout_of(f);
         // Finds the first edge shared with another polygon of the tile. In neis, 0 means no
         // neighbour and DT_EXT_LINK marks a border to another tile; anything else is the
         // neighbour's index plus one.
         for (int i = 0; i < t.header.polyCount; ++i) {
           dtPoly p;
           std::memcpy(&p, f.data() + t.polys + sizeof(dtPoly) * size_t(i), sizeof p);
           for (int j = 0; j < p.vertCount; ++j)
             if (p.neis[j] != 0 && !(p.neis[j] & DT_EXT_LINK)) {
               // Point the edge at the polygon itself instead.
               const unsigned short self = static_cast<unsigned short>(i + 1);
               // Neighbours count from one, so polygon 0 names itself as 1. Entries are 2 bytes
               // wide, hence 2 * j.
               std::memcpy(f.data() + t.polys + sizeof(dtPoly) * size_t(i) + offsetof(dtPoly, neis) + 2 * size_t(j),
                           &self, sizeof self);
               reseal(f);
               return;
             }
         }
         // Without an inner edge the file would stay unspoilt, so the case says why it failed.
         FAIL() << "no polygon has a neighbour";
       }},
      {"a polygon vertex far outside the tile",
       [](Bytes& f) {
         const TileLayout t = layout_of(f);
         put_float(f, t.verts, t.header.bmax[0] + 100);
         reseal(f);
       }},
      {"a vertex that is not a number",
       [](Bytes& f) {
         // The height of the fifth vertex: four vertices of 12 bytes, then 4 more to pass its x.
         // Every ordered comparison with NaN is false, so a check that only asks whether a value
         // is too small or too large would let it through.
         put_float(f, layout_of(f).verts + 4 * 12 + 4, std::numeric_limits<float>::quiet_NaN());
         reseal(f);
       }},
      {"a tile with no width",
       [](Bytes& f) {
         const TileLayout t = layout_of(f);
         // Makes the tile's largest x equal to its smallest.
         put_float(f, mesh_offset(f) + offsetof(dtMeshHeader, bmax), t.header.bmin[0]);
         reseal(f);
       }},
  };
  for (const auto& c : cases) {
    Bytes spoilt = good;
    c.spoil(spoilt);
    write_all(file, spoilt);
    // Needed in each round: the mesh in memory would answer first and the spoilt file would never
    // be read.
    NavMesh::forget_cached_meshes();
    EXPECT_EQ(load(0, baked), reference) << c.what;
    EXPECT_TRUE(baked) << c.what;
    EXPECT_EQ(read_all(only_file()), good) << c.what << ": the file is put right";
  }
}

TEST_F(MeshCacheTest, AFifoInPlaceOfAKeptFileIsPassedOverNotWaitedOn) {
  NavMesh::set_cache_folder(folder.string());
  bool baked = false;
  const auto reference = load(0, baked);
  ASSERT_TRUE(baked);
  const fs::path file = only_file();
  const Bytes good = read_all(file);
  fs::remove(file);
  // Opening a FIFO for reading normally blocks until something opens it for writing. It takes the
  // kept file's exact name, so the cache is sure to come upon it.
  ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);

  NavMesh::forget_cached_meshes();
  // Loads on a second thread so that this one can keep the time. The thread writes `baked`, which
  // may be read only after get() has returned.
  auto loading = std::async(std::launch::async, [&] { return load(0, baked); });
  if (loading.wait_for(std::chrono::seconds(30)) != std::future_status::ready) {
    // Give the blocked reader an end of file so the test fails instead of hanging.
    const int fd = ::open(file.c_str(), O_WRONLY);
    if (fd >= 0) ::close(fd);
    ADD_FAILURE() << "the load waited on the FIFO";
  }
  EXPECT_EQ(loading.get(), reference);
  EXPECT_TRUE(baked);
  EXPECT_TRUE(fs::is_regular_file(file)) << "the bake puts a real file back";
  EXPECT_EQ(read_all(file), good);
}

TEST_F(MeshCacheTest, TheFolderKeepsTheMeshesUsedLatelyAndClearsHalfWrittenLeftovers) {
  NavMesh::set_cache_folder(folder.string());
  bool baked = false;
  load(0, baked);
  ASSERT_TRUE(baked);
  const fs::path ours = only_file();
  const auto now = fs::file_time_type::clock::now();
  // All ages count back from one fixed moment, so their order does not depend on how fast the test
  // runs.
  const auto age = [&](const fs::path& p, std::chrono::minutes m) { fs::last_write_time(p, now - m); };

  // Our mesh was last used long ago; a later run loading it makes it the newest.
  age(ours, std::chrono::minutes(100000));
  NavMesh::forget_cached_meshes();
  load(0, baked);
  ASSERT_FALSE(baked);
  EXPECT_GT(fs::last_write_time(ours), now - std::chrono::minutes(1)) << "a mesh read is marked as used";

  // Forty meshes of arenas no longer played, a run that died mid-write long
  // ago, one writing right now, and a file that is not ours.
  for (int i = 0; i < 40; ++i) {
    // old100 is 1000 minutes old and old139 is 1039, so a higher number means an older file.
    const fs::path p = folder / ("navmesh-old" + std::to_string(100 + i) + ".bin");
    write_all(p, Bytes(16, 1));
    age(p, std::chrono::minutes(1000 + i));
  }
  const fs::path stale = folder / "navmesh-dead.bin.tmp123";
  const fs::path writing = folder / "navmesh-busy.bin.tmp456";
  const fs::path other = folder / "notes.txt";
  // Written first and aged afterwards, since writing sets the time anew. `writing` is not aged:
  // its fresh time is all that sets it apart from `stale`.
  for (const auto& p : {stale, writing, other}) write_all(p, Bytes(4, 2));
  age(stale, std::chrono::minutes(60));
  age(other, std::chrono::minutes(100000));

  load(3, baked);  // another arena: a bake and a new file
  ASSERT_TRUE(baked);
  std::vector<std::string> meshes;
  for (const auto& e : fs::directory_iterator(folder)) {
    const std::string name = e.path().filename().string();
    if (name.size() > 4 && name.compare(name.size() - 4, 4, ".bin") == 0) meshes.push_back(name);
  }
  // Before clearing there are 42 meshes: the forty old ones, ours and the new one. Keeping 32
  // leaves the last two and the thirty newest old ones, old100 to old129.
  EXPECT_EQ(meshes.size(), 32u);
  EXPECT_TRUE(fs::exists(ours)) << "the one used lately stays";
  EXPECT_TRUE(fs::exists(folder / "navmesh-old100.bin")) << "the newest of the old ones stay";
  EXPECT_FALSE(fs::exists(folder / "navmesh-old139.bin")) << "the oldest go";
  EXPECT_FALSE(fs::exists(stale));
  EXPECT_TRUE(fs::exists(writing)) << "another run may be writing it";
  EXPECT_TRUE(fs::exists(other)) << "files not ours are left alone";
}

TEST_F(MeshCacheTest, AnOldCacheFolderIsClearedButWhatIsNotOursStays) {
  // Lays out a folder as a former cache would look, with one finished mesh and one half-written
  // one, and a foreign file if asked.
  const auto fill = [](const fs::path& dir, bool with_foreign_file) {
    fs::create_directories(dir);
    write_all(dir / "navmesh-0123456789abcdef.bin", Bytes(8, 1));
    write_all(dir / "navmesh-0123456789abcdef.bin.tmp99", Bytes(8, 1));
    if (with_foreign_file) write_all(dir / "notes.txt", Bytes(4, 2));
  };
  const fs::path ours = folder / "settings" / "cache";
  fill(ours, false);
  EXPECT_TRUE(NavMesh::remove_old_cache_folder(ours.string()));
  EXPECT_FALSE(fs::exists(ours));
  EXPECT_TRUE(fs::exists(ours.parent_path())) << "the settings folder stays";
  EXPECT_FALSE(NavMesh::remove_old_cache_folder(ours.string())) << "once gone, nothing more to do";

  const fs::path shared = folder / "shared";
  fill(shared, true);
  // False because the folder is still there, though the cache's own files in it are gone: true
  // means the folder itself was removed.
  EXPECT_FALSE(NavMesh::remove_old_cache_folder(shared.string()));
  EXPECT_TRUE(fs::exists(shared / "notes.txt"));
  EXPECT_FALSE(fs::exists(shared / "navmesh-0123456789abcdef.bin"));

  // A link in the folder's place: neither it nor what it points at is touched.
  const fs::path target = folder / "target";
  // The target holds nothing but cache files, so it would be cleared if it were named directly.
  // Only the link in between keeps it whole.
  fill(target, false);
  fs::create_directory_symlink(target, folder / "link");
  EXPECT_FALSE(NavMesh::remove_old_cache_folder((folder / "link").string()));
  EXPECT_TRUE(fs::exists(target / "navmesh-0123456789abcdef.bin"));
}
