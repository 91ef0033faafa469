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

  // FNV-1a: short keys, no setup, and it runs in constant evaluation.
  static constexpr uint32_t hash(std::string_view key) {
    uint32_t h = 2166136261u;
    for (char c : key) {
      h ^= static_cast<uint8_t>(c);
      h *= 16777619u;
    }
    return h;
  }

  // Adds key -> value; false when the key is already present (the first value stays). The index
  // keeps at least a quarter of its slots free so that lookups of missing keys stay short.
  constexpr bool insert(std::string_view key, int32_t value) {
    if (value < 0) throw std::invalid_argument("StringIndex values must not be negative");
    if ((count_ + 1) * 4 > CAPACITY * 3) throw std::length_error("StringIndex is full");
    for (size_t at = hash(key) & MASK;; at = (at + 1) & MASK) {
      Slot& s = slots_[at];
      if (s.value == NOT_FOUND) {
        s.key = key;
        s.value = value;
        ++count_;
        return true;
      }
      if (s.key == key) return false;
    }
  }

  constexpr int32_t find(std::string_view key) const {
    for (size_t at = hash(key) & MASK;; at = (at + 1) & MASK) {
      const Slot& s = slots_[at];
      if (s.value == NOT_FOUND) return NOT_FOUND;
      if (s.key.size() == key.size() && s.key == key) return s.value;
    }
  }

  constexpr size_t size() const { return count_; }

 private:
  static constexpr size_t MASK = CAPACITY - 1;
  struct Slot {
    std::string_view key;
    int32_t value = NOT_FOUND;
  };
  std::array<Slot, CAPACITY> slots_{};
  size_t count_ = 0;
};

}  // namespace varnel
