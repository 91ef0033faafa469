// The warm-up's draws on a real GL context: every listed state names a program the warm-up
// makes, and drawing them all into a scene changes none of its pixels and gives no program a
// default image of the warm-up's own (a program's first image becomes what its other entities
// draw with).
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "../../quorant/DrawTestHelpers.hpp"
#include "quorant/DrawStates.hpp"
#include "quorant/Rectangle.hpp"
#include "quorant/Scene.hpp"
#include "quorant/ShaderProgram.hpp"
#include "render/DrawWarmUp.hpp"

namespace {

using DrawWarmUpPixels = varnel_test::RealGLTest;

TEST_F(DrawWarmUpPixels, WarmingEveryStateChangesNoPixelAndNoProgram) {
  quorant::Ref<quorant::Scene> scene = varnel_test::canvas(8, 8);
  scene->fillRect(quorant::Rectangle(0, 0, 4, 8), quorant::Color(0xFF336699u));
  scene->fillRect(quorant::Rectangle(4, 0, 4, 4), quorant::Color(0x80FFFFFFu));
  scene->render();
  const std::vector<uint8_t> before = scene->toImage()->data->bytes;

  // Each name makes the program the draw states call by that name.
  std::map<std::string, quorant::Ref<quorant::ShaderProgram>> programs;
  for (std::string_view id : varnel::DrawWarmUp::programIds()) {
    quorant::Ref<quorant::ShaderProgram> made = varnel::DrawWarmUp::program(id);
    ASSERT_TRUE(made) << id;
    EXPECT_EQ(quorant::DrawStates::nameOf(*made), id);
    programs[std::string(id)] = made;
  }
  std::map<std::string, size_t> samplers;
  for (const auto& [id, program] : programs) samplers[id] = program->textureBuffers->entries().size();
  for (std::string_view line : varnel::DrawWarmUp::states()) {
    const std::optional<quorant::DrawState> state = quorant::DrawState::parse(line);
    ASSERT_TRUE(state) << line;
    auto program = programs.find(state->program);
    ASSERT_NE(program, programs.end()) << "no program of that id is made: " << line;
    quorant::DrawStates::warm(*state, program->second, *scene);
  }

  EXPECT_EQ(scene->toImage()->data->bytes, before);
  for (const auto& [id, program] : programs) EXPECT_EQ(program->textureBuffers->entries().size(), samplers[id]) << id;
}

}  // namespace
