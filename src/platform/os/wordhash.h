#pragma once
// A hash of a short name (control, element) read eight bytes at a time.

#include <cstdint>
#include <cstring>
#include <string_view>

namespace bp::os {

// The last word of a name longer than eight bytes is its last eight bytes
// (overlapping the word before); a shorter name is read as its first and
// last four bytes, or its first, middle and last byte. `fold` is ORed into
// every word first: 0x2020202020202020 makes "A" and "a" hash alike (so do
// a few other pairs, such as "_" and DEL, which the caller's compare then
// tells apart).
inline std::uint64_t WordHash(std::string_view s, std::uint64_t fold = 0) {
  constexpr std::uint64_t kMul = 0x9E3779B97F4A7C15ull;
  const std::size_t n = s.size();
  std::uint64_t h = n * kMul;
  auto mix = [&h, fold](std::uint64_t word) {
    h = (h ^ (word | fold)) * kMul;
    h ^= h >> 29;
  };
  if (n >= 8) {
    std::uint64_t word;
    for (std::size_t i = 0; i + 8 < n; i += 8) {
      std::memcpy(&word, s.data() + i, 8);
      mix(word);
    }
    std::memcpy(&word, s.data() + n - 8, 8);
    mix(word);
  } else if (n >= 4) {
    std::uint32_t head, tail;
    std::memcpy(&head, s.data(), 4);
    std::memcpy(&tail, s.data() + n - 4, 4);
    mix(head | static_cast<std::uint64_t>(tail) << 32);
  } else if (n > 0) {
    const auto u = [&s](std::size_t i) { return static_cast<std::uint64_t>(static_cast<unsigned char>(s[i])); };
    mix(u(0) | u(n / 2) << 8 | u(n - 1) << 16);
  }
  return h ^ (h >> 32);
}

}  // namespace bp::os
