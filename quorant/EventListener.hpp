// One listener of an engine event, with an identity: registering the same listener twice keeps
// one entry, and removing takes an equal listener.
//
// Three forms:
//   EventListener(&InputField::keyDownHook)            a free or static function: the function
//                                                       is the identity
//   EventListener(this, &Game::onKey)                  a method of an object: the object and the
//                                                       method together are the identity
//   EventListener(token, [](EventListener::Args) {})   any callable under a token the caller
//                                                       keeps: the token is the identity
// Typed functions get the event's arguments converted to their parameter types (numbers, bool,
// strings or Dyn); missing ones arrive as null (0, false, ""). A function may take fewer
// parameters than the event passes; the rest are dropped.
#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>

#include "quorant/Dyn.hpp"

namespace quorant {

class EventListener {
 public:
  using Args = std::span<const Dyn>;
  using Call = std::function<void(Args)>;

  // An identity for listeners that are neither functions nor methods.
  class Token {
   public:
    static Token make();
    bool operator==(const Token& o) const { return value_ == o.value_; }

   private:
    explicit Token(uint64_t v) : value_(v) {}
    uint64_t value_;
    friend class EventListener;
  };

  template <class... P>
  EventListener(void (*function)(P...)) : arity_(sizeof...(P)) {
    setIdentity(nullptr, function);
    call_ = [function](Args a) { invoke(function, a, std::index_sequence_for<P...>{}); };
  }

  template <class C, class... P>
  EventListener(C* object, void (C::*method)(P...)) : arity_(sizeof...(P)) {
    setIdentity(object, method);
    call_ = [object, method](Args a) { invokeOn(object, method, a, std::index_sequence_for<P...>{}); };
  }

  // The callable receives the whole argument list.
  EventListener(Token token, Call call) : arity_(-1), call_(std::move(call)) {
    type_ = &typeid(Token);
    std::memcpy(bits_.data(), &token.value_, sizeof token.value_);
  }

  // Parameters the listener takes; -1 for a callable that takes the whole list.
  int32_t arity() const { return arity_; }

  void operator()(Args args) const {
    if (call_) call_(args);
  }

  bool operator==(const EventListener& o) const {
    return object_ == o.object_ && *type_ == *o.type_ && bits_ == o.bits_;
  }

 private:
  template <class T>
  struct Arg;

  static const Dyn& at(Args a, size_t i);

  template <class... P, size_t... I>
  static void invoke(void (*function)(P...), [[maybe_unused]] Args a, std::index_sequence<I...>) {
    function(Arg<std::remove_cvref_t<P>>::get(at(a, I))...);
  }

  template <class C, class... P, size_t... I>
  static void invokeOn(C* object, void (C::*method)(P...), [[maybe_unused]] Args a, std::index_sequence<I...>) {
    (object->*method)(Arg<std::remove_cvref_t<P>>::get(at(a, I))...);
  }

  template <class F>
  void setIdentity(const void* object, F pointer) {
    static_assert(sizeof(F) <= sizeof(bits_), "pointer does not fit the identity");
    object_ = object;
    type_ = &typeid(F);
    std::memcpy(bits_.data(), &pointer, sizeof(F));
  }

  const void* object_ = nullptr;
  const std::type_info* type_ = nullptr;
  std::array<unsigned char, 2 * sizeof(void*)> bits_{};
  int32_t arity_ = 0;
  Call call_;
};

template <>
struct EventListener::Arg<Dyn> {
  static const Dyn& get(const Dyn& v) { return v; }
};
template <>
struct EventListener::Arg<double> {
  static double get(const Dyn& v) { return v.asFloat(); }
};
template <>
struct EventListener::Arg<float> {
  static float get(const Dyn& v) { return static_cast<float>(v.asFloat()); }
};
template <>
struct EventListener::Arg<int32_t> {
  static int32_t get(const Dyn& v) { return v.asInt(); }
};
template <>
struct EventListener::Arg<uint32_t> {
  static uint32_t get(const Dyn& v);
};
template <>
struct EventListener::Arg<bool> {
  static bool get(const Dyn& v) { return v.truthy(); }
};
template <>
struct EventListener::Arg<std::string> {
  static const std::string& get(const Dyn& v) { return v.asString(); }
};
template <>
struct EventListener::Arg<std::string_view> {
  static std::string_view get(const Dyn& v) { return v.asString(); }
};

}  // namespace quorant
