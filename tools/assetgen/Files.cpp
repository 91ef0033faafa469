/*
 * Hashes byte sequences and reads, compares and writes whole files, raising std::runtime_error
 * with the path when a stream fails. Text and integers both reach the hash through one byte loop,
 * so the order of the add calls shapes the result. A write compares with the disk first and
 * replaces the target by a rename only when the bytes differ.
 */
#include "Files.hpp"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace assetgen {

namespace fs = std::filesystem;

Hasher& Hasher::add(std::span<const uint8_t> bytes) {
  for (uint8_t b : bytes) {
    h_ ^= b;
    h_ *= 0x100000001b3ull;
  }
  return *this;
}

Hasher& Hasher::add(std::string_view text) {
  // The length goes in first, so "ab" then "c" hashes differently from "a" then "bc". The cast
  // picks the integer overload.
  add(static_cast<uint64_t>(text.size()));
  return add(std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

Hasher& Hasher::add(uint64_t value) {
  uint8_t b[8];
  // Shifting takes the low byte first on every host, so the hash does not depend on byte order.
  for (int i = 0; i < 8; ++i) b[i] = static_cast<uint8_t>(value >> (8 * i));
  return add(std::span<const uint8_t>(b, 8));
}

std::string Hasher::hex() const {
  char buf[17];
  std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(h_));
  return buf;
}

Bytes Files::read(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + file.string());
  Bytes out((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) throw std::runtime_error("cannot read " + file.string());
  return out;
}

std::string Files::readText(const fs::path& file) {
  Bytes b = read(file);
  return std::string(b.begin(), b.end());
}

bool Files::sameBytes(const fs::path& file, std::span<const uint8_t> bytes) {
  std::error_code ec;
  if (!fs::is_regular_file(file, ec)) return false;
  // A different size settles the answer without reading the file.
  if (fs::file_size(file, ec) != bytes.size() || ec) return false;
  Bytes old = read(file);
  return std::equal(old.begin(), old.end(), bytes.begin(), bytes.end());
}

bool Files::writeIfChanged(const fs::path& file, std::span<const uint8_t> bytes) {
  if (sameBytes(file, bytes)) return false;
  if (file.has_parent_path()) fs::create_directories(file.parent_path());
  fs::path tmp = file;
  tmp += ".tmp";
  {
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    if (!out) throw std::runtime_error("cannot write " + tmp.string());
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    out.flush();
    if (!out) throw std::runtime_error("cannot write " + tmp.string());
  }
  // The stream's scope has ended, so the temporary file is closed before it takes the target's
  // name.
  fs::rename(tmp, file);
  return true;
}

bool Files::writeIfChanged(const fs::path& file, std::string_view text) {
  return writeIfChanged(file, std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

}  // namespace assetgen
