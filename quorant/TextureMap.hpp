// Sampler name to image, in the order the names were first set: the textures of a program or
// an entity. Shared by reference, so the renderer can keep the set of the previous draw.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "quorant/Dyn.hpp"
#include "quorant/Image.hpp"

namespace quorant {

class TextureMap : public HeapObject {
 public:
  struct Entry {
    std::string name;
    Ref<Image> image;
  };

  // The image under the name, or null.
  Image* get(std::string_view name) const {
    for (const Entry& e : entries_)
      if (e.name == name) return e.image.get();
    return nullptr;
  }
  bool has(std::string_view name) const {
    for (const Entry& e : entries_)
      if (e.name == name) return true;
    return false;
  }
  void set(std::string_view name, Ref<Image> image) {
    for (Entry& e : entries_) {
      if (e.name == name) {
        e.image = std::move(image);
        return;
      }
    }
    entries_.push_back(Entry{std::string(name), std::move(image)});
  }
  bool remove(std::string_view name) {
    for (auto it = entries_.begin(); it != entries_.end(); ++it) {
      if (it->name == name) {
        entries_.erase(it);
        return true;
      }
    }
    return false;
  }
  const std::vector<Entry>& entries() const { return entries_; }
  size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }

 private:
  std::vector<Entry> entries_;
};

}  // namespace quorant
