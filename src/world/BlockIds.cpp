#include "world/BlockIds.hpp"

#include <array>
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <unordered_map>

#include "blockdata/BlockData.hpp"
#include "blockdata/StringIndex.hpp"
#include "quorant/Dyn.hpp"

namespace varnel {

namespace block_ids_detail {

constexpr size_t PAGE_SIZE = 256;
constexpr size_t PAGE_COUNT = BlockIds::CAPACITY / PAGE_SIZE;

struct Table {
  // Names live in fixed pages that are never moved or freed, so readers need no lock.
  std::array<std::atomic<std::string*>, PAGE_COUNT> pages{};
  std::atomic<size_t> count{0};
  // The block table's ids: built once, read without a lock.
  StringIndex<1024> rowIndex;
  size_t airRow = 0;
  // Ids from outside the block table, under the lock.
  std::mutex lock;
  std::unordered_map<std::string, BlockIds::Index, quorant::TransparentStringHash, std::equal_to<>> others;

  Table() {
    append("air");
    std::span<const std::string_view> rows = BlockData::rowIds();
    for (size_t r = 0; r < rows.size(); ++r) {
      const std::string& stored = append(rows[r]);
      if (rows[r] == "air") airRow = r;
      rowIndex.insert(stored, static_cast<int32_t>(r));
    }
  }
  ~Table() {
    for (auto& page : pages) delete[] page.load();
  }

  // Only one thread appends at a time: the constructor, or a holder of the lock.
  const std::string& append(std::string_view id) {
    size_t at = count.load(std::memory_order_relaxed);
    std::string* page = pages[at / PAGE_SIZE].load(std::memory_order_relaxed);
    if (!page) {
      page = new std::string[PAGE_SIZE];
      pages[at / PAGE_SIZE].store(page, std::memory_order_release);
    }
    page[at % PAGE_SIZE] = std::string(id);
    count.store(at + 1, std::memory_order_release);
    return page[at % PAGE_SIZE];
  }

  BlockIds::Index ofRow(size_t row) const {
    return row == airRow ? BlockIds::AIR : static_cast<BlockIds::Index>(row + 1);
  }
  // The rows' ids were appended first, row r under number r + 1 (air's row answers AIR, and the
  // copy under airRow + 1 names the same row).
  std::optional<size_t> rowOf(BlockIds::Index index) const {
    if (index == BlockIds::AIR) return airRow;
    if (index <= BlockData::ROW_COUNT) return static_cast<size_t>(index) - 1;
    return std::nullopt;
  }
};

Table& idTable() {
  static Table t;
  return t;
}

}  // namespace block_ids_detail

const std::string& BlockIds::name(Index index) {
  auto& t = block_ids_detail::idTable();
  if (index >= t.count.load(std::memory_order_acquire)) index = AIR;
  const std::string* page = t.pages[index / block_ids_detail::PAGE_SIZE].load(std::memory_order_acquire);
  return page[index % block_ids_detail::PAGE_SIZE];
}

std::optional<BlockIds::Index> BlockIds::find(std::string_view id) {
  auto& t = block_ids_detail::idTable();
  int32_t row = t.rowIndex.find(id);
  if (row >= 0) return t.ofRow(static_cast<size_t>(row));
  if (id == "air") return AIR;
  std::lock_guard<std::mutex> g(t.lock);
  auto it = t.others.find(id);
  if (it == t.others.end()) return std::nullopt;
  return it->second;
}

std::optional<BlockIds::Index> BlockIds::intern(std::string_view id) {
  if (std::optional<Index> known = find(id)) return known;
  auto& t = block_ids_detail::idTable();
  std::lock_guard<std::mutex> g(t.lock);
  auto it = t.others.find(id);
  if (it != t.others.end()) return it->second;
  size_t at = t.count.load(std::memory_order_relaxed);
  if (at >= CAPACITY) return std::nullopt;
  t.append(id);
  Index index = static_cast<Index>(at);
  t.others.emplace(std::string(id), index);
  return index;
}

BlockIds::Index BlockIds::ofRow(size_t row) { return block_ids_detail::idTable().ofRow(row); }

std::optional<size_t> BlockIds::rowOf(Index index) { return block_ids_detail::idTable().rowOf(index); }

bool BlockIds::propIsTrue(Index index, BlockProp prop) {
  std::optional<size_t> row = block_ids_detail::idTable().rowOf(index);
  return row && BlockData::isTrueAtRow(*row, prop);
}

uint64_t BlockIds::trueProps(Index index) {
  std::optional<size_t> row = block_ids_detail::idTable().rowOf(index);
  return row ? BlockData::trueProps(*row) : 0;
}

size_t BlockIds::size() { return block_ids_detail::idTable().count.load(std::memory_order_acquire); }

}  // namespace varnel
