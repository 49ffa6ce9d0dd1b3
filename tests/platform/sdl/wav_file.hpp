// A small sound file for the tests: a mono 16-bit PCM WAV of a square wave.
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>

namespace testwav {

inline void put16(std::ofstream& f, std::uint16_t v) { f.put(char(v & 0xff)).put(char(v >> 8)); }
inline void put32(std::ofstream& f, std::uint32_t v) {
    put16(f, std::uint16_t(v & 0xffff));
    put16(f, std::uint16_t(v >> 16));
}

inline void writeWav(const std::filesystem::path& p, int rate, double seconds) {
    const std::uint32_t samples = static_cast<std::uint32_t>(rate * seconds);
    std::ofstream f(p, std::ios::binary);
    f.write("RIFF", 4);
    put32(f, 36 + samples * 2);
    f.write("WAVEfmt ", 8);
    put32(f, 16);
    put16(f, 1);  // PCM
    put16(f, 1);  // mono
    put32(f, std::uint32_t(rate));
    put32(f, std::uint32_t(rate * 2));
    put16(f, 2);
    put16(f, 16);
    f.write("data", 4);
    put32(f, samples * 2);
    for (std::uint32_t i = 0; i < samples; ++i) put16(f, (i / 50) % 2 ? 0x2000 : 0xe000);
}

}  // namespace testwav
