#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace folivo::platform {

/// The first channel of a wave file's bytes (PCM of 8 or 16 bits) at `sampleRate`; empty for anything else.
std::vector<int16_t> WaveDecode(std::string_view file, int sampleRate);

}  // namespace folivo::platform
