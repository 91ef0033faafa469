// The world screen's text formatters: remaining time and word wrapping.
#include <gtest/gtest.h>

#include <string>

#include "app/Game.hpp"
#include "quorant/BitmapFont.hpp"
#include "ui/Fonts.hpp"

namespace {

using varnel::Fonts;
using varnel::Game;

TEST(GameTexts, SecondsAsMinutesAndTwoDigitSeconds) {
  struct Case {
    int32_t seconds;
    const char* text;
  };
  const Case cases[] = {{0, "0:00"},    {5, "0:05"},     {59, "0:59"},   {65, "1:05"},
                        {600, "10:00"}, {3600, "60:00"}, {-65, "-1:0-5"}};
  for (const Case& c : cases) EXPECT_EQ(Game::secondsToString(c.seconds), c.text) << c.seconds;
}

// In basis33 every glyph advances 7 pixels.
TEST(GameTexts, WordWrapInAFixedWidthFont) {
  const quorant::BitmapFont& font = *Fonts::get_basis33();
  struct Case {
    const char* text;
    int32_t width;
    int32_t maxLines;
    const char* wrapped;
  };
  const Case cases[] = {
      {"hello world", 50, 0, "hello\nworld"},
      // No break at the space of "o wo": the first two characters of a line are never looked at.
      {"hello world", 40, 0, "hell\no wo\nrld"},
      {"aaaaaaaaaaaa", 50, 0, "aaaaaa\naaaaaa"},
      {"hello world\r\rsecond", 50, 0, "hello\nworld\nsecond"},
      {"hello world", 50, 1, "hello"},
      {"", 50, 0, ""},
      {"hello\r", 50, 0, "hello"},
      // One space of a run goes; the others start the next line.
      {"aaaa   bbbb", 50, 0, "aaaa\n  bbbb"},
      // A character the font cannot draw adds nothing; "é" is one character.
      {"a\u20acb", 15, 0, "a\u20acb"},
      {"\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9", 50, 0, "\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\n\u00e9\u00e9"},
      // Too narrow for two characters: one a line.
      {"abc", 7, 0, "a\nb\nc"},
      {"abc", 8, 0, "a\nb\nc"},
      {"abc", 0, 0, "a\nb\nc"},
      {"abc", -20, 0, "a\nb\nc"},
      {"abc", 8, 2, "a\nb"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Game::wordWrap(c.text, font, c.width, c.maxLines), c.wrapped)
        << "\"" << c.text << "\" at " << c.width << ", " << c.maxLines << " lines";
}

TEST(GameTexts, WordWrapMeasuresProportionalAdvances) {
  // In volter "i" advances 2 and "m" 8: ten of each stay below 21 and 81, and a line broken
  // without a space holds one fewer.
  const quorant::BitmapFont& font = *Fonts::get_volter();
  EXPECT_EQ(Game::wordWrap("iiiiiiiiiiii", font, 21), "iiiiiiiii\niii");
  EXPECT_EQ(Game::wordWrap("mmmmmmmmmmmm", font, 81), "mmmmmmmmm\nmmm");
  EXPECT_EQ(Game::wordWrap("Hi there, friend", font, 50), "Hi there,\nfriend");
}

}  // namespace
