// Loading a skin picture by address against the loopback skin database: a keyed 272 x 22 PNG
// becomes the skin's picture; every other answer, or none, fails the load and keeps the pixels,
// and frames go on meanwhile; the newest of two loads into one skin wins; the address is built
// from the site and the id alone.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/net/Http.hpp"
#include "quorant/ImageData.hpp"
#include "quorant/Web.hpp"
#include "skins/Skin.hpp"
#include "skins/SkinLoader.hpp"
#include "src/skins/SkinTestSupport.hpp"

namespace varnel_test {
namespace {

using varnel::Skin;
using varnel::SkinLoader;

uint32_t crc32(const uint8_t* p, size_t n) {
  uint32_t c = 0xFFFFFFFFu;
  for (size_t i = 0; i < n; ++i) {
    c ^= p[i];
    for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1u)));
  }
  return ~c;
}

// A small PNG whose header claims another size: a decoder that believed it would reserve the
// claimed pixels before it found the data short.
std::string claimingSize(uint32_t w, uint32_t h) {
  std::string file = pngOf(quorant::ImageData(4, 4));
  auto put = [&file](size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) file[at + static_cast<size_t>(i)] = static_cast<char>((v >> (24 - 8 * i)) & 0xFF);
  };
  put(16, w);  // IHDR: length, "IHDR", width, height ...
  put(20, h);
  put(29, crc32(reinterpret_cast<const uint8_t*>(file.data()) + 12, 17));
  return file;
}

class SkinDownloadTest : public testing::Test {
 protected:
  void TearDown() override {
    platform::net::Http::resetTestOverrides();
    quorant::Web::reset();
    platform::MainThread::reset();
  }
  struct Heard {
    int loaded = 0;
    int failed = 0;
  };
  // Starts the load and checks it returns at once, loading; then delivers it.
  static Heard load(const std::string& url, const quorant::Ref<Skin>& skin) {
    Heard h;
    SkinLoader::getSkinFrom(
        url, skin, [&h](Skin&) { ++h.loaded; }, [&h] { ++h.failed; });
    EXPECT_TRUE(skin->loading || skin->failed);
    EXPECT_TRUE(deliverReplies());
    return h;
  }
};

TEST_F(SkinDownloadTest, AKeyedPictureArrivesInTheSameImage) {
  SkinDatabase db;
  auto served = skinPicture(0xFFFF00FFu, 0xFF224466u);
  served->data->setPixel32(50, 20, 0xFFFF01FFu);
  db.put("42", pngOf(*served->data));
  auto skin = quorant::makeRef<Skin>();
  const quorant::Ref<quorant::Image> own = skin->image;
  Heard h = load(SkinLoader::skinAddress("42"), skin);
  EXPECT_EQ(h.loaded, 1);
  EXPECT_EQ(h.failed, 0);
  EXPECT_EQ(skin->image.get(), own.get());
  EXPECT_EQ(own->data->getPixel32(3, 5), 0xFF224466u);
  EXPECT_EQ(own->data->getPixel32(0, 0), 0u);   // keyed
  EXPECT_EQ(own->data->getPixel32(50, 20), 0u);  // the other magenta too
  // A finished load leaves `loaded` false: only loading and failed tell it apart.
  EXPECT_FALSE(skin->loading || skin->loaded || skin->failed);
  EXPECT_EQ(db.targets(), std::vector<std::string>{"/1/skins/42.png"});
}

TEST_F(SkinDownloadTest, EveryOtherAnswerFailsAndKeepsThePixels) {
  platform::net::Http::setTestTimeouts(2000, 800);
  TestHttpReply reply;
  TestHttpServer server([&reply](const TestHttpRequest&) { return reply; });
  auto png = [](int32_t w, int32_t h) {
    quorant::ImageData d(w, h);
    d.fillRect(d.whole(), 0xFF00FF00u);
    return pngOf(d);
  };
  struct Case {
    const char* what;
    std::string body;
    int status = 200;
    size_t generatedBytes = 0;
    bool neverAnswer = false;
  } cases[] = {
      {"272 x 23", png(272, 23)},
      {"272 x 44", png(272, 44)},
      {"271 x 22", png(271, 22)},
      {"a header of 4000 x 4000", claimingSize(4000, 4000)},
      {"not a PNG", "<html>a page</html>"},
      {"a PNG cut short", png(272, 22).substr(0, 60)},
      {"status 404", png(272, 22), 404},
      {"a 5 MB body", "", 200, size_t{5} << 20},
      {"a silent server", "", 200, 0, true},
  };
  for (const Case& c : cases) {
    reply = TestHttpReply();
    reply.body = c.body;
    reply.status = c.status;
    reply.generatedBytes = c.generatedBytes;
    reply.neverAnswer = c.neverAnswer;
    auto skin = quorant::makeRef<Skin>(skinPicture(0xFF808080u));
    const std::vector<uint32_t> before = pixelsOf(*skin->image);
    Heard h = load(server.url("/1/skins/7.png"), skin);
    EXPECT_EQ(h.failed, 1) << c.what;
    EXPECT_EQ(h.loaded, 0) << c.what;
    EXPECT_TRUE(skin->failed && !skin->loading && !skin->loaded) << c.what;
    EXPECT_EQ(pixelsOf(*skin->image), before) << c.what;
    EXPECT_EQ(skin->image->width, 272u) << c.what;
  }
}

TEST_F(SkinDownloadTest, TheNewestOfTwoLoadsIntoOneSkinWins) {
  SkinDatabase db;
  db.put("first", pngOf(*skinPicture(0xFF111111u, 0xFF0000F1u)->data), 400);
  db.put("second", pngOf(*skinPicture(0xFF222222u, 0xFF0000F2u)->data));
  auto skin = quorant::makeRef<Skin>();
  std::vector<std::string> heard;
  SkinLoader::getSkinFrom(
      SkinLoader::skinAddress("first"), skin, [&](Skin&) { heard.push_back("first"); },
      [&] { heard.push_back("first failed"); });
  SkinLoader::getSkinFrom(
      SkinLoader::skinAddress("second"), skin, [&](Skin&) { heard.push_back("second"); },
      [&] { heard.push_back("second failed"); });
  ASSERT_TRUE(deliverReplies());
  EXPECT_EQ(heard, std::vector<std::string>{"second"});
  EXPECT_EQ(skin->image->data->getPixel32(3, 5), 0xFF0000F2u);
  EXPECT_FALSE(skin->loading || skin->failed);

  // The older failing after the newer began changes no flag either.
  SkinLoader::getSkinFrom(SkinLoader::skinAddress("missing"), skin, nullptr, [&] { heard.push_back("missing"); });
  SkinLoader::getSkinFrom(SkinLoader::skinAddress("first"), skin, [&](Skin&) { heard.push_back("first"); });
  ASSERT_TRUE(deliverReplies());
  EXPECT_EQ(heard, (std::vector<std::string>{"second", "first"}));
  EXPECT_FALSE(skin->failed);
}

TEST_F(SkinDownloadTest, AddressesComeFromTheSiteAndTheIdAlone) {
  // No site: offline, the load fails at once.
  varnel::ServiceAddresses::setTestSiteUrl("");
  EXPECT_EQ(SkinLoader::skinAddress("5"), "");
  auto skin = quorant::makeRef<Skin>();
  int failed = 0;
  SkinLoader::getSkinFrom(SkinLoader::skinAddress("5"), skin, nullptr, [&] { ++failed; });
  EXPECT_EQ(failed, 1);
  EXPECT_TRUE(skin->failed);
  // Nothing but a web address is ever loaded.
  for (const char* notWeb : {"/etc/passwd", "file:///etc/passwd", "assets/images/world/quibbet.png", "ftp://x/y.png"}) {
    SkinLoader::getSkinFrom(notWeb, skin, nullptr, [&] { ++failed; });
    EXPECT_EQ(quorant::Web::pending(), 0) << notWeb;
  }
  EXPECT_EQ(failed, 5);

  SkinDatabase db;
  EXPECT_EQ(SkinLoader::skinAddress("12"), db.server().url("/1/skins/12.png"));
  load(SkinLoader::skinAddress("../a/b?c=d#e f"), skin);
  load(SkinLoader::skinAddress(""), skin);
  EXPECT_EQ(db.targets(), (std::vector<std::string>{"/1/skins/..%2Fa%2Fb%3Fc%3Dd%23e%20f.png", "/1/skins/.png"}));
}

}  // namespace
}  // namespace varnel_test
