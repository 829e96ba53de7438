#pragma once
// Saves a clip as a 16-bit mono WAV file, to listen to code-made sounds with
// ordinary tools.
#include <string>

#include "platform/audio/AudioClip.h"

namespace rb {

// False (and one log line) when the file cannot be written.
bool write_wav(const std::string& path, const AudioClip& clip);

}  // namespace rb
