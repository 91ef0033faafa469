// File and hashing helpers of the asset generator.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace assetgen {

using Bytes = std::vector<uint8_t>;

// 64-bit FNV-1a, for telling whether inputs or outputs changed (not for security).
class Hasher {
 public:
  Hasher& add(std::span<const uint8_t> bytes);
  Hasher& add(std::string_view text);
  Hasher& add(uint64_t value);
  uint64_t value() const { return h_; }
  std::string hex() const;

 private:
  uint64_t h_ = 0xcbf29ce484222325ull;
};

class Files {
 public:
  // The whole file; raises std::runtime_error naming the file when it cannot be read.
  static Bytes read(const std::filesystem::path& file);
  static std::string readText(const std::filesystem::path& file);
  // True when the file exists with exactly these bytes.
  static bool sameBytes(const std::filesystem::path& file, std::span<const uint8_t> bytes);
  // Writes through a temporary file in the same folder and a rename, creating folders as needed.
  // Leaves the file alone (and returns false) when it already holds these bytes.
  static bool writeIfChanged(const std::filesystem::path& file, std::span<const uint8_t> bytes);
  static bool writeIfChanged(const std::filesystem::path& file, std::string_view text);
};

}  // namespace assetgen
