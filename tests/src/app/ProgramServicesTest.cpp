// The news check of the real program against the loopback site, through the input script's
// services step on a real window under Xvfb: a newer version with notes shows the update dialog,
// "Close" closes it, the hovered version corner, the what's-new page it opens, and a message from
// the maker. The shots are kept in test-output to look at.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "servers/TestHttpServer.hpp"
#include "src/app/ProgramFixture.hpp"
#include "support/SkipOrFail.hpp"
#include "support/Xvfb.hpp"

namespace {

using program_fixture::Program;
using varnel_test::TestHttpReply;
using varnel_test::TestHttpRequest;
using varnel_test::TestHttpServer;

int brightness(const std::vector<int>& rgb) { return rgb.size() == 3 ? rgb[0] + rgb[1] + rgb[2] : -1; }

// A site that answers the news check with `reply` and everything else with 404.
TestHttpServer::Handler newsSite(const std::string& reply) {
  return [reply](const TestHttpRequest& r) {
    TestHttpReply out;
    out.status = r.path == "/1/scripts/currentVersion" ? 200 : 404;
    out.body = out.status == 200 ? reply : "";
    return out;
  };
}

// Update dialog (shot), "Close" (276, 350); the corner hovered (shot), clicked: what's new
// (shot), its "Close" (276, 352).
TEST_F(Program, ANewerVersionShowsTheUpdateDialogAndTheCornerOpensWhatsNew) {
  if (!varnel_test::Xvfb::installed()) VARNEL_SKIP_OR_FAIL("Xvfb is not installed");
  TestHttpServer site(newsSite("ver=1.32&has=Trading+posts%2C+a+bigger+Nether+and+friends+to+meet+on+the+way."));
  varnel_test::Xvfb server;
  std::optional<std::string> display = server.start();
  ASSERT_TRUE(display) << "Xvfb did not start";
  const std::filesystem::path shots = std::filesystem::path(VARNEL_TEST_OUTPUT_DIR);
  std::filesystem::create_directories(shots);
  const std::filesystem::path update = shots / "version-update.png", closed = shots / "version-corner.png",
                              whatsNew = shots / "version-whats-new.png";
  for (const auto& p : {update, closed, whatsNew}) std::filesystem::remove(p);
  const std::string script = "0 services " + site.url("") + " - -\n" + "330 shot " + update.string() + "\n" +
                             click(335, 276, 350) + "345 move 10 408\n350 shot " + closed.string() + "\n" +
                             click(352, 10, 408) + "360 shot " + whatsNew.string() + "\n" + click(365, 276, 352) +
                             "375 quit\n";
  std::optional<int> code = runScript("update.txt", script, onDisplay(*display));
  ASSERT_TRUE(code);
  EXPECT_EQ(*code, 0) << output;
  ASSERT_EQ(site.requestCount(), 1u);
  EXPECT_EQ(site.requests()[0].query, "version=1.31.1");

  // The update dialog's black panel at (426, 357) is gone once closed; the what's-new page's
  // blue feature panel fills (100, 200).
  EXPECT_LT(brightness(shotPixel(update, 552, 414, 426, 357)), 30);
  EXPECT_GT(brightness(shotPixel(closed, 552, 414, 426, 357)), 60);
  const std::vector<int> feature = shotPixel(whatsNew, 552, 414, 100, 200);
  ASSERT_EQ(feature.size(), 3u);
  EXPECT_GT(feature[2], feature[0] + 40);
}

TEST_F(Program, AMessageFromTheMakerShowsWrapped) {
  if (!varnel_test::Xvfb::installed()) VARNEL_SKIP_OR_FAIL("Xvfb is not installed");
  TestHttpServer site(newsSite(
      "isMessage=true&has=Thank+you+all+for+playing!+The+servers+move+house+this+weekend%2C+so+the+hunt+may+rest+"
      "for+an+hour+or+two.+Happy+digging!"));
  varnel_test::Xvfb server;
  std::optional<std::string> display = server.start();
  ASSERT_TRUE(display) << "Xvfb did not start";
  const std::filesystem::path shots = std::filesystem::path(VARNEL_TEST_OUTPUT_DIR);
  std::filesystem::create_directories(shots);
  const std::filesystem::path message = shots / "version-message.png";
  std::filesystem::remove(message);
  const std::string script = "0 services " + site.url("") + " - -\n330 shot " + message.string() + "\n340 quit\n";
  std::optional<int> code = runScript("message.txt", script, onDisplay(*display));
  ASSERT_TRUE(code);
  EXPECT_EQ(*code, 0) << output;
  EXPECT_LT(brightness(shotPixel(message, 552, 414, 426, 357)), 30);
}

}  // namespace
