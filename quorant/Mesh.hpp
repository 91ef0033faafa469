// The geometry of one drawable entity: vertex positions and, optionally, texture coordinates,
// normals and an index list, each an `Attrib` data record that the draw uploads and binds under
// the program's built-in names.
//
// An unindexed mesh draws every three vertices as a triangle; an indexed one draws through its
// index list. Index lists go to GL as 16-bit numbers, so an indexed mesh holds at most 65536
// vertices: a larger one is reported and not drawn. Setters reuse the records (and so their GL
// buffers) and replace only the value arrays; callers that edit a returned array in place mark
// the record dirty themselves.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "quorant/Dyn.hpp"
#include "quorant/pieces/Attrib.hpp"

namespace quorant {

class Mesh : public Object {
 public:
  static constexpr int32_t MAX_INDEXED_VERTICES = 65536;

  // "vertex", "float3": x, y, z per vertex.
  Ref<pieces::Attrib> vertices;
  // "uv", "float2": u, v per vertex; null until first set.
  Ref<pieces::Attrib> uvs;
  bool hasUVs = false;
  // "~index", "uint3": three vertex numbers per triangle; null until first set.
  Ref<pieces::Attrib> indices;
  bool isIndexed = false;
  // "normal", "float3": x, y, z per vertex; null until first set.
  Ref<pieces::Attrib> normals;
  bool hasNormals = false;

  explicit Mesh(std::vector<double> vertexValues = {}, std::optional<std::vector<double>> indexValues = std::nullopt,
                std::optional<std::vector<double>> uvValues = std::nullopt,
                std::optional<std::vector<double>> normalValues = std::nullopt);

  // Starts over unindexed, without uvs and normals, then takes what is given. Records stay; a
  // set without uvs leaves the old uv record with `hasUVs` false.
  void set(std::vector<double> vertexValues, std::optional<std::vector<double>> indexValues = std::nullopt,
           std::optional<std::vector<double>> uvValues = std::nullopt,
           std::optional<std::vector<double>> normalValues = std::nullopt);
  std::vector<double>& setUVs(std::vector<double> values);
  std::vector<double>& setVertices(std::vector<double> values);
  // Null, and nothing stored, when the mesh is not indexed.
  std::vector<double>* setIndices(std::vector<double> values);
  std::vector<double>& setNormals(std::vector<double> values);
  std::vector<double>& getVertices() { return vertices->value; }
  // Null while there is no such record.
  std::vector<double>* getUVs() { return uvs ? &uvs->value : nullptr; }
  std::vector<double>* getNormals() { return normals ? &normals->value : nullptr; }
  int32_t numVertices() const { return static_cast<int32_t>(vertices->value.size() / 3); }
  int32_t numIndices() const { return indices ? static_cast<int32_t>(indices->value.size()) : 0; }
  // Merges equal vertices (exactly equal positions and, with uvs, equal uvs) into an index list.
  // The search is quadratic: meant for small meshes.
  Mesh& toIndexed();
  // Flat face normals of an unindexed mesh, one per vertex of each whole triangle.
  std::vector<double>* generateNormals();

  // True when the mesh is indexed but has more vertices than 16-bit indices reach. Reported
  // once per vertex array.
  bool tooLargeToIndex();

 private:
  bool reportedTooLarge_ = false;
};

}  // namespace quorant
