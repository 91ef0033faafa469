// The Scavenger Hunt screen in the real program, through the input script on an Xvfb window,
// against a loopback site (matchmaking, the skin search and its pictures) and a scripted
// multiplayer server that the script's services step points the program at: from the world list
// through "Minigames" and "Scavenger Hunt" to the start page, a display name typed on the name
// page with its four skin results, "Create", and the host's lobby of seven with its code, a chat
// line's unread mark and the chat tab, at 552 x 414 and at 1104 x 828; and without a site the
// "Connection Error" dialog. The shots are kept in test-output to look at.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "quorant/Image.hpp"
#include "servers/TestHttpServer.hpp"
#include "servers/TestWebSocketServer.hpp"
#include "src/app/ProgramFixture.hpp"
#include "src/skins/SkinTestSupport.hpp"
#include "support/SkipOrFail.hpp"
#include "support/Xvfb.hpp"

namespace {

using namespace program_fixture;
using varnel_test::TestWsScript;
using varnel_test::TestWsSend;

// The party the server makes for "Ana": the player and six others.
std::string createdParty() {
  std::string members = R"({"id":"me","n":"Ana","s":""})";
  const char* names[] = {"Bo", "Cyrus", "Dee", "Elif", "Femi", "Gus"};
  for (int i = 0; i < 6; ++i)
    members += ",{\"id\":\"m" + std::to_string(i) + "\",\"n\":\"" + names[i] + "\",\"s\":\"\"}";
  return R"(2;1{"t":"K3Q9ZZA","h":"me","m":[)" + members + "]}";
}

TestWsScript partyServer() {
  TestWsScript s;
  s.onOpen = {{"0;1me"}};
  s.onText = [](const std::string& text) -> std::vector<TestWsSend> {
    if (text.rfind("cdAna", 0) == 0) return {{R"(1;1{"u":"Ana"})"}};
    if (text.rfind("cpAna,", 0) == 0)
      return {{createdParty()},
              {R"(5;[{"p":8,"m":"m1","d":"Hi all, ready when you are!"}])", TestWsSend::Kind::TEXT, 400}};
    return {};
  };
  return s;
}

// A skin of our own: a head, a shirt of `shirt` and trousers in every pose.
std::string skinFile(uint32_t shirt) {
  auto image = quorant::makeRef<quorant::Image>(272, 22);
  quorant::ImageData& d = *image->data;
  for (int32_t pose = 0; pose < 17; ++pose) {
    const int32_t x = pose * 16;
    d.fillRect({x + 4, 0, 8, 8}, 0xFFE0B090u);
    d.fillRect({x + 4, 0, 8, 2}, 0xFF503020u);
    d.setPixel32(x + 6, 4, 0xFF202020u);
    d.setPixel32(x + 9, 4, 0xFF202020u);
    d.fillRect({x + 4, 8, 8, 8}, shirt);
    d.fillRect({x + 4, 16, 8, 6}, 0xFF303870u);
  }
  return varnel_test::pngOf(d);
}

TEST_F(Program, TheScavengerHuntFromTheWorldListToAPartyLobby) {
  if (!varnel_test::Xvfb::installed()) VARNEL_SKIP_OR_FAIL("Xvfb is not installed");
  varnel_test::Xvfb display;
  std::optional<std::string> name = display.start();
  ASSERT_TRUE(name) << "Xvfb did not start";
  const std::filesystem::path shots = std::filesystem::path(VARNEL_TEST_OUTPUT_DIR);
  std::filesystem::create_directories(shots);
  std::vector<std::filesystem::path> shot;
  for (const char* n : {"start", "name", "lobby", "chat", "large"}) {
    shot.push_back(shots / (std::string("end-to-end-scavenger-") + n + ".png"));
    std::filesystem::remove(shot.back());
  }

  varnel_test::TestWebSocketServer party(partyServer());
  const std::string skin = skinFile(0xFF2E8B57u);
  std::string ws = party.url();
  varnel_test::TestHttpServer site([ws, skin](const varnel_test::TestHttpRequest& r) {
    varnel_test::TestHttpReply reply;
    if (r.path == "/1/scripts/connectScavenger") {
      reply.body = "1s=" + ws;
    } else if (r.path == "/1/scripts/getSkins") {
      reply.body =
          "s=1&id1=11&n1=Knight&a1=Ann&id2=12&n2=Miner&a2=Bo&id3=13&n3=Diver&a3=Cy&id4=14&n4=Baker&a4=Di"
          "&id5=15";
    } else if (r.path.rfind("/1/skins/", 0) == 0) {
      reply.body = skin;
      reply.contentType = "image/png";
    } else {
      reply.status = 404;
    }
    return reply;
  });
  // Start page "Create" (451, 228); the name page's field is focused on its first frame, its
  // submit button at (448, 344); the host's reveal box (436, 251); the chat tab (160, 207).
  const std::string script = "0 services " + site.url("") + " " + ws + " -\n" + click(330, 276, 173) +
                             click(340, 383, 157) + click(346, 300, 191) + "352 shot " + shot[0].string() + "\n" +
                             click(354, 451, 228) + "360 wait-idle\n400 text Ana\n420 shot " + shot[1].string() + "\n" +
                             click(422, 448, 344) + "460 wait-idle\n" + click(470, 436, 251) + "500 shot " +
                             shot[2].string() + "\n" + click(502, 160, 207) + "510 shot " + shot[3].string() +
                             "\n520 resize 1104 828\n540 shot " + shot[4].string() + "\n550 quit\n";
  std::optional<int> code = runScript("scavenger.txt", script, onDisplay(*name));
  ASSERT_EQ(code, std::optional<int>(0)) << output;
  for (const auto& path : shot) EXPECT_TRUE(std::filesystem::exists(path)) << path << "\n" << output;

  const std::vector<std::string> heard = party.received();
  auto sent = [&](const std::string& prefix) {
    for (const std::string& t : heard)
      if (t.rfind(prefix, 0) == 0) return true;
    return false;
  };
  EXPECT_TRUE(sent("cdAna")) << "the name went to the server";
  EXPECT_TRUE(sent("cpAna,")) << "then the party was created";
}

TEST_F(Program, WithoutItsSiteTheScavengerHuntSaysConnectionError) {
  if (!varnel_test::Xvfb::installed()) VARNEL_SKIP_OR_FAIL("Xvfb is not installed");
  varnel_test::Xvfb display;
  std::optional<std::string> name = display.start();
  ASSERT_TRUE(name) << "Xvfb did not start";
  const std::filesystem::path shot = std::filesystem::path(VARNEL_TEST_OUTPUT_DIR) / "end-to-end-scavenger-offline.png";
  std::filesystem::create_directories(shot.parent_path());
  std::filesystem::remove(shot);
  // A site that refuses every connection: port 1 on the loopback.
  const std::string script = "0 services http://127.0.0.1:1 - -\n" + click(330, 276, 173) + click(340, 383, 157) +
                             click(346, 300, 191) + click(354, 451, 228) + "360 wait-idle\n380 shot " + shot.string() +
                             "\n390 quit\n";
  std::optional<int> code = runScript("offline.txt", script, onDisplay(*name));
  ASSERT_EQ(code, std::optional<int>(0)) << output;
  EXPECT_TRUE(std::filesystem::exists(shot)) << output;
}

}  // namespace
