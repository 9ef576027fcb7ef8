/*
 * Loads a whole sound file into memory, picks a parser by its leading signature and works out the
 * length without decoding any samples. WAV files are walked chunk by chunk up to the sample data,
 * while Ogg files need the first packet for the rate and the last page for the sample count. Each
 * parser checks sizes before it reads a field and reports failure through `error`.
 */
#include "engine/audio/clip_info.hpp"

#include <cstdint>
#include <cstring>
#include <fstream>
#include <vector>

namespace ry {
namespace {

// The top byte is widened before its shift, as a promoted int could overflow into the sign bit.
// Bytes are combined one by one, so neither alignment nor the machine's byte order matters.
uint32_t U32(const uint8_t* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (uint32_t(p[3]) << 24); }
uint16_t U16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
uint64_t U64(const uint8_t* p) { return U32(p) | (uint64_t(U32(p + 4)) << 32); }

bool ReadWav(const std::vector<uint8_t>& b, ClipInfo& out, std::string& error) {
    uint16_t blockAlign = 0;
    uint32_t factSamples = 0;
    bool haveFmt = false, haveFact = false;
    // Chunks start after the 12 bytes of "RIFF", size and "WAVE".
    size_t pos = 12;
    while (pos + 8 <= b.size()) {
        const uint8_t* h = b.data() + pos;
        uint64_t size = U32(h + 4);
        size_t body = pos + 8;
        if (std::memcmp(h, "fmt ", 4) == 0) {
            if (size < 16 || body + 16 > b.size()) {
                error = "truncated WAV format block";
                return false;
            }
            out.channels = U16(b.data() + body + 2);
            out.sampleRate = static_cast<int>(U32(b.data() + body + 4));
            blockAlign = U16(b.data() + body + 12);
            haveFmt = true;
        } else if (std::memcmp(h, "fact", 4) == 0 && size >= 4 && body + 4 <= b.size()) {
            factSamples = U32(b.data() + body);
            haveFact = true;
        } else if (std::memcmp(h, "data", 4) == 0) {
            if (!haveFmt || out.sampleRate <= 0 || blockAlign == 0) {
                error = "WAV data comes before a usable format block";
                return false;
            }
            // A streaming writer may leave the size unset: trust the file's real end.
            uint64_t available = b.size() - body;
            if (size > available) size = available;
            // Without a fact count, 176400 bytes at 4 bytes per frame make 44100 frames, which is
            // 1 s at 44100 Hz. The function returns at the data chunk, so a fact chunk counts only
            // when it comes earlier.
            double frames = haveFact ? factSamples : static_cast<double>(size / blockAlign);
            out.lengthSeconds = frames / out.sampleRate;
            return true;
        }
        pos = body + size + (size & 1);  // chunks are padded to even sizes
    }
    error = haveFmt ? "WAV file has no sample data" : "truncated WAV header";
    return false;
}

// Granule position of the last page: the stream's sample count.
bool LastGranule(const std::vector<uint8_t>& b, uint64_t& granule) {
    // Searches backwards from the last place a 27-byte page header could fit. The end test sits
    // inside the loop because an unsigned index would wrap below zero.
    for (size_t i = b.size() >= 27 ? b.size() - 27 : 0;; --i) {
        if (std::memcmp(b.data() + i, "OggS", 4) == 0) {
            granule = U64(b.data() + i + 6);
            return true;
        }
        if (i == 0) return false;
    }
}

bool ReadOgg(const std::vector<uint8_t>& b, ClipInfo& out, std::string& error) {
    if (b.size() < 28) {
        error = "truncated Ogg page";
        return false;
    }
    size_t segments = b[26];
    // The first packet follows the fixed 27-byte header and a table with one byte per segment.
    size_t packet = 27 + segments;
    if (packet + 19 > b.size()) {
        error = "truncated Ogg page";
        return false;
    }
    const uint8_t* p = b.data() + packet;
    uint64_t preSkip = 0;
    int granuleRate = 0;
    if (p[0] == 1 && std::memcmp(p + 1, "vorbis", 6) == 0) {
        out.channels = p[11];
        out.sampleRate = static_cast<int>(U32(p + 12));
        granuleRate = out.sampleRate;
    } else if (std::memcmp(p, "OpusHead", 8) == 0) {
        out.channels = p[9];
        preSkip = U16(p + 10);
        out.sampleRate = static_cast<int>(U32(p + 12));
        granuleRate = 48000;  // Opus granules always count 48 kHz samples
    } else {
        error = "Ogg stream is neither Vorbis nor Opus";
        return false;
    }
    uint64_t granule = 0;
    if (granuleRate <= 0 || !LastGranule(b, granule)) {
        error = "Ogg stream has no sample rate or no pages";
        return false;
    }
    // An Opus granule of 480312 with a pre-skip of 312 gives 480000 / 48000 = 10 s. The comparison
    // keeps the unsigned subtraction from wrapping.
    out.lengthSeconds = granule > preSkip ? static_cast<double>(granule - preSkip) / granuleRate : 0.0;
    return true;
}

}  // namespace

bool ReadClipInfo(const std::string& file, ClipInfo& out, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "cannot open file";
        return false;
    }
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A file that cannot be opened leaves `out` untouched; a later failure may leave it partly
    // filled.
    out = {};
    if (bytes.size() >= 12 && std::memcmp(bytes.data(), "RIFF", 4) == 0 &&
        std::memcmp(bytes.data() + 8, "WAVE", 4) == 0)
        return ReadWav(bytes, out, error);
    if (bytes.size() >= 4 && std::memcmp(bytes.data(), "OggS", 4) == 0) return ReadOgg(bytes, out, error);
    error = "not a WAV or Ogg file";
    return false;
}

}  // namespace ry
