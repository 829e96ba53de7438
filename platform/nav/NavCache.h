#pragma once
// Baked navigation meshes kept by exactly what they were baked from (the
// arena's geometry and the bake settings), so loading an arena that was
// baked before costs a lookup instead of a bake: in memory for the rest of
// the run, and on disk when a folder is given. A file on disk is used only
// when it is whole, of this format, baked from the very same input and its
// checksum holds; anything else is a miss and the caller bakes (and the file
// is written afresh). The folder keeps the meshes used most recently. Internal to the navigation folder.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/nav/NavBackend.h"

namespace rb::nav {

using Bytes = std::vector<unsigned char>;

class NavCache {
 public:
  // The bytes a bake depends on, in a fixed layout.
  static Bytes key_of(const BuildInput& in, const NavBakeSettings& s);

  // Empty: memory only.
  void set_folder(std::string folder) { folder_ = std::move(folder); }
  const std::string& folder() const { return folder_; }

  bool find(const Bytes& key, Bytes& mesh);
  void store(const Bytes& key, const Bytes& mesh);
  // A mesh that would not load after all: forgotten in memory and on disk.
  void drop(const Bytes& key);
  void clear_memory() { entries_.clear(); }

  // The file a key's mesh is kept in (empty without a folder).
  std::string file_for(const Bytes& key) const;

  // Removes the meshes and half-written files in `folder`, then the folder
  // when that leaves it empty; a link in its place is not followed.
  static bool remove_folder(const std::string& folder);

  // A kept file's bytes: header, key, mesh and their checksum.
  static Bytes encode(const Bytes& key, const Bytes& mesh);
  // The mesh of a file made for `key`, or why it is unusable (null: usable).
  // The checksum catches damage, not forgery: the mesh is still checked
  // before the navigation library reads it.
  static const char* decode(const Bytes& file, const Bytes& key, Bytes& mesh);

 private:
  struct Entry {
    Bytes key, mesh;
  };
  bool read_file(const Bytes& key, Bytes& mesh) const;
  void write_file(const Bytes& key, const Bytes& mesh) const;
  void remember(const Bytes& key, const Bytes& mesh);
  // Keeps the folder to the most recently used meshes.
  void prune_files() const;

  std::vector<Entry> entries_;  // most recently used last
  std::string folder_;
};

}  // namespace rb::nav
