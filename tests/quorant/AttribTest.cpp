// Vertex attributes: which part of the array an upload sends, and how values become GL's types.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "quorant/ShaderProgram.hpp"
#include "quorant/pieces/Attrib.hpp"
#include "support/RecordingGL.hpp"
#include "support/TraceCapture.hpp"

namespace {

using quorant::makeRef;
using quorant::Ref;
using quorant::pieces::Attrib;
using Element = Attrib::Element;

struct Mark {
  bool all;
  int32_t start;
  int32_t length;
};

// The upload that follows the marks on a record that was uploaded once already (20 values).
std::string uploadAfter(varnel_test::GLTestContext& ctx, std::vector<Mark> marks, size_t grownTo = 20) {
  auto a = makeRef<Attrib>("vertex", "float3");
  a->setValue(std::vector<double>(20, 1.0));
  a->upload(GL_ARRAY_BUFFER, Element::FLOAT);
  a->value.resize(grownTo, 2.0);
  for (const Mark& m : marks) a->setDirty(m.all, m.start, m.length);
  ctx.gl.calls.clear();
  a->upload(GL_ARRAY_BUFFER, Element::FLOAT);
  auto sent = ctx.gl.matching("glBuffer");
  return sent.empty() ? "" : sent.front() + (sent.size() > 1 ? " and more" : "");
}

TEST(Attrib, AnUploadSendsWhatWasMarked) {
  varnel_test::GLTestContext ctx;
  const struct {
    std::vector<Mark> marks;
    size_t grownTo;
    std::string sent;
  } cases[] = {
      // Nothing marked: nothing sent.
      {{}, 20, ""},
      // Ranges widen into one upload, at the byte offset of their first element.
      {{{false, 10, 5}, {false, 2, 3}}, 20, "glBufferSubData(34962, 8, 52)"},
      // A whole-array mark after a range replaces the buffer.
      {{{false, 10, 5}, {true, -1, -1}}, 20, "glBufferData(34962, 80, 35044)"},
      // A mark without the whole flag and without a start rewrites in place.
      {{{false, -1, -1}}, 20, "glBufferSubData(34962, 0, 80)"},
      // ... and stays in place whatever follows.
      {{{false, -1, -1}, {true, -1, -1}}, 20, "glBufferSubData(34962, 0, 80)"},
      // A range past the end of the array sends what exists.
      {{{false, 18, 10}}, 20, "glBufferSubData(34962, 72, 8)"},
      // A rewrite that reaches past the buffer's storage replaces the buffer instead.
      {{{false, 18, 4}}, 22, "glBufferData(34962, 88, 35044)"},
      {{{false, -1, -1}}, 24, "glBufferData(34962, 96, 35044)"},
  };
  for (const auto& c : cases) EXPECT_EQ(uploadAfter(ctx, c.marks, c.grownTo), c.sent);
}

TEST(Attrib, TheFirstUploadCreatesTheBufferAndEveryUploadBindsIt) {
  varnel_test::GLTestContext ctx;
  auto a = makeRef<Attrib>("uv", "float2");
  a->setValue({1, 2, 3, 4});
  a->setDirty(false, 1, 1);  // a new record is uploaded whole all the same
  a->upload(GL_ARRAY_BUFFER, Element::FLOAT);
  EXPECT_EQ(ctx.gl.take(), (std::vector<std::string>{"glGenBuffers(1) = 1", "glBindBuffer(34962, 1)",
                                                     "glBufferData(34962, 16, 35044)"}));
  // Writing into the live array sends nothing until it is marked.
  a->getValue()[0] = 9;
  auto b = makeRef<Attrib>("other", "float2");
  b->upload(GL_ARRAY_BUFFER, Element::FLOAT);
  ctx.gl.calls.clear();
  a->upload(GL_ARRAY_BUFFER, Element::FLOAT);
  EXPECT_EQ(ctx.gl.take(), (std::vector<std::string>{"glBindBuffer(34962, 1)"}));
  a = nullptr;
  EXPECT_EQ(ctx.gl.take(), (std::vector<std::string>{"glDeleteBuffers(1, ptr)"}));
}

TEST(Attrib, IndexValuesBecomeUnsignedShortsWithoutWrapping) {
  varnel_test::GLTestContext ctx;
  auto a = makeRef<Attrib>("~index", "uint3");
  a->setValue({0, 2.7, -1, 65535, 70000, NAN});
  a->upload(GL_ELEMENT_ARRAY_BUFFER, Element::UINT16);
  ASSERT_EQ(ctx.gl.lastBufferBytes.size(), 12u);
  uint16_t sent[6];
  std::memcpy(sent, ctx.gl.lastBufferBytes.data(), sizeof sent);
  EXPECT_EQ(std::vector<uint16_t>(sent, sent + 6), (std::vector<uint16_t>{0, 2, 0, 65535, 65535, 0}));

  // Every value at every place of a longer list: the ones converted four at a time and the last
  // ones, converted one by one, alike.
  const std::vector<double> values = {0, 2.7, -1, 65535, 70000, NAN, -0.0, 65534.9, -INFINITY, INFINITY, 1e300};
  const std::vector<uint16_t> expected = {0, 2, 0, 65535, 65535, 0, 0, 65534, 0, 65535, 65535};
  for (size_t shift = 0; shift < values.size(); ++shift) {
    std::vector<double> turned;
    std::vector<uint16_t> wanted;
    for (size_t k = 0; k < values.size(); ++k) {
      turned.push_back(values[(k + shift) % values.size()]);
      wanted.push_back(expected[(k + shift) % values.size()]);
    }
    a->setValue(turned);
    a->upload(GL_ELEMENT_ARRAY_BUFFER, Element::UINT16);
    ASSERT_EQ(ctx.gl.lastBufferBytes.size(), 2 * values.size());
    std::vector<uint16_t> got(values.size());
    std::memcpy(got.data(), ctx.gl.lastBufferBytes.data(), 2 * values.size());
    EXPECT_EQ(got, wanted) << "shifted by " << shift;
  }
}

TEST(Attrib, ADeclarationPointsItsLocationWithItsOwnLayout) {
  varnel_test::GLTestContext ctx;
  ctx.gl.missingNames = {"unused"};
  quorant::ShaderProgram program("p", "", "");
  auto found = Attrib::createForShader("texClip", program, "float", 4, 8, 2);
  auto missing = Attrib::createForShader("unused", program, "float");
  EXPECT_TRUE(varnel_test::traced("Warning! Attribute 'unused' couldn't be found in shader!"));
  EXPECT_EQ(missing->location, -1);
  ctx.gl.calls.clear();
  found->pointAtArrayBuffer();
  missing->pointAtArrayBuffer();
  auto shorts = Attrib::createForShader("ids", program, "uint", 1);
  shorts->pointAtArrayBuffer();
  EXPECT_EQ(ctx.gl.matching("glVertexAttribPointer"),
            (std::vector<std::string>{
                "glVertexAttribPointer(" + std::to_string(found->location) + ", 4, 5126, 0, 32, ptr)",
                "glVertexAttribPointer(" + std::to_string(shorts->location) + ", 1, 5123, 0, 0, null)"}));
}

}  // namespace
