// Numeric helpers, easing curves, point-in-shape tests and array helpers shared by the engine and
// the game. All static; no state.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "quorant/Matrix4.hpp"
#include "quorant/Point.hpp"
#include "quorant/Rectangle.hpp"

namespace quorant {

class Mathz {
 public:
  static constexpr int32_t MAX_INT = 2147483647;

  // value limited from above by max, then from below by min (so min wins when min > max); a
  // not-a-number anywhere gives not-a-number.
  static double clamp(double min, double max, double value);
  // Toward zero, held to the 32-bit range; not-a-number gives 0.
  static int32_t truncateToInt(double value);
  static double distance(double dx, double dy);
  // Floored remainder for b > 0: the result lies in [0, b). The truncated remainder (sign of a)
  // is computed exactly; only a negative one has b added, so (-16, 16) gives -0 and (-1, -3) -4.
  static double modulus(double a, double b);
  // 1 for x >= 0 (-0 included), else -1; not-a-number gives -1.
  static int sign(double x);
  // (value - min) / (max - min), limited to [0, 1] when `clamp` is set; min itself when min == max.
  static double normalizeFloat(double value, double min, double max, bool clamp = false);

  // Easing curves over [0, 1]. All but the sine clamp x to [0, 1] first.
  static double interpolateSine(double x);
  static double interpolateSmootherstep(double x);
  // Fast at 0, flat at 1.
  static double interpolateEnterSmoother(double x);
  // Flat at 0, fast at 1.
  static double interpolateExitSmoother(double x);

  // Either winding works. Without `inclusive` a point on an edge is inside only when it lies on
  // the side where the other two cross products are negative; with it, on the positive side.
  static bool pointInTriangle(const Point& p, const Point& a, const Point& b, const Point& c, bool inclusive = false);
  // Corners in order around the quad; split along b-d, the first half tested inclusively.
  static bool pointInQuad(const Point& p, const Point& a, const Point& b, const Point& c, const Point& d);
  // The rectangle's corners go through the matrix (no division by w), then `pointInQuad`.
  static bool pointInTransformedRectangle(const Point& p, const Rectangle& r, const Matrix4& m);

  template <class T>
  static std::vector<T>& pushAll(std::vector<T>& target, const std::vector<T>& source) {
    target.insert(target.end(), source.begin(), source.end());
    return target;
  }

  // Puts source's elements at index, index + 1, ... in their order; an index past the end appends.
  template <class T>
  static std::vector<T>& insertAll(std::vector<T>& target, size_t index, const std::vector<T>& source) {
    if (index > target.size()) index = target.size();
    target.insert(target.begin() + static_cast<ptrdiff_t>(index), source.begin(), source.end());
    return target;
  }

  // Replaces `count` elements from `index` on by source's elements. When the lengths match the
  // elements are overwritten in place (the array neither shifts nor reallocates), growing the
  // array with default elements when they run past its end.
  template <class T>
  static std::vector<T>& spliceInsert(std::vector<T>& target, size_t index, size_t count,
                                      const std::vector<T>& source) {
    if (count == source.size()) {
      if (index + count > target.size()) target.resize(index + count);
      for (size_t i = 0; i < count; ++i) target[index + i] = source[i];
      return target;
    }
    if (index < target.size()) {
      size_t removed = count < target.size() - index ? count : target.size() - index;
      auto at = target.begin() + static_cast<ptrdiff_t>(index);
      target.erase(at, at + static_cast<ptrdiff_t>(removed));
    }
    return insertAll(target, index, source);
  }

  // In place: the array comes to hold its contents `times` times in a row (emptied for times <= 0).
  template <class T>
  static std::vector<T>& repeatArray(std::vector<T>& array, int times = 1) {
    if (times <= 0) {
      array.clear();
      return array;
    }
    const size_t length = array.size();
    array.reserve(length * static_cast<size_t>(times));
    for (size_t i = 0; i < length * static_cast<size_t>(times - 1); ++i) array.push_back(array[i % length]);
    return array;
  }
  // A new array of `times` copies; the source is unchanged. A const or temporary array can only
  // give a new one, whatever the flag says.
  template <class T>
  static std::vector<T> repeatArray(const std::vector<T>& array, int times, bool inPlace) {
    std::vector<T> out;
    if (inPlace) {
      out = array;
      return repeatArray(out, times);
    }
    if (times <= 0 || array.empty()) return out;
    const size_t total = array.size() * static_cast<size_t>(times);
    out.reserve(total);
    for (size_t i = 0; i < total; ++i) out.push_back(array[i % array.size()]);
    return out;
  }
  // With the flag true this is the in-place form (returning a copy of the result); false gives a
  // new array and leaves the source.
  template <class T>
  static std::vector<T> repeatArray(std::vector<T>& array, int times, bool inPlace) {
    if (inPlace) return repeatArray(array, times);
    return repeatArray(static_cast<const std::vector<T>&>(array), times, false);
  }
};

}  // namespace quorant
