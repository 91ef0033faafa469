// Places of the fields of a keyed record, found once and then read or written through for as
// long as the record keeps its shape: the views that read and write the same few fields of their
// record many times a frame (a mob's tick, a balloon, a cart) look each up by name only when the
// record has changed shape.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "quorant/Dyn.hpp"
#include "world/RecordFields.hpp"

namespace varnel {

// Places of some fields of one keyed value, found once and read or written through for as long
// as the value keeps its shape (no field added or removed since). A field missing at the look-up
// has no place (null): its plain read or write runs instead, and a write that adds it ends the
// places unless `added` can keep them. `complete` says every field was found.
template <size_t N>
struct FieldPlaces {
  quorant::Dyn owner;  // held, so that no other map can take the address the places point into
  const quorant::OrderedMap<std::string>* map = nullptr;
  uint32_t shape = 0;
  const void* storage = nullptr;  // where the map kept its entries at the look-up
  bool found = false;
  bool complete = false;
  std::array<quorant::Dyn*, N> at{};

  // Whether the places are the value's own: found in it, and its shape unchanged since.
  [[gnu::always_inline]] bool current(const quorant::Dyn& value) const {
    // The value is the held one when it is a keyed value over the same map (the held one is).
    return found && value.isKeyed() && &value.fields() == map && map->shape() == shape;
  }
  // The same, with every field found.
  bool valid(const quorant::Dyn& value) const { return complete && current(value); }
  // Whether field i is surely missing from `value`: it was when the places were found, and the
  // value has not changed shape since (no field was added). Its read is null without a look-up.
  bool missing(const quorant::Dyn& value, size_t i) const { return !at[i] && current(value); }
  // Finds the fields (keys and their textKeyHash) in the value; false when it is no keyed value
  // or lacks one of them (the places of the others are kept).
  bool find(const quorant::Dyn& value, const std::array<std::string_view, N>& keys,
            const std::array<uint32_t, N>& hashes) {
    found = false;
    complete = false;
    if (!value.isKeyed()) {
      owner = quorant::Dyn();
      return false;
    }
    owner = value;
    auto& fields = value.fields();
    map = &fields;
    shape = fields.shape();
    storage = fields.rawEntries().data();
    bool all = true;
    for (size_t i = 0; i < N; ++i)
      if (!(at[i] = fields.findHashed(keys[i], hashes[i]))) all = false;
    found = true;
    complete = all;
    return all;
  }
  // The places of the fields in `value` (found anew when it changed shape), a missing field's
  // null; null when it is no keyed value. Valid until a field is added or removed.
  quorant::Dyn* const* places(const quorant::Dyn& value, const std::array<std::string_view, N>& keys,
                              const std::array<uint32_t, N>& hashes) {
    if (current(value)) return at.data();
    return findPlaces(value, keys, hashes);
  }
  // After the plain write that added the missing field i to `value`: when that write was the
  // map's only change and its entries stayed where they were, the other places still hold and
  // only the new one is looked up. A mob's first ticks add many fields one by one, and finding
  // them all again after each was the dearest part of those ticks.
  void added(const quorant::Dyn& value, size_t i, const std::array<std::string_view, N>& keys,
             const std::array<uint32_t, N>& hashes) {
    if (!found || at[i] || value.heap() != owner.heap() || map->shape() != shape + 1 ||
        map->rawEntries().data() != storage)
      return;
    shape = map->shape();
    at[i] = value.fields().findHashed(keys[i], hashes[i]);
    complete = true;
    for (quorant::Dyn* p : at)
      if (!p) complete = false;
  }
  // The place of field i in `value`, found anew when the value changed shape; null when the
  // field is missing.
  [[gnu::always_inline]] quorant::Dyn* place(const quorant::Dyn& value, size_t i,
                                             const std::array<std::string_view, N>& keys,
                                             const std::array<uint32_t, N>& hashes) {
    if (current(value)) return at[i];
    quorant::Dyn* const* anew = findPlaces(value, keys, hashes);
    return anew ? anew[i] : nullptr;
  }

 private:
  // The look-up after a change of shape, kept out of the readers' way: they run many times a
  // frame and it seldom.
  [[gnu::noinline]] quorant::Dyn* const* findPlaces(const quorant::Dyn& value,
                                                    const std::array<std::string_view, N>& keys,
                                                    const std::array<uint32_t, N>& hashes) {
    find(value, keys, hashes);
    return found ? at.data() : nullptr;
  }
};

// The value of `key` in the map `all` through a kept place of it, found anew when the map changed
// shape: what all.get(key, hash) reads. The place is the key's: one kept for another key must be
// emptied first.
inline quorant::Dyn keptValue(const quorant::Dyn& all, FieldPlaces<1>& place, std::string_view key, uint32_t hash) {
  if (place.valid(all) || place.find(all, {key}, {hash})) return *place.at[0];
  return all.get(key, hash);
}

// A field of a keyed value through its kept place (null when missing), what value.get reads.
template <size_t N>
quorant::Dyn keptField(const quorant::Dyn& value, FieldPlaces<N>& places, size_t i,
                       const std::array<std::string_view, N>& keys, const std::array<uint32_t, N>& hashes) {
  if (const quorant::Dyn* p = places.place(value, i, keys, hashes)) return *p;
  if (places.missing(value, i)) return quorant::Dyn();
  return value.get(keys[i], hashes[i]);
}

// The hashes of a table of field names, worked out when the program is built.
template <size_t N>
constexpr std::array<uint32_t, N> hashesOf(const std::array<std::string_view, N>& keys) {
  std::array<uint32_t, N> out{};
  for (size_t i = 0; i < N; ++i) out[i] = quorant::textKeyHash(keys[i]);
  return out;
}

// A record-backed view's fields through their places, with the reading and writing rules of
// KeyedRecord: a missing field reads as null and a write adds it; a record that is no keyed map
// raises "Invalid Cast" on every access. The field names and their hashes are the view's tables,
// which must outlive it (constants of the program).
template <size_t N>
class RecordPlaces {
 public:
  constexpr RecordPlaces(const std::array<std::string_view, N>& keys, const std::array<uint32_t, N>& hashes)
      : keys_(&keys), hashes_(&hashes) {}

  [[gnu::always_inline]] quorant::Dyn get(const quorant::Dyn& record, size_t i) {
    if (quorant::Dyn* p = places_.place(record, i, *keys_, *hashes_)) return *p;
    if (places_.missing(record, i)) return quorant::Dyn();
    return KeyedRecord(record).getData((*keys_)[i], (*hashes_)[i]);
  }
  // RecordFields::number and integer of the field, read where it lies.
  [[gnu::always_inline]] double number(const quorant::Dyn& record, size_t i) {
    if (const quorant::Dyn* p = places_.place(record, i, *keys_, *hashes_)) return RecordFields::number(*p);
    return RecordFields::number(get(record, i));
  }
  [[gnu::always_inline]] int32_t integer(const quorant::Dyn& record, size_t i) {
    if (const quorant::Dyn* p = places_.place(record, i, *keys_, *hashes_)) return RecordFields::integer(*p);
    return RecordFields::integer(get(record, i));
  }
  [[gnu::always_inline]] void set(const quorant::Dyn& record, size_t i, quorant::Dyn value) {
    if (quorant::Dyn* p = places_.place(record, i, *keys_, *hashes_)) {
      *p = std::move(value);
      return;
    }
    KeyedRecord(record).setData((*keys_)[i], (*hashes_)[i], std::move(value));
    places_.added(record, i, *keys_, *hashes_);
  }
  [[gnu::always_inline]] double setNumber(const quorant::Dyn& record, size_t i, double v) {
    set(record, i, quorant::Dyn(v));
    return v;
  }

 private:
  const std::array<std::string_view, N>* keys_;
  const std::array<uint32_t, N>* hashes_;
  FieldPlaces<N> places_;
};

}  // namespace varnel
