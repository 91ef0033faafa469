// The value of one uniform, as a program's record or an entity holds it: nothing, a number, an
// array of numbers, or text (which no upload accepts).
//
// Arrays are held by reference, never copied: a shared `NumberArray`, or a view of numbers that
// live in another object (a camera's projection), kept alive by `owner`. When the holder of the
// array changes the numbers, the next upload sends the changed ones. The one exception is a
// matrix handed over by value (an entity's model transform, rewritten at every draw), which the
// value keeps a copy of.
#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>

#include "quorant/Color.hpp"
#include "quorant/NumberArray.hpp"

namespace quorant {

class UniformValue {
 public:
  enum class Kind : uint8_t { NONE, NUMBER, NUMBERS, MATRIX, TEXT };

  // Nothing (null).
  UniformValue() = default;
  UniformValue(double number) : kind_(Kind::NUMBER), number_(number) {}
  // A new shared array of these numbers.
  UniformValue(std::initializer_list<double> numbers) : kind_(Kind::NUMBERS), array_(makeRef<NumberArray>(numbers)) {}
  // A colour's channels as fractions, red first: the form the shaders' colour inputs take.
  static UniformValue fractions(const Color& color) {
    const std::array<double, 4> f = color.toFloatArray();
    return UniformValue({f[0], f[1], f[2], f[3]});
  }
  // This very array.
  UniformValue(Ref<NumberArray> array) : kind_(array ? Kind::NUMBERS : Kind::NONE), array_(std::move(array)) {}
  // A view of 16 numbers that `owner` holds (a matrix's values).
  UniformValue(const std::array<double, 16>& numbers, Ref<HeapObject> owner)
      : kind_(Kind::NUMBERS), view_(numbers.data()), viewSize_(16), owner_(std::move(owner)) {}
  // A copy of these 16 numbers.
  static UniformValue matrix(const std::array<double, 16>& numbers) {
    UniformValue v;
    v.kind_ = Kind::MATRIX;
    v.matrix_ = numbers;
    return v;
  }
  static UniformValue text(std::string value) {
    UniformValue v;
    v.kind_ = Kind::TEXT;
    v.text_ = std::move(value);
    return v;
  }

  Kind kind() const { return kind_; }
  bool isNull() const { return kind_ == Kind::NONE; }
  double number() const { return number_; }
  bool isNumbers() const { return kind_ == Kind::NUMBERS || kind_ == Kind::MATRIX; }
  // The numbers of an array value; empty for the other kinds.
  std::span<const double> numbers() const {
    if (kind_ == Kind::MATRIX) return matrix_;
    if (kind_ != Kind::NUMBERS) return {};
    if (array_) return array_->values;
    return {view_, viewSize_};
  }
  // The shared array, when the value is one.
  const Ref<NumberArray>& array() const { return array_; }
  const std::string& text() const { return text_; }

 private:
  Kind kind_ = Kind::NONE;
  double number_ = 0;
  Ref<NumberArray> array_;
  const double* view_ = nullptr;
  size_t viewSize_ = 0;
  Ref<HeapObject> owner_;
  std::array<double, 16> matrix_{};
  std::string text_;
};

}  // namespace quorant
