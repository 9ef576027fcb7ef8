/*
 * Builds the whole WAV image in memory, a 44-byte header and then the samples, before touching the
 * disk. The helpers append little-endian fields to one byte vector, so the order of the calls is
 * the file layout.
 */
#include "tools/synth/wav_file.hpp"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>

namespace synth {
namespace {
void PutU16(std::vector<uint8_t>& b, uint16_t v) {
    b.push_back(static_cast<uint8_t>(v & 0xff));
    b.push_back(static_cast<uint8_t>(v >> 8));
}
void PutU32(std::vector<uint8_t>& b, uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>((v >> (8 * i)) & 0xff));
}
// Copies exactly four characters without the terminator, hence the trailing space in "fmt ".
void PutTag(std::vector<uint8_t>& b, const char* tag) { b.insert(b.end(), tag, tag + 4); }
}  // namespace

std::string WriteWav16Mono(const std::string& path, const std::vector<float>& samples, int sampleRate) {
    const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
    std::vector<uint8_t> b;
    b.reserve(44 + dataBytes);
    PutTag(b, "RIFF");
    // The RIFF size leaves out its own tag and size field: 44 - 8 = 36.
    PutU32(b, 36 + dataBytes);
    PutTag(b, "WAVE");
    PutTag(b, "fmt ");
    PutU32(b, 16);
    PutU16(b, 1);  // PCM
    PutU16(b, 1);  // mono
    PutU32(b, static_cast<uint32_t>(sampleRate));
    PutU32(b, static_cast<uint32_t>(sampleRate * 2));
    PutU16(b, 2);   // block align
    PutU16(b, 16);  // bits per sample
    PutTag(b, "data");
    PutU32(b, dataBytes);
    for (float s : samples) {
        // Clamping first keeps the result within -32767..32767, so the int16_t cast cannot wrap;
        // 0.5 gives 16384.
        long v = std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f);
        PutU16(b, static_cast<uint16_t>(static_cast<int16_t>(v)));
    }

    std::string tmp = path + ".tmp";
    FILE* f = std::fopen(tmp.c_str(), "wbe");  // "e": close-on-exec, as every file of ours
    if (!f) return "cannot write " + tmp + ": " + std::strerror(errno);
    bool ok = std::fwrite(b.data(), 1, b.size(), f) == b.size();
    // fclose comes first in the expression so it runs even after a short write; its flush can fail
    // too.
    ok = (std::fclose(f) == 0) && ok;
    if (!ok) {
        std::remove(tmp.c_str());
        return "cannot write " + tmp + ": disk full or I/O error";
    }
    std::error_code ec;
    std::filesystem::rename(tmp, path, ec);
    if (ec) {
        std::remove(tmp.c_str());
        return "cannot rename " + tmp + " to " + path + ": " + ec.message();
    }
    return "";
}

}  // namespace synth
