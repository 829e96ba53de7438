#include "platform/audio/WavFile.h"

#include <cmath>
#include <cstdint>
#include <fstream>

#include "platform/core/Log.h"

namespace rb {

namespace {

// WAV is little-endian whatever the machine is.
void put(std::ofstream& out, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.put(static_cast<char>((value >> (8 * i)) & 0xff));
}

}  // namespace

bool write_wav(const std::string& path, const AudioClip& clip) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) {
    log::warn("audio: cannot write ", path);
    return false;
  }
  const uint32_t data_bytes = static_cast<uint32_t>(clip.frame_count() * 2);
  const uint32_t rate = static_cast<uint32_t>(clip.sample_rate());
  out.write("RIFF", 4);
  put(out, 36 + data_bytes, 4);
  out.write("WAVEfmt ", 8);
  put(out, 16, 4);        // size of the format chunk
  put(out, 1, 2);         // integer PCM
  put(out, 1, 2);         // mono
  put(out, rate, 4);
  put(out, rate * 2, 4);  // bytes per second
  put(out, 2, 2);         // bytes per frame
  put(out, 16, 2);        // bits per sample
  out.write("data", 4);
  put(out, data_bytes, 4);
  for (float s : clip.samples()) {
    const long v = std::lround(s * 32767.0f);
    put(out, static_cast<uint32_t>(static_cast<int16_t>(v)) & 0xffff, 2);
  }
  out.close();
  if (!out) {
    log::warn("audio: writing ", path, " failed");
    return false;
  }
  return true;
}

}  // namespace rb
