// A fixed-capacity open-addressing index from short strings to small numbers.
//
// Built once (at compile time or when a table is made) and then only read; the keys are views,
// so their text must outlive the index. Used where a std::unordered_map lookup would cost more
// than the work it guards, such as the per-cell block property reads.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string_view>

namespace varnel {

template <size_t CAPACITY>
class StringIndex {
  static_assert(CAPACITY >= 2 && (CAPACITY & (CAPACITY - 1)) == 0, "capacity must be a power of two");

 public:
  static constexpr int32_t NOT_FOUND = -1;

  // Mixes the length with the first and last bytes of the key (up to eight of each): the keys are
  // short, so this sees nearly all of them without a byte-by-byte loop. Runs in constant
  // evaluation too.
  static constexpr uint32_t hash(std::string_view key) {
    const size_t n = key.size();
    uint64_t a = 0;
    uint64_t b = 0;
    if (n >= 8) {
      a = read(key, 0, 8);
      b = read(key, n - 8, 8);
    } else if (n >= 4) {
      a = read(key, 0, 4);
      b = read(key, n - 4, 4);
    } else if (n > 0) {
      a = read(key, 0, 1) | read(key, n / 2, 1) << 8 | read(key, n - 1, 1) << 16;
    }
    uint64_t h = (a ^ (b * 0x9E3779B97F4A7C15ull) ^ n) * 0xFF51AFD7ED558CCDull;
    return static_cast<uint32_t>(h >> 32);
  }

  // Adds key -> value; false when the key is already present (the first value stays). The index
  // keeps at least a quarter of its slots free so that lookups of missing keys stay short.
  constexpr bool insert(std::string_view key, int32_t value) {
    if (value < 0) throw std::invalid_argument("StringIndex values must not be negative");
    if ((count_ + 1) * 4 > CAPACITY * 3) throw std::length_error("StringIndex is full");
    const uint32_t h = hash(key);
    for (size_t at = h & MASK;; at = (at + 1) & MASK) {
      Slot& s = slots_[at];
      if (s.value == NOT_FOUND) {
        s.key = key;
        s.hash = h;
        s.value = value;
        ++count_;
        return true;
      }
      if (s.key == key) return false;
    }
  }

  constexpr int32_t find(std::string_view key) const {
    const uint32_t h = hash(key);
    for (size_t at = h & MASK;; at = (at + 1) & MASK) {
      const Slot& s = slots_[at];
      if (s.value == NOT_FOUND) return NOT_FOUND;
      if (s.hash == h && s.key == key) return s.value;
    }
  }

  constexpr size_t size() const { return count_; }

 private:
  static constexpr size_t MASK = CAPACITY - 1;
  // Little-endian value of key[at, at + count); compilers turn the loop into one load.
  static constexpr uint64_t read(std::string_view key, size_t at, size_t count) {
    uint64_t v = 0;
    for (size_t i = 0; i < count; ++i) v |= static_cast<uint64_t>(static_cast<uint8_t>(key[at + i])) << (8 * i);
    return v;
  }

  struct Slot {
    std::string_view key;
    uint32_t hash = 0;
    int32_t value = NOT_FOUND;
  };
  std::array<Slot, CAPACITY> slots_{};
  size_t count_ = 0;
};

}  // namespace varnel
