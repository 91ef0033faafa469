/*
 * Keeps each vertex property in its own `Attrib`, made on first use and refilled afterwards, and
 * derives index lists and flat normals from the stored positions. `set` lowers all the flags and
 * then refills through the setters. The flags, not the presence of a record, say what the mesh has
 * now, since a record can outlast its use. `toIndexed` and `generateNormals` read the vertex array
 * and store their results through the same setters.
 */
#include "quorant/Mesh.hpp"

#include "quorant/Text.hpp"
#include "quorant/Trace.hpp"
#include "quorant/Vector3.hpp"

namespace quorant {

using pieces::Attrib;

Mesh::Mesh(std::vector<double> vertexValues, std::optional<std::vector<double>> indexValues,
           std::optional<std::vector<double>> uvValues, std::optional<std::vector<double>> normalValues) {
  set(std::move(vertexValues), std::move(indexValues), std::move(uvValues), std::move(normalValues));
}

void Mesh::set(std::vector<double> vertexValues, std::optional<std::vector<double>> indexValues,
               std::optional<std::vector<double>> uvValues, std::optional<std::vector<double>> normalValues) {
  hasNormals = false;
  hasUVs = false;
  isIndexed = false;
  setVertices(std::move(vertexValues));
  if (indexValues) {
    // Raised first, because `setIndices` refuses the list while the flag is down.
    isIndexed = true;
    setIndices(std::move(*indexValues));
  }
  if (uvValues) setUVs(std::move(*uvValues));
  if (normalValues) setNormals(std::move(*normalValues));
}

std::vector<double>& Mesh::setUVs(std::vector<double> values) {
  hasUVs = true;
  if (!uvs) uvs = makeRef<Attrib>("uv", "float2");
  uvs->setValue(std::move(values));
  return uvs->value;
}

std::vector<double>& Mesh::setVertices(std::vector<double> values) {
  if (!vertices) vertices = makeRef<Attrib>("vertex", "float3");
  vertices->setValue(std::move(values));
  // A new array may have another size, so `tooLargeToIndex` may report again. Editing the returned
  // array in place does not rearm the report.
  reportedTooLarge_ = false;
  return vertices->value;
}

std::vector<double>* Mesh::setIndices(std::vector<double> values) {
  if (!isIndexed) {
    trace("Error: Mesh is not indexed.");
    return nullptr;
  }
  if (!indices) indices = makeRef<Attrib>("~index", "uint3");
  indices->setValue(std::move(values));
  return &indices->value;
}

std::vector<double>& Mesh::setNormals(std::vector<double> values) {
  hasNormals = true;
  if (!normals) normals = makeRef<Attrib>("normal", "float3");
  normals->setValue(std::move(values));
  return normals->value;
}

// Keeps the first of each group of equal vertices, in order of appearance, and lists for every old
// vertex the number of its kept one. Corners A B C C B D become vertices A B C D with indices 0 1
// 2 2 1 3.
Mesh& Mesh::toIndexed() {
  if (isIndexed) {
    trace("Warning: Mesh is already indexed.");
    return *this;
  }
  const std::vector<double>& v = vertices->value;
  const std::vector<double>* uv = hasUVs ? &uvs->value : nullptr;
  std::vector<double> uniquePositions;
  std::vector<double> uniqueUVs;
  std::vector<double> indexList;
  const int32_t n = numVertices();
  // A uv array shorter than the vertices reads as 0 where it ends.
  const auto uvAt = [uv](size_t i) { return i < uv->size() ? (*uv)[i] : 0.0; };
  for (int32_t i = 0; i < n; ++i) {
    const size_t p = static_cast<size_t>(i) * 3;
    const size_t q = static_cast<size_t>(i) * 2;
    const size_t unique = uniquePositions.size() / 3;
    size_t found = unique;
    for (size_t j = 0; j < unique; ++j) {
      // The comparison is exact: 0 and -0 merge, while a position holding not-a-number matches
      // nothing and is kept each time.
      if (uniquePositions[j * 3] != v[p] || uniquePositions[j * 3 + 1] != v[p + 1] ||
          uniquePositions[j * 3 + 2] != v[p + 2]) {
        continue;
      }
      if (uv && (uniqueUVs[j * 2] != uvAt(q) || uniqueUVs[j * 2 + 1] != uvAt(q + 1))) continue;
      found = j;
      break;
    }
    if (found == unique) {
      uniquePositions.insert(uniquePositions.end(), {v[p], v[p + 1], v[p + 2]});
      if (uv) uniqueUVs.insert(uniqueUVs.end(), {uvAt(q), uvAt(q + 1)});
    }
    indexList.push_back(static_cast<double>(found));
  }
  isIndexed = true;
  setIndices(std::move(indexList));
  // This replaces the array that `v` refers to, so it must wait until the loop has finished
  // reading.
  setVertices(std::move(uniquePositions));
  if (uv) setUVs(std::move(uniqueUVs));
  return *this;
}

std::vector<double>* Mesh::generateNormals() {
  if (isIndexed) {
    trace("Cannot generate normals on indexed mesh.");
    return getNormals();
  }
  const std::vector<double>& v = vertices->value;
  // Rounds down to whole triangles: 7 vertices give 2 triangles and 18 normal values, none for the
  // last vertex.
  const int32_t triangles = numVertices() / 3;
  std::vector<double> out;
  out.reserve(static_cast<size_t>(triangles) * 9);
  for (int32_t t = 0; t < triangles; ++t) {
    const size_t i = static_cast<size_t>(t) * 9;
    Vector3 a(v[i], v[i + 1], v[i + 2]);
    Vector3 b(v[i + 3], v[i + 4], v[i + 5]);
    Vector3 c(v[i + 6], v[i + 7], v[i + 8]);
    // Corner order decides the side the normal points to: swapping b and c flips it.
    Vector3 n = Vector3::cross(b.clone().subtract(a), c.clone().subtract(a));
    n.normalize();
    for (int k = 0; k < 3; ++k) out.insert(out.end(), {n.x, n.y, n.z});
  }
  setNormals(std::move(out));
  return &normals->value;
}

bool Mesh::tooLargeToIndex() {
  // Exactly 65536 vertices still pass, as the highest number is then 65535.
  if (!isIndexed || numVertices() <= MAX_INDEXED_VERTICES) return false;
  if (!reportedTooLarge_) {
    reportedTooLarge_ = true;
    trace(cat("Warning! An indexed mesh of ", numVertices(), " vertices is not drawn: 16-bit indices reach ",
              MAX_INDEXED_VERTICES, " vertices."));
  }
  return true;
}

}  // namespace quorant
