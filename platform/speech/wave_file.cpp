/*
 * Turns a wave file's bytes into mono 16-bit samples at the wanted rate. WaveDecode finds the
 * format chunk, refuses what it cannot convert, then picks frames from the data chunk by position,
 * without interpolating.
 */
#include "platform/speech/wave_file.h"

#include <algorithm>

namespace folivo::platform {
namespace {

constexpr size_t kFileHeaderSize = 12;
constexpr size_t kChunkHeaderSize = 8;
constexpr size_t kFormatSize = 16;
constexpr uint32_t kPcm = 1;
constexpr uint32_t kLowestRate = 4000;

// Reads from the highest byte down: 0x44 0xAC gives 0xAC44, or 44100. The caller makes sure that
// the bytes exist.
uint32_t LittleEndian(std::string_view bytes, size_t offset, size_t width) {
    uint32_t value = 0;
    while (width-- > 0) value = value << 8 | static_cast<uint8_t>(bytes[offset + width]);
    return value;
}

/// As much of the named chunk as the file holds.
std::string_view FindChunk(std::string_view file, std::string_view name) {
    for (size_t at = kFileHeaderSize; at + kChunkHeaderSize <= file.size();) {
        const size_t size = LittleEndian(file, at + 4, 4);
        if (file.substr(at, 4) == name) return file.substr(at + kChunkHeaderSize, size);
        // Chunks are padded to an even size: one of 5 bytes moves `at` by 8 + 5 + 1 = 14.
        at += kChunkHeaderSize + size + size % 2;
    }
    return {};
}

}  // namespace

std::vector<int16_t> WaveDecode(std::string_view file, int sampleRate) {
    const std::string_view format = FindChunk(file, "fmt ");
    if (!file.starts_with("RIFF") || format.size() < kFormatSize || LittleEndian(format, 0, 2) != kPcm) return {};
    const size_t channels = LittleEndian(format, 2, 2);
    const size_t fileRate = LittleEndian(format, 4, 4);
    const size_t bits = LittleEndian(format, 14, 2);
    // Zero channels or a zero rate would divide by zero below.
    if (channels == 0 || fileRate < kLowestRate || (bits != 8 && bits != 16)) return {};

    const std::string_view data = FindChunk(file, "data");
    const size_t frameSize = channels * bits / 8;
    // Whole frames only: 400 bytes of 16-bit stereo are 100 frames, and going from 44100 to 22050
    // leaves 50 samples.
    std::vector<int16_t> samples(data.size() / frameSize * sampleRate / fileRate);
    for (size_t i = 0; i < samples.size(); ++i) {
        const uint32_t stored = LittleEndian(data, i * fileRate / sampleRate * frameSize, bits / 8);
        // Samples of 8 bits are unsigned, those of 16 signed.
        samples[i] = static_cast<int16_t>(bits == 8 ? (stored - 0x80) << 8 : stored);
    }
    return samples;
}

}  // namespace folivo::platform
