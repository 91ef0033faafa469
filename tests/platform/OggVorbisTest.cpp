/*
 * Runs one embedded mono tone through the Ogg Vorbis decoder, both in a single call and as a
 * stream read in pieces. The intact file fixes the expected format and length, and the whole
 * decode then serves as the reference for the stream. Damaged copies of the same bytes check that
 * a failure comes with a reason.
 */
#include <gtest/gtest.h>

#include "platform/Assets.hpp"
#include "platform/OggVorbis.hpp"

namespace {
// A missing asset is recorded as a failure and gives an empty vector, since gtest's ASSERT macros
// cannot be used in a function that returns a value.
std::vector<uint8_t> toneFile() {
  auto b = platform::Assets::find("assets/test/tone.ogg");
  EXPECT_TRUE(b.has_value());
  return b ? std::vector<uint8_t>(b->begin(), b->end()) : std::vector<uint8_t>{};
}
}  // namespace

TEST(OggVorbis, DecodesTheExactLengthTheGeneratorWrote) {
  platform::PcmData pcm;
  std::string error;
  ASSERT_TRUE(platform::OggVorbis::decode(toneFile(), pcm, error)) << error;
  EXPECT_EQ(pcm.channels, 1);
  EXPECT_EQ(pcm.sampleRate, 22050);
  EXPECT_EQ(pcm.frames(), 4410);
}

TEST(OggVorbis, MalformedFilesFailWithAReason) {
  std::vector<uint8_t> file = toneFile();
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
  };
  std::vector<uint8_t> garbage(4096);
  for (size_t i = 0; i < garbage.size(); ++i) garbage[i] = static_cast<uint8_t>(i * 131 + 7);
  std::vector<uint8_t> notVorbis = file;
  // An Ogg page header takes 27 bytes and its one-entry segment table 1 more, so offset 28 is the
  // packet's first byte.
  notVorbis[28] ^= 0xff;  // the first packet's type and signature
  const Case cases[] = {
      {"empty", {}},
      {"garbage", garbage},
      {"cut inside the headers", std::vector<uint8_t>(file.begin(), file.begin() + 100)},
      {"damaged identification header", notVorbis},
  };
  for (const auto& c : cases) {
    platform::PcmData pcm;
    // A value no case would produce, so the 0 expected below proves that decode cleared the
    // output.
    pcm.channels = 9;
    std::string error;
    EXPECT_FALSE(platform::OggVorbis::decode(c.bytes, pcm, error)) << c.name;
    EXPECT_FALSE(error.empty()) << c.name;
    EXPECT_EQ(pcm.channels, 0) << c.name << ": the output is left empty";
    EXPECT_TRUE(pcm.samples.empty()) << c.name;
  }
}

TEST(OggVorbis, DamagedAudioPagesNeverCrash) {
  std::vector<uint8_t> file = toneFile();
  // Each pass damages a single byte of a fresh copy, from the middle of the file on. Decoding may
  // succeed or fail; only the matching result is checked.
  for (size_t at = file.size() / 2; at < file.size(); at += 97) {
    std::vector<uint8_t> bad = file;
    bad[at] ^= 0x5a;
    platform::PcmData pcm;
    std::string error;
    if (platform::OggVorbis::decode(bad, pcm, error)) {
      EXPECT_EQ(pcm.channels, 1);
      EXPECT_LE(pcm.frames(), 4410 + 2048);
    } else {
      EXPECT_FALSE(error.empty());
    }
  }
}

TEST(OggVorbis, AStreamReadInPiecesFromAnyFrameGivesTheDecodedSamples) {
  std::vector<uint8_t> file = toneFile();
  platform::PcmData whole;
  std::string error;
  ASSERT_TRUE(platform::OggVorbis::decode(file, whole, error)) << error;
  auto stream = platform::OggVorbis::Stream::open(file, error);
  ASSERT_TRUE(stream) << error;
  EXPECT_EQ(stream->channels(), 1);
  EXPECT_EQ(stream->sampleRate(), 22050);
  EXPECT_EQ(stream->frames(), 4410);
  for (int64_t from : {int64_t{0}, int64_t{1}, int64_t{1000}, int64_t{4409}}) {
    SCOPED_TRACE(from);
    ASSERT_TRUE(stream->seek(from));
    std::vector<int16_t> read;
    // 4410 is not a multiple of 333 (13 pieces make 4329), so reading from frame 0 must also cope
    // with a short piece.
    int16_t piece[333];
    while (int64_t n = stream->read(piece, 333)) read.insert(read.end(), piece, piece + n);
    // With one channel a frame number is also a sample index. The four-iterator form compares
    // lengths as well.
    EXPECT_TRUE(std::equal(read.begin(), read.end(), whole.samples.begin() + from, whole.samples.end()));
    EXPECT_EQ(static_cast<int64_t>(read.size()), 4410 - from);
  }
  EXPECT_FALSE(platform::OggVorbis::Stream::open(std::span<const uint8_t>(file.data(), 100), error));
  EXPECT_FALSE(error.empty());
}
