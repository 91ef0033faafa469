/*
 * Builds, reads, changes, prints and compares dynamic values by switching on a kind tag that says
 * which member of the value's union is in use. The factories pair a tag with a newly made heap
 * object, and the accessors test the tag before casting the shared pointer back, so a read on the
 * wrong kind ends in null, zero or an empty result. Writes go through to the heap object, so each
 * copy of a value sees them. Two notions of equality live here: identity, which also drives the
 * hash and index of the object-keyed map, and a deep comparison that recurses through containers.
 */
#include "quorant/Dyn.hpp"

#include <cmath>
#include <limits>

#include "quorant/ClassRegistry.hpp"
#include "quorant/Text.hpp"

namespace quorant {

namespace {
// Accessors that return a string by reference hand this one out when they have nothing to show, so
// the reference stays valid after they return.
const std::string kEmpty;

// Class references point at registry entries, which live for the whole run; the holder makes
// such a reference an ordinary heap value.
struct ClassHolder : HeapObject {
  // Each class reference gets a holder of its own, so two references to one class differ under
  // `same` and as object-map keys, while `deepEquals` compares the `cls` inside.
  explicit ClassHolder(const ClassInfo* c) : cls(c) {}
  const ClassInfo* cls;
};
}  // namespace

const char* kindName(DynKind kind) {
  switch (kind) {
    case DynKind::NUL: return "null";
    case DynKind::BOOL: return "bool";
    case DynKind::INT: return "int";
    case DynKind::FLOAT: return "float";
    case DynKind::STRING: return "string";
    case DynKind::ARRAY: return "array";
    case DynKind::RECORD: return "record";
    case DynKind::MAP: return "map";
    case DynKind::INT_MAP: return "int map";
    case DynKind::OBJECT_MAP: return "object map";
    case DynKind::LIST: return "list";
    case DynKind::DATE: return "date";
    case DynKind::BYTES: return "bytes";
    case DynKind::ENUM: return "enum";
    case DynKind::INSTANCE: return "instance";
    case DynKind::CLASS: return "class";
    case DynKind::FUNCTION: return "function";
  }
  return "?";
}

// A new heap object starts with a count of 0, and the retain here makes this value its first
// owner. A null object turns the kind into NUL, because copying and destroying a heap kind use the
// pointer without testing it.
Dyn::Dyn(DynKind heapKind, HeapObject* obj) : kind_(heapKind) {
  u_.p = obj;
  if (obj) {
    obj->retain();
  } else {
    kind_ = DynKind::NUL;
  }
}

// A null pointer becomes the empty string, not the null value.
Dyn::Dyn(const char* s) : Dyn(std::string_view(s ? s : "")) {}
Dyn::Dyn(std::string_view s) : Dyn(DynKind::STRING, new DynString(std::string(s))) {}
Dyn::Dyn(std::string&& s) : Dyn(DynKind::STRING, new DynString(std::move(s))) {}

Dyn Dyn::array() { return Dyn(DynKind::ARRAY, new DynArray()); }
Dyn Dyn::array(std::initializer_list<Dyn> items) { return Dyn(DynKind::ARRAY, new DynArray(std::vector<Dyn>(items))); }
Dyn Dyn::array(std::vector<Dyn> items) { return Dyn(DynKind::ARRAY, new DynArray(std::move(items))); }
Dyn Dyn::record() { return Dyn(DynKind::RECORD, new DynRecord()); }
Dyn Dyn::record(std::initializer_list<std::pair<std::string_view, Dyn>> fields) {
  auto* r = new DynRecord();
  // A name given twice keeps its first place and takes the last value: a=1, b=2, a=3 gives a=3,
  // b=2.
  for (const auto& [k, v] : fields) r->set(k, v);
  return Dyn(DynKind::RECORD, r);
}
Dyn Dyn::map() { return Dyn(DynKind::MAP, new DynMap()); }
Dyn Dyn::map(std::initializer_list<std::pair<std::string_view, Dyn>> entries) {
  auto* m = new DynMap();
  for (const auto& [k, v] : entries) m->set(k, v);
  return Dyn(DynKind::MAP, m);
}
Dyn Dyn::intMap() { return Dyn(DynKind::INT_MAP, new DynIntMap()); }
Dyn Dyn::objectMap() { return Dyn(DynKind::OBJECT_MAP, new DynObjectMap()); }
// Lists and arrays share one heap type and differ only in the tag, so `items` serves both, yet a
// list never equals an array because comparisons look at the kind first.
Dyn Dyn::list() { return Dyn(DynKind::LIST, new DynArray()); }
// Starts from null and sets the tag by hand, since the constructor from double would make a FLOAT.
// No count is involved: `isHeap` leaves dates out.
Dyn Dyn::date(double ms) {
  Dyn d;
  d.kind_ = DynKind::DATE;
  d.u_.d = ms;
  return d;
}
Dyn Dyn::bytes(std::vector<uint8_t> data) { return Dyn(DynKind::BYTES, new DynBytes(std::move(data))); }
Dyn Dyn::enumValue(const ClassInfo* type, int index, std::vector<Dyn> params) {
  return Dyn(DynKind::ENUM, new DynEnum(type, index, std::move(params)));
}
// The value takes its own reference while `obj` still holds one, so the object survives the
// parameter's release. An empty `obj` gives null.
Dyn Dyn::instance(Ref<Object> obj) { return Dyn(DynKind::INSTANCE, obj.get()); }
Dyn Dyn::classRef(const ClassInfo* cls) {
  if (!cls) return Dyn();
  return Dyn(DynKind::CLASS, new ClassHolder(cls));
}
Dyn Dyn::function(std::function<Dyn(std::span<const Dyn>)> fn) {
  return Dyn(DynKind::FUNCTION, new DynFunction(std::move(fn)));
}

int32_t Dyn::asInt() const {
  if (kind_ == DynKind::INT) return u_.i;
  if (kind_ == DynKind::FLOAT) {
    double t = std::trunc(u_.d);
    // The test is written as a negated range so that NaN, which fails every comparison, also gives
    // 0; converting such a value would be undefined. Truncating first lets 2147483647.9 pass as
    // 2147483647, while 2147483648.0 gives 0.
    if (!(t >= -2147483648.0 && t <= 2147483647.0)) return 0;
    return static_cast<int32_t>(t);
  }
  return 0;
}

// The reference points into the shared string object, so it holds only while some value still
// refers to that object.
const std::string& Dyn::asString() const {
  return kind_ == DynKind::STRING ? static_cast<DynString*>(u_.p)->value : kEmpty;
}

std::string Dyn::toString() const {
  switch (kind_) {
    case DynKind::NUL: return "null";
    case DynKind::BOOL: return u_.b ? "true" : "false";
    case DynKind::INT: return std::to_string(u_.i);
    case DynKind::FLOAT: return numberToString(u_.d);
    case DynKind::STRING: return asString();
    case DynKind::ARRAY:
    case DynKind::LIST: {
      std::string s = "[";
      bool first = true;
      // Elements are joined by a bare comma and strings are not quoted: the items 1, "a" and null
      // print as [1,a,null].
      for (const Dyn& d : items()) {
        if (!first) s += ",";
        first = false;
        s += d.toString();
      }
      return s + "]";
    }
    case DynKind::RECORD:
    case DynKind::MAP: {
      std::string s = "{";
      bool first = true;
      fields().forEach([&](const std::string& k, const Dyn& v) {
        if (!first) s += ", ";
        first = false;
        s += k;
        // The separator is the only difference in print between the two kinds: a record gives {a:
        // 1, b: 2}, a map {a => 1, b => 2}.
        s += kind_ == DynKind::MAP ? " => " : ": ";
        s += v.toString();
      });
      return s + "}";
    }
    case DynKind::INT_MAP: {
      std::string s = "{";
      bool first = true;
      intMap_().forEach([&](int32_t k, const Dyn& v) {
        if (!first) s += ", ";
        first = false;
        s += std::to_string(k) + " => " + v.toString();
      });
      return s + "}";
    }
    case DynKind::OBJECT_MAP: return "{ObjectMap}";
    case DynKind::DATE: return cat("Date(", numberToString(u_.d), ")");
    case DynKind::BYTES: return cat("Bytes(", bytesData().size(), ")");
    case DynKind::ENUM: {
      const DynEnum& e = enumObject();
      std::string s = e.constructorName();
      // A constructor without parameters prints as its bare name; with parameters 1 and 2 the name
      // is followed by (1,2).
      if (!e.params.empty()) {
        s += "(";
        for (size_t i = 0; i < e.params.size(); ++i) {
          if (i) s += ",";
          s += e.params[i].toString();
        }
        s += ")";
      }
      return s;
    }
    case DynKind::INSTANCE: {
      const ClassInfo* c = object().getClass();
      return c ? c->name : "Object";
    }
    case DynKind::CLASS: return classInfo() ? classInfo()->name : "Class";
    case DynKind::FUNCTION: return "<function>";
  }
  return "";
}

Dyn Dyn::get(std::string_view key) const {
  if (isKeyed()) return fields().get(key);
  if (kind_ == DynKind::INSTANCE) return object().getField(key);
  return Dyn();
}

// The fallback of the `get` that takes a hash, for values that are not keyed. The hash is not
// passed on because `getField` takes only the name.
Dyn Dyn::getUnkeyed(std::string_view key) const {
  if (kind_ == DynKind::INSTANCE) return object().getField(key);
  return Dyn();
}

Dyn Dyn::get(int32_t index) const {
  if (kind_ == DynKind::ARRAY || kind_ == DynKind::LIST) {
    const auto& v = items();
    if (index < 0 || static_cast<size_t>(index) >= v.size()) return Dyn();
    return v[static_cast<size_t>(index)];
  }
  // Negative numbers are ordinary keys here, unlike in the array branch above.
  if (kind_ == DynKind::INT_MAP) return intMap_().get(index);
  return Dyn();
}

// A key whose value is null still counts as present, which `get` alone cannot tell. Instances
// answer false even for fields that `get` can read.
bool Dyn::has(std::string_view key) const {
  if (isKeyed()) return fields().has(key);
  return false;
}

// Const because the handle itself does not change, only the object it shares. Kinds without named
// fields ignore the write.
void Dyn::set(std::string_view key, Dyn value) const {
  if (isKeyed()) fields().set(key, std::move(value));
  else if (kind_ == DynKind::INSTANCE) object().setField(key, std::move(value));
}

// `hash` must be `textKeyHash` of `key`: the map searches by it and stores it with a new entry, so
// another number would miss the existing entry and add a second one for the same name.
void Dyn::set(std::string_view key, uint32_t hash, Dyn value) const {
  if (isKeyed()) fields().setHashed(key, hash, std::move(value));
  else if (kind_ == DynKind::INSTANCE) object().setField(key, std::move(value));
}

void Dyn::set(int32_t index, Dyn value) const {
  if (kind_ == DynKind::ARRAY || kind_ == DynKind::LIST) {
    if (index < 0) return;
    auto& v = items();
    // Writing index 5 of a two-element array makes it six long, with nulls at 2 to 4. Growth may
    // move the elements, so references into `items` do not survive it.
    if (static_cast<size_t>(index) >= v.size()) v.resize(static_cast<size_t>(index) + 1);
    v[static_cast<size_t>(index)] = std::move(value);
  } else if (kind_ == DynKind::INT_MAP) {
    intMap_().set(index, std::move(value));
  }
}

bool Dyn::remove(std::string_view key) const {
  if (isKeyed()) return fields().remove(key);
  return false;
}

void Dyn::push(Dyn value) const {
  if (kind_ == DynKind::ARRAY || kind_ == DynKind::LIST) items().push_back(std::move(value));
}

size_t Dyn::size() const {
  switch (kind_) {
    // Counts bytes, not characters.
    case DynKind::STRING: return asString().size();
    case DynKind::ARRAY:
    case DynKind::LIST: return items().size();
    case DynKind::RECORD:
    case DynKind::MAP: return fields().size();
    case DynKind::INT_MAP: return intMap_().size();
    case DynKind::OBJECT_MAP: return objectMap_().size();
    case DynKind::BYTES: return bytesData().size();
    default: return 0;
  }
}

// The names are copies, so a caller may add or remove fields while walking them. Int maps give an
// empty list, as their keys are not text.
std::vector<std::string> Dyn::keys() const {
  if (isKeyed()) return fields().keys();
  if (kind_ == DynKind::INSTANCE) return object().fieldNames();
  return {};
}

// These views cast without checking. On an inline kind the union holds a number or flag instead of
// a pointer, so the caller must have tested the kind.
DynString& Dyn::str() const { return *static_cast<DynString*>(u_.p); }
std::vector<Dyn>& Dyn::items() const { return static_cast<DynArray*>(u_.p)->items; }
DynArray& Dyn::arrayObject() const { return *static_cast<DynArray*>(u_.p); }
DynIntMap& Dyn::intMap_() const { return *static_cast<DynIntMap*>(u_.p); }
DynObjectMap& Dyn::objectMap_() const { return *static_cast<DynObjectMap*>(u_.p); }
std::vector<uint8_t>& Dyn::bytesData() const { return static_cast<DynBytes*>(u_.p)->data; }
DynEnum& Dyn::enumObject() const { return *static_cast<DynEnum*>(u_.p); }
Object& Dyn::object() const { return *static_cast<Object*>(u_.p); }
// The returned reference counts on its own and keeps the object alive after this value is gone.
Ref<Object> Dyn::objectRef() const {
  return kind_ == DynKind::INSTANCE ? Ref<Object>(static_cast<Object*>(u_.p)) : Ref<Object>();
}
const ClassInfo* Dyn::classInfo() const {
  if (kind_ != DynKind::CLASS) return nullptr;
  return static_cast<const ClassHolder*>(u_.p)->cls;
}
const DynFunction& Dyn::functionObject() const { return *static_cast<DynFunction*>(u_.p); }

Dyn Dyn::call(std::span<const Dyn> args) const {
  if (kind_ != DynKind::FUNCTION) return Dyn();
  const auto& fn = functionObject().fn;
  // Invoking an empty std::function throws, so it is tested first and gives null.
  return fn ? fn(args) : Dyn();
}

// Strings compare by object here: two separately made strings with the same text are not the same.
// NaN matches NaN, so that a NaN key can equal itself.
bool Dyn::same(const Dyn& o) const {
  if (kind_ != o.kind_) return false;
  switch (kind_) {
    case DynKind::NUL: return true;
    case DynKind::BOOL: return u_.b == o.u_.b;
    case DynKind::INT: return u_.i == o.u_.i;
    case DynKind::FLOAT:
    case DynKind::DATE: return u_.d == o.u_.d || (std::isnan(u_.d) && std::isnan(o.u_.d));
    default: return u_.p == o.u_.p;
  }
}

bool Dyn::deepEquals(const Dyn& o) const {
  if (kind_ != o.kind_) return false;
  // Settles equal inline values and spares shared objects the deep walk. For functions and object
  // maps it is the only way to be equal, since they end in the default below.
  if (same(o)) return true;
  switch (kind_) {
    case DynKind::STRING: return asString() == o.asString();
    case DynKind::ARRAY:
    case DynKind::LIST: {
      const auto& a = items();
      const auto& b = o.items();
      if (a.size() != b.size()) return false;
      for (size_t i = 0; i < a.size(); ++i)
        if (!a[i].deepEquals(b[i])) return false;
      return true;
    }
    case DynKind::RECORD:
    case DynKind::MAP: {
      // With equal sizes, finding each key of one side in the other proves the key sets match, so
      // order does not matter: a=1, b=2 equals b=2, a=1.
      if (fields().size() != o.fields().size()) return false;
      bool eq = true;
      fields().forEach([&](const std::string& k, const Dyn& v) {
        // `forEach` cannot be stopped early, so after the first mismatch the remaining entries are
        // skipped.
        if (!eq) return;
        // `find` tells a missing key from one that holds null; `get` would make them look alike.
        const Dyn* w = o.fields().find(k);
        eq = w && v.deepEquals(*w);
      });
      return eq;
    }
    case DynKind::INT_MAP: {
      if (intMap_().size() != o.intMap_().size()) return false;
      bool eq = true;
      intMap_().forEach([&](int32_t k, const Dyn& v) {
        if (!eq) return;
        const Dyn* w = o.intMap_().find(k);
        eq = w && v.deepEquals(*w);
      });
      return eq;
    }
    case DynKind::BYTES: return bytesData() == o.bytesData();
    case DynKind::ENUM: {
      const DynEnum& a = enumObject();
      const DynEnum& b = o.enumObject();
      if (a.type != b.type || a.index != b.index || a.params.size() != b.params.size()) return false;
      for (size_t i = 0; i < a.params.size(); ++i)
        if (!a.params[i].deepEquals(b.params[i])) return false;
      return true;
    }
    case DynKind::INSTANCE: {
      const Object& a = object();
      const Object& b = o.object();
      if (a.getClass() != b.getClass()) return false;
      auto fa = a.fieldNames();
      auto fb = b.fieldNames();
      // Names are compared in order, so record objects whose fields were first set in a different
      // order are unequal. A class that lists no fields has nothing further to compare, and two of
      // its instances count as equal.
      if (fa != fb) return false;
      for (const auto& f : fa)
        if (!a.getField(f).deepEquals(b.getField(f))) return false;
      return true;
    }
    case DynKind::CLASS: return classInfo() == o.classInfo();
    default: return false;
  }
}

// Must agree with `same`: heap values hash by address because they are compared by address. The
// kind is not mixed in, so values of different kinds may share a hash, and the key's equality
// separates them.
size_t DynIdentityHash::operator()(const DynIdentityKey& k) const noexcept {
  const Dyn& v = k.value;
  if (HeapObject* h = v.heap()) return std::hash<const void*>{}(h);
  switch (v.kind()) {
    case DynKind::BOOL: return v.asBool() ? 1 : 2;
    case DynKind::INT: return std::hash<int32_t>{}(v.asInt());
    case DynKind::FLOAT:
    case DynKind::DATE: return std::hash<double>{}(v.asFloat());
    default: return 0;
  }
}

Dyn DynObjectMap::get(const Dyn& key) const {
  auto it = index_.find(DynIdentityKey{key});
  return it == index_.end() ? Dyn() : order_[it->second].value;
}
bool DynObjectMap::has(const Dyn& key) const { return index_.count(DynIdentityKey{key}) != 0; }
void DynObjectMap::set(const Dyn& key, Dyn value) {
  auto it = index_.find(DynIdentityKey{key});
  if (it != index_.end()) {
    // An existing key keeps its place in the order; only its value changes.
    order_[it->second].value = std::move(value);
    return;
  }
  // The entry goes in before its index, which records the position as size minus one. Both hold
  // the key, so a key object stays alive, and its address cannot pass to another object while it
  // is in the map.
  order_.push_back(Entry{key, std::move(value), true});
  index_.emplace(DynIdentityKey{key}, static_cast<uint32_t>(order_.size() - 1));
}
bool DynObjectMap::remove(const Dyn& key) {
  auto it = index_.find(DynIdentityKey{key});
  if (it == index_.end()) return false;
  Entry& e = order_[it->second];
  // The position has been read by now; the iterator is not valid after this.
  index_.erase(it);
  e.alive = false;
  // The dead entry stays as a hole so that the positions of later entries remain right, but its
  // references are dropped at once.
  e.key = Dyn();
  e.value = Dyn();
  ++holes_;
  // Compacts only when holes exceed both 16 and half the entries, so its cost is spread over many
  // removals. Of 40 entries, the 20th removal leaves the holes (40 is not above 40) and the 21st
  // compacts to 19.
  if (holes_ > 16 && holes_ * 2 > order_.size()) {
    std::vector<Entry> kept;
    kept.reserve(order_.size() - holes_);
    for (auto& x : order_)
      if (x.alive) kept.push_back(std::move(x));
    order_ = std::move(kept);
    holes_ = 0;
    // Compaction shifts positions, so the whole index is made again from the kept entries.
    index_.clear();
    for (size_t i = 0; i < order_.size(); ++i) index_.emplace(DynIdentityKey{order_[i].key}, static_cast<uint32_t>(i));
  }
  return true;
}

// A missing type or an index outside its constructors gives the empty string; with two
// constructors, index 2 already does. Otherwise the reference points into the class entry itself.
const std::string& DynEnum::constructorName() const {
  if (type && index >= 0 && static_cast<size_t>(index) < type->constructors.size())
    return type->constructors[static_cast<size_t>(index)];
  return kEmpty;
}

}  // namespace quorant
