// The dynamic value that carries every record, table and saved state of the game.
//
// Null, bool, int (32-bit), float (double) and date live inline; everything else is a shared,
// reference-counted heap object, so copying a Dyn copies the reference. Records and maps keep
// insertion order. A missing field reads as null. Int and float stay distinct kinds.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace quorant {

enum class DynKind : uint8_t {
  NUL,
  BOOL,
  INT,
  FLOAT,
  STRING,
  ARRAY,
  RECORD,
  MAP,         // string-keyed map
  INT_MAP,     // int-keyed map
  OBJECT_MAP,  // map keyed by object identity
  LIST,
  DATE,
  BYTES,
  ENUM,
  INSTANCE,
  CLASS,  // a class or an enumeration type itself
  FUNCTION,
};

const char* kindName(DynKind kind);

// Base of every heap value. The count is atomic because snapshots travel to the save thread.
class HeapObject {
 public:
  HeapObject() = default;
  HeapObject(const HeapObject&) = delete;
  HeapObject& operator=(const HeapObject&) = delete;
  virtual ~HeapObject() = default;

  void retain() const { refs_.fetch_add(1, std::memory_order_relaxed); }
  void release() const {
    if (refs_.fetch_sub(1, std::memory_order_acq_rel) == 1) delete this;
  }
  int32_t refCount() const { return refs_.load(std::memory_order_relaxed); }

 private:
  mutable std::atomic<int32_t> refs_{0};
};

// Intrusive shared pointer for heap values and for the game's objects that live inside Dyns.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* p) : p_(p) {
    if (p_) p_->retain();
  }
  Ref(const Ref& o) : p_(o.p_) {
    if (p_) p_->retain();
  }
  Ref(Ref&& o) noexcept : p_(o.p_) { o.p_ = nullptr; }
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& o) : p_(o.get()) {
    if (p_) p_->retain();
  }
  ~Ref() {
    if (p_) p_->release();
  }
  Ref& operator=(Ref o) noexcept {
    std::swap(p_, o.p_);
    return *this;
  }
  T* get() const { return p_; }
  T* operator->() const { return p_; }
  T& operator*() const { return *p_; }
  explicit operator bool() const { return p_ != nullptr; }
  bool operator==(const Ref& o) const { return p_ == o.p_; }
  bool operator==(std::nullptr_t) const { return p_ == nullptr; }

 private:
  T* p_ = nullptr;
};

template <class T, class... A>
Ref<T> makeRef(A&&... a) {
  return Ref<T>(new T(std::forward<A>(a)...));
}

class Dyn;
class DynString;
class DynArray;
template <class K>
class OrderedMap;
using DynRecord = OrderedMap<std::string>;
using DynMap = OrderedMap<std::string>;
using DynIntMap = OrderedMap<int32_t>;
class DynObjectMap;
class DynBytes;
class DynEnum;
class Object;
class DynFunction;
struct ClassInfo;

class Dyn {
 public:
  Dyn() : kind_(DynKind::NUL) { u_.p = nullptr; }
  Dyn(std::nullptr_t) : Dyn() {}
  Dyn(bool b) : kind_(DynKind::BOOL) {
    u_.p = nullptr;
    u_.b = b;
  }
  Dyn(int32_t i) : kind_(DynKind::INT) {
    u_.p = nullptr;
    u_.i = i;
  }
  Dyn(double d) : kind_(DynKind::FLOAT) { u_.d = d; }
  Dyn(const char* s);
  Dyn(std::string_view s);
  Dyn(const std::string& s) : Dyn(std::string_view(s)) {}
  Dyn(std::string&& s);
  // Pointer types other than char* must not silently become bool.
  template <class T>
  Dyn(T*) = delete;
  // Integer types wider than 32 bits must be converted by the caller on purpose.
  Dyn(int64_t) = delete;
  Dyn(uint64_t) = delete;
  Dyn(uint32_t) = delete;
  Dyn(long long) = delete;
  Dyn(unsigned long long) = delete;

  Dyn(DynKind heapKind, HeapObject* obj);  // takes a new reference to obj

  Dyn(const Dyn& o) : kind_(o.kind_), u_(o.u_) {
    if (isHeap()) u_.p->retain();
  }
  Dyn(Dyn&& o) noexcept : kind_(o.kind_), u_(o.u_) {
    o.kind_ = DynKind::NUL;
    o.u_.p = nullptr;
  }
  Dyn& operator=(const Dyn& o) {
    if (o.isHeap()) o.u_.p->retain();
    dropRef();
    kind_ = o.kind_;
    u_ = o.u_;
    return *this;
  }
  Dyn& operator=(Dyn&& o) noexcept {
    if (this != &o) {
      dropRef();
      kind_ = o.kind_;
      u_ = o.u_;
      o.kind_ = DynKind::NUL;
      o.u_.p = nullptr;
    }
    return *this;
  }
  ~Dyn() { dropRef(); }

  // --- construction of containers and special values ---
  static Dyn array();
  static Dyn array(std::initializer_list<Dyn> items);
  static Dyn array(std::vector<Dyn> items);
  static Dyn record();
  static Dyn record(std::initializer_list<std::pair<std::string_view, Dyn>> fields);
  static Dyn map();
  static Dyn map(std::initializer_list<std::pair<std::string_view, Dyn>> entries);
  static Dyn intMap();
  static Dyn objectMap();
  static Dyn list();
  static Dyn date(double millisSinceEpoch);
  static Dyn bytes(std::vector<uint8_t> data);
  static Dyn enumValue(const ClassInfo* type, int index, std::vector<Dyn> params = {});
  static Dyn instance(Ref<Object> obj);
  static Dyn classRef(const ClassInfo* cls);
  static Dyn function(std::function<Dyn(std::span<const Dyn>)> fn);

  // --- kinds ---
  DynKind kind() const { return kind_; }
  bool isNull() const { return kind_ == DynKind::NUL; }
  bool isBool() const { return kind_ == DynKind::BOOL; }
  bool isInt() const { return kind_ == DynKind::INT; }
  bool isFloat() const { return kind_ == DynKind::FLOAT; }
  bool isNumber() const { return kind_ == DynKind::INT || kind_ == DynKind::FLOAT; }
  bool isString() const { return kind_ == DynKind::STRING; }
  bool isArray() const { return kind_ == DynKind::ARRAY; }
  bool isRecord() const { return kind_ == DynKind::RECORD; }
  bool isMap() const { return kind_ == DynKind::MAP; }
  bool isIntMap() const { return kind_ == DynKind::INT_MAP; }
  bool isObjectMap() const { return kind_ == DynKind::OBJECT_MAP; }
  bool isList() const { return kind_ == DynKind::LIST; }
  bool isDate() const { return kind_ == DynKind::DATE; }
  bool isBytes() const { return kind_ == DynKind::BYTES; }
  bool isEnum() const { return kind_ == DynKind::ENUM; }
  bool isInstance() const { return kind_ == DynKind::INSTANCE; }
  bool isClass() const { return kind_ == DynKind::CLASS; }
  bool isFunction() const { return kind_ == DynKind::FUNCTION; }
  // Records and string-keyed maps: both answer field reads by name.
  bool isKeyed() const { return kind_ == DynKind::RECORD || kind_ == DynKind::MAP; }
  bool isHeap() const { return kind_ >= DynKind::STRING && kind_ != DynKind::DATE; }

  // --- scalar reads. Wrong kinds read as the zero of the asked type: a missing field is null,
  // and null is false, 0, 0.0 and "". ---
  bool asBool() const { return kind_ == DynKind::BOOL && u_.b; }
  int32_t asInt() const;       // int; float truncated towards zero (NaN and out of range: 0)
  double asFloat() const {     // int or float or date as double; anything else 0
    if (kind_ == DynKind::INT) return u_.i;
    if (kind_ == DynKind::FLOAT || kind_ == DynKind::DATE) return u_.d;
    return 0.0;
  }
  const std::string& asString() const;  // the string, or "" for other kinds
  double dateMillis() const { return kind_ == DynKind::DATE ? u_.d : 0.0; }
  // The value as the system's text conversion gives it ("null", "true", "5", "2.5", ...).
  std::string toString() const;

  // --- truthiness as the game's conditionals use it: null and false are false ---
  bool truthy() const { return !(kind_ == DynKind::NUL || (kind_ == DynKind::BOOL && !u_.b)); }

  // --- container access (wrong kinds give null / 0 / no-op) ---
  Dyn get(std::string_view key) const;  // record field or string-map entry
  // The same, with the key's `textKeyHash` already worked out (a field name known when the
  // program is built), so that hot readers skip hashing it again.
  Dyn get(std::string_view key, uint32_t hash) const;
  Dyn get(int32_t index) const;         // array/list element, or int-map entry
  Dyn operator[](std::string_view key) const { return get(key); }
  Dyn operator[](const char* key) const { return get(std::string_view(key)); }
  Dyn operator[](int32_t index) const { return get(index); }
  bool has(std::string_view key) const;
  void set(std::string_view key, Dyn value) const;
  void set(std::string_view key, uint32_t hash, Dyn value) const;
  void set(int32_t index, Dyn value) const;  // array: grows with nulls; int map: sets key
  bool remove(std::string_view key) const;
  void push(Dyn value) const;  // array or list
  size_t size() const;         // elements, entries or string length; 0 otherwise
  std::vector<std::string> keys() const;  // record fields / map keys in order

  // Typed views of the heap objects; they must only be called on the matching kind.
  DynString& str() const;
  std::vector<Dyn>& items() const;  // array or list
  DynArray& arrayObject() const;
  OrderedMap<std::string>& fields() const;  // record or string-keyed map
  DynIntMap& intMap_() const;
  DynObjectMap& objectMap_() const;
  std::vector<uint8_t>& bytesData() const;
  DynEnum& enumObject() const;
  Object& object() const;
  Ref<Object> objectRef() const;
  const ClassInfo* classInfo() const;  // CLASS kind
  const DynFunction& functionObject() const;
  Dyn call(std::span<const Dyn> args) const;
  Dyn call(std::initializer_list<Dyn> args) const { return call(std::span<const Dyn>(args.begin(), args.size())); }

  // Identity: the same inline value, or the same heap object.
  bool same(const Dyn& o) const;
  HeapObject* heap() const { return isHeap() ? u_.p : nullptr; }

  // Structural equality (deep; int and float distinct; NaN equals NaN). For tests and tables.
  bool deepEquals(const Dyn& o) const;

 private:
  void dropRef() {
    if (isHeap()) u_.p->release();
  }
  // get(key, hash) of a value that is no keyed one: an instance's field, else null.
  Dyn getUnkeyed(std::string_view key) const;
  DynKind kind_;
  union {
    bool b;
    int32_t i;
    double d;
    HeapObject* p;
  } u_;
};

// --- heap types ---

class DynString : public HeapObject {
 public:
  explicit DynString(std::string s) : value(std::move(s)) {}
  const std::string value;
};

class DynArray : public HeapObject {
 public:
  DynArray() = default;
  explicit DynArray(std::vector<Dyn> v) : items(std::move(v)) {}
  std::vector<Dyn> items;
};

struct TransparentStringHash {
  using is_transparent = void;
  size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>{}(s); }
};

// The hash of a text key in an OrderedMap: FNV-1a over every byte, folded to 32 bits. It runs in
// constant evaluation, so a field name fixed in the code can carry its hash with it.
constexpr uint32_t textKeyHash(std::string_view key) {
  uint64_t h = 14695981039346656037ull;
  for (char c : key) h = (h ^ static_cast<uint8_t>(c)) * 1099511628211ull;
  return static_cast<uint32_t>(h ^ (h >> 32));
}

// Insertion-ordered map. Small maps search linearly; larger ones keep an open-addressing index of
// entry positions (the keys are stored once, in the entries). Removal leaves a hole that is
// compacted away once holes are many.
template <class K>
class OrderedMap : public HeapObject {
 public:
  struct Entry {
    K key;
    Dyn value;
    uint32_t hash;
    bool alive;
  };
  using LookupKey = std::conditional_t<std::is_same_v<K, std::string>, std::string_view, K>;

  const Dyn* find(LookupKey key) const {
    int32_t at = slot(key, hashOf(key));
    return at < 0 ? nullptr : &entries_[static_cast<size_t>(at)].value;
  }
  Dyn* find(LookupKey key) {
    int32_t at = slot(key, hashOf(key));
    return at < 0 ? nullptr : &entries_[static_cast<size_t>(at)].value;
  }
  Dyn get(LookupKey key) const {
    const Dyn* v = find(key);
    return v ? *v : Dyn();
  }
  // Lookups with the key's hash given (`hashOf` of the key; `textKeyHash` for text keys).
  const Dyn* findHashed(LookupKey key, uint32_t h) const {
    int32_t at = slot(key, h);
    return at < 0 ? nullptr : &entries_[static_cast<size_t>(at)].value;
  }
  Dyn* findHashed(LookupKey key, uint32_t h) {
    int32_t at = slot(key, h);
    return at < 0 ? nullptr : &entries_[static_cast<size_t>(at)].value;
  }
  // The same, first trying the entry at `hint`: where the key lay in the last map looked at.
  // Records of one kind, made alike, keep a field at the same place, and a scan over many of them
  // then compares one key each. `hint` is left at the key's entry when it has one.
  const Dyn* findHinted(LookupKey key, uint32_t h, size_t& hint) const {
    if (hint < entries_.size()) {
      const Entry& e = entries_[hint];
      if (e.alive && e.hash == h && sameKey(e.key, key)) return &e.value;
    }
    const int32_t at = slot(key, h);
    if (at < 0) return nullptr;
    hint = static_cast<size_t>(at);
    return &entries_[hint].value;
  }
  bool has(LookupKey key) const { return slot(key, hashOf(key)) >= 0; }
  // The place of the key's entry among rawEntries(), or -1 when it has none.
  int32_t indexOf(LookupKey key, uint32_t h) const { return slot(key, h); }
  void set(LookupKey key, Dyn value) { setHashed(key, hashOf(key), std::move(value)); }
  void setHashed(LookupKey key, uint32_t h, Dyn value) {
    int32_t at = slot(key, h);
    if (at >= 0) {
      entries_[static_cast<size_t>(at)].value = std::move(value);
      return;
    }
    ++shape_;
    entries_.push_back(Entry{K(key), std::move(value), h, true});
    ++live_;
    if (!table_.empty()) {
      if ((entries_.size() + tombs_) * 4 >= table_.size() * 3) rebuildIndex();
      else insertIndex(h, static_cast<uint32_t>(entries_.size() - 1));
    } else if (entries_.size() > kLinearLimit) {
      rebuildIndex();
    }
  }
  bool remove(LookupKey key) {
    uint32_t h = hashOf(key);
    int32_t at = slot(key, h);
    if (at < 0) return false;
    ++shape_;
    Entry& e = entries_[static_cast<size_t>(at)];
    if (!table_.empty()) {
      size_t mask = table_.size() - 1;
      for (size_t i = h & mask;; i = (i + 1) & mask) {
        if (table_[i] == static_cast<uint32_t>(at) + 1) {
          table_[i] = kTomb;
          ++tombs_;
          break;
        }
      }
    }
    e.alive = false;
    e.value = Dyn();
    --live_;
    size_t holes = entries_.size() - live_;
    if (table_.empty() || (holes > 16 && holes * 2 > entries_.size())) compact();
    return true;
  }
  void clear() {
    ++shape_;
    entries_.clear();
    table_.clear();
    live_ = 0;
    tombs_ = 0;
  }
  size_t size() const { return live_; }
  bool empty() const { return live_ == 0; }
  // Counts the changes that add, end or move entries (a key added or removed, the map cleared,
  // its room changed). While it stays, a value found by find is still its key's own place: a
  // holder of the map may keep such places and write through them.
  uint32_t shape() const { return shape_; }

  // Iteration over live entries in insertion order. Do not add or remove while iterating;
  // take keys() first for that.
  template <class F>
  void forEach(F&& f) const {
    for (const Entry& e : entries_)
      if (e.alive) f(e.key, e.value);
  }
  std::vector<K> keys() const {
    std::vector<K> out;
    out.reserve(live_);
    for (const Entry& e : entries_)
      if (e.alive) out.push_back(e.key);
    return out;
  }
  const std::vector<Entry>& rawEntries() const { return entries_; }
  void reserve(size_t n) {
    ++shape_;
    entries_.reserve(n);
  }

 private:
  static constexpr size_t kLinearLimit = 8;
  static constexpr uint32_t kTomb = 0xFFFFFFFFu;

  static uint32_t hashOf(LookupKey key) {
    size_t h;
    if constexpr (std::is_same_v<K, std::string>) {
      return textKeyHash(key);
    } else if constexpr (sizeof(K) == 8) {
      // Wide keys (packed pairs) mix both halves.
      uint64_t k = static_cast<uint64_t>(key);
      k = (k ^ (k >> 33)) * 0xFF51AFD7ED558CCDull;
      h = static_cast<size_t>(k ^ (k >> 33));
    } else {
      h = static_cast<size_t>(static_cast<uint32_t>(key)) * 0x9E3779B97F4A7C15ull;
    }
    return static_cast<uint32_t>(h ^ (h >> 32));
  }
  // Equal hashes nearly always mean equal keys. They are compared here rather than through a
  // call to memcmp (which would make every look-up save and restore registers): a key up to 16
  // bytes in two loads of a word each (the two may overlap; neither reads past either key), a
  // longer one (a mob or entity id) word by word.
  template <class W>
  static bool sameEnds(const char* p, const char* q, size_t n) {
    W a0, a1, b0, b1;
    std::memcpy(&a0, p, sizeof(W));
    std::memcpy(&b0, q, sizeof(W));
    std::memcpy(&a1, p + n - sizeof(W), sizeof(W));
    std::memcpy(&b1, q + n - sizeof(W), sizeof(W));
    return ((a0 ^ b0) | (a1 ^ b1)) == 0;
  }
  static bool sameKey(const K& a, LookupKey b) {
    if constexpr (std::is_same_v<K, std::string>) {
      const size_t n = a.size();
      if (n != b.size()) return false;
      const char* p = a.data();
      const char* q = b.data();
      if (n > 16) {
        for (size_t i = 0; i + 8 < n; i += 8)
          if (!sameEnds<uint64_t>(p + i, q + i, 8)) return false;
        return sameEnds<uint64_t>(p, q, n);
      }
      if (n >= 8) return sameEnds<uint64_t>(p, q, n);
      if (n >= 4) return sameEnds<uint32_t>(p, q, n);
      if (n >= 2) return sameEnds<uint16_t>(p, q, n);
      return n == 0 || p[0] == q[0];
    } else {
      return a == b;
    }
  }
  int32_t slot(LookupKey key, uint32_t h) const {
    if (table_.empty()) {
      for (size_t i = 0; i < entries_.size(); ++i) {
        const Entry& e = entries_[i];
        if (e.alive && e.hash == h && sameKey(e.key, key)) return static_cast<int32_t>(i);
      }
      return -1;
    }
    size_t mask = table_.size() - 1;
    for (size_t i = h & mask;; i = (i + 1) & mask) {
      uint32_t t = table_[i];
      if (t == 0) return -1;
      if (t == kTomb) continue;
      const Entry& e = entries_[t - 1];
      if (e.hash == h && sameKey(e.key, key)) return static_cast<int32_t>(t - 1);
    }
  }
  void insertIndex(uint32_t h, uint32_t at) {
    size_t mask = table_.size() - 1;
    for (size_t i = h & mask;; i = (i + 1) & mask) {
      if (table_[i] == 0 || table_[i] == kTomb) {
        if (table_[i] == kTomb) --tombs_;
        table_[i] = at + 1;
        return;
      }
    }
  }
  void rebuildIndex() {
    size_t cap = 16;
    while (cap * 3 < live_ * 4 + 4) cap *= 2;
    cap *= 2;
    table_.assign(cap, 0);
    tombs_ = 0;
    for (size_t i = 0; i < entries_.size(); ++i)
      if (entries_[i].alive) insertIndex(entries_[i].hash, static_cast<uint32_t>(i));
  }
  void compact() {
    size_t w = 0;
    for (size_t r = 0; r < entries_.size(); ++r) {
      if (!entries_[r].alive) continue;
      if (w != r) entries_[w] = std::move(entries_[r]);
      ++w;
    }
    entries_.resize(w);
    if (!table_.empty()) rebuildIndex();
  }

  std::vector<Entry> entries_;
  std::vector<uint32_t> table_;  // 0 empty, kTomb removed, else entry position + 1
  size_t live_ = 0;
  size_t tombs_ = 0;
  uint32_t shape_ = 0;
};

// Keys by identity: a heap key is the object, an inline key its value and kind.
struct DynIdentityKey {
  Dyn value;
  bool operator==(const DynIdentityKey& o) const { return value.same(o.value); }
};
struct DynIdentityHash {
  size_t operator()(const DynIdentityKey& k) const noexcept;
};

class DynObjectMap : public HeapObject {
 public:
  Dyn get(const Dyn& key) const;
  bool has(const Dyn& key) const;
  void set(const Dyn& key, Dyn value);
  bool remove(const Dyn& key);
  size_t size() const { return order_.size() - holes_; }
  template <class F>
  void forEach(F&& f) const {
    for (const auto& e : order_)
      if (e.alive) f(e.key, e.value);
  }

 private:
  struct Entry {
    Dyn key;
    Dyn value;
    bool alive;
  };
  std::vector<Entry> order_;
  std::unordered_map<DynIdentityKey, uint32_t, DynIdentityHash> index_;
  size_t holes_ = 0;
};

class DynBytes : public HeapObject {
 public:
  explicit DynBytes(std::vector<uint8_t> d) : data(std::move(d)) {}
  std::vector<uint8_t> data;
};

class DynEnum : public HeapObject {
 public:
  DynEnum(const ClassInfo* t, int i, std::vector<Dyn> p) : type(t), index(i), params(std::move(p)) {}
  const ClassInfo* type;
  int index;
  std::vector<Dyn> params;
  const std::string& constructorName() const;
};

// A class instance: the root of every object that lives inside Dyns. It keeps no fields of its
// own, so typed classes of the game (the world makes one block object per loaded cell) pay only
// for the class reference; a class that has fields to show answers reads and writes itself. An
// instance of a registered class without a typed factory is a RecordObject.
class Object : public HeapObject {
 public:
  explicit Object(const ClassInfo* cls = nullptr) : cls_(cls) {}
  const ClassInfo* getClass() const { return cls_; }
  // A typed class without field access reads every field as null and ignores writes.
  virtual Dyn getField(std::string_view) const { return Dyn(); }
  virtual void setField(std::string_view, Dyn) {}
  virtual std::vector<std::string> fieldNames() const { return {}; }

 protected:
  void setClass(const ClassInfo* cls) { cls_ = cls; }

 private:
  const ClassInfo* cls_;
};

// An instance that keeps its fields as a record, in the order they were first set: what the
// storage reader and the registry make of a class that has no typed factory.
class RecordObject : public Object {
 public:
  explicit RecordObject(const ClassInfo* cls = nullptr) : Object(cls) {}
  Dyn getField(std::string_view name) const override { return fields_.get(name); }
  void setField(std::string_view name, Dyn value) override { fields_.set(name, std::move(value)); }
  std::vector<std::string> fieldNames() const override { return fields_.keys(); }

 private:
  OrderedMap<std::string> fields_;
};

class DynFunction : public HeapObject {
 public:
  explicit DynFunction(std::function<Dyn(std::span<const Dyn>)> f) : fn(std::move(f)) {}
  std::function<Dyn(std::span<const Dyn>)> fn;
};

// Inline, for the readers that go through a record's fields many times a frame.
inline OrderedMap<std::string>& Dyn::fields() const { return *static_cast<OrderedMap<std::string>*>(u_.p); }
inline Dyn Dyn::get(std::string_view key, uint32_t hash) const {
  if (!isKeyed()) return getUnkeyed(key);
  const Dyn* v = fields().findHashed(key, hash);
  return v ? *v : Dyn();
}

}  // namespace quorant
