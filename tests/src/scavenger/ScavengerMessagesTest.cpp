// The client's messages as they go on the wire, through a connection that reaches no network:
// the exact text of every kind, the value forms (numbers, the held item, the skin), the side
// effects each has, and a client that is not connected sending nothing and changing nothing.
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "globalsave/GlobalSave.hpp"
#include "quorant/Base64.hpp"
#include "quorant/Image.hpp"
#include "quorant/WebSocket.hpp"
#include "scavenger/ScavengerManager.hpp"
#include "scavenger/ScavengerWire.hpp"
#include "scavenger/Scavenger_Member.hpp"
#include "skins/SkinLoader.hpp"
#include "src/globalsave/SettingsFixture.hpp"
#include "src/scavenger/ScavengerTap.hpp"
#include "ui/Console.hpp"

namespace {

using quorant::Dyn;
using varnel::ScavengerManager;
using varnel::ScavengerWire;

// The manager's state and the socket's test hooks are static, so what one test sets would carry
// over into the next; the teardown puts both back.
class ScavengerMessages : public varnel_test::SettingsFixture {
 protected:
  // The settings are open, as the game opens them at start-up: a new name is saved there.
  void SetUp() override {
    SettingsFixture::SetUp();
    varnel::GlobalSave::initialize(nullptr);
  }
  void TearDown() override {
    // The manager goes first, so its reset still runs with whatever hooks the test left set and
    // with the settings fixture not yet torn down.
    ScavengerManager::reset();
    quorant::WebSocket::resetTestHooks();
    SettingsFixture::TearDown();
  }
  // An item is a list read by position: type, count, damage, extras. Left out, the extras are an
  // empty map, which goes on the wire as {}.
  static Dyn itemOf(Dyn type, Dyn count, Dyn damage, Dyn extras = Dyn::map()) {
    return Dyn::array({std::move(type), std::move(count), std::move(damage), std::move(extras)});
  }
};

TEST_F(ScavengerMessages, EveryKindHasItsExactText) {
  varnel_test::ScavengerTap tap;
  // Encoded the same way as in the messages, and needed before the table is built, since the
  // expected texts are joined there.
  std::string skin = ScavengerManager::getBytesFromImage(*varnel::SkinLoader::frames->image);
  // The party cases below expect this name even though two display-name cases run before them:
  // changing the display name leaves this field as it is.
  ScavengerManager::username = "Mole";
  // Only the id reaches the message, so the name "Kim" must not show up in "kmm7". The case holds
  // this member by reference, so it has to outlive the loop.
  varnel::Scavenger_Member kicked("m7", "Kim", false, "");
  struct Case {
    std::function<void()> send;
    std::string text;
  };
  // A kind's two letters are followed directly by its values. The heartbeat rounds to two
  // decimals: 12.3456 gives 12.35, 0.125 gives 0.13, and -0.004 gives a plain 0 with no minus
  // sign. The throw is not rounded, so a third keeps fifteen digits. Chat text goes out as typed,
  // its commas and semicolons included.
  const std::vector<Case> cases = {
      {[] { ScavengerManager::packetToServer_add30s(); }, "a3"},
      {[] { ScavengerManager::packetToServer_changeDisplayName("Digger"); }, "cdDigger"},
      {[] { ScavengerManager::packetToServer_changeDisplayName("Digger", true); }, "cdDigger," + skin},
      {[] { ScavengerManager::packetToServer_changeHandItem(Dyn()); }, "ch"},
      {[] { ScavengerManager::packetToServer_changeHandItem(itemOf(Dyn("air"), Dyn(0), Dyn(0))); },
       "ch[\"air\",0,0,{}]"},
      {[] { ScavengerManager::packetToServer_createParty(); }, "cpMole," + skin},
      {[] { ScavengerManager::packetToServer_destroyDirtBall("b1", false); }, "dkb1;0"},
      {[] { ScavengerManager::packetToServer_destroyDirtBall("b1", true); }, "dkb1;1"},
      {[] { ScavengerManager::packetToServer_headSpin(); }, "hs"},
      {[] { ScavengerManager::packetToServer_heartbeat(12.3456, -0.004, 3, 0.125, 4, 5, 6, true, false, 0.1 + 0.2, 1, 0); },
       "hb12.35;0;3;0.13;4;5;6;1;0;0.3;1;0"},
      {[] {
         // NaN and both infinities must go out as 0, because printf's own form would put words
         // such as "nan" or "inf" into a numeric field. A huge finite value is kept, exponent and
         // all.
         double inf = std::numeric_limits<double>::infinity();
         ScavengerManager::packetToServer_heartbeat(NAN, inf, -inf, 1e20, 0, 0, 0, false, true, NAN, 0, 1);
       },
       "hb0;0;0;1e+20;0;0;0;0;1;0;0;1"},
      {[] { ScavengerManager::packetToServer_joinLate(); }, "jl"},
      {[] { ScavengerManager::packetToServer_joinParty("K3Q9"); }, "jpK3Q9,Mole," + skin},
      {[] { ScavengerManager::packetToServer_joinParty(""); }, "jp,Mole," + skin},
      {[&] { ScavengerManager::packetToServer_kickMember(kicked); }, "kmm7"},
      {[] { ScavengerManager::packetToServer_leaveParty(); }, "lp"},
      {[] { ScavengerManager::packetToServer_ping(); }, "pg"},
      {[] { ScavengerManager::packetToServer_playSolo(); }, "ps"},
      {[] { ScavengerManager::packetToServer_sendChat("hi, all; ok"); }, "schi, all; ok"},
      {[] { ScavengerManager::packetToServer_sendChat(""); }, "sc"},
      {[] { ScavengerManager::packetToServer_throwDirtBall(11.5, 0.25); }, "db11.5;0.25"},
      {[] { ScavengerManager::packetToServer_throwDirtBall(1.0 / 3, 12.0); }, "db0.333333333333333;12"},
  };
  for (const Case& c : cases) {
    tap.texts.clear();
    c.send();
    // Comparing the whole list also catches a case that sends nothing or sends twice. The label is
    // cut to 40 characters because a skin makes the text tens of thousands long.
    EXPECT_EQ(tap.texts, std::vector<std::string>{c.text}) << c.text.substr(0, 40);
  }
}

// The held item's parts are JSON values (mended: a quote in the type, or a text damage, broke
// every member's reading of the list); a null or empty damage becomes 0 in the item itself.
TEST_F(ScavengerMessages, TheHeldItemIsAJsonList) {
  varnel_test::ScavengerTap tap;
  Dyn nested = Dyn::map();
  nested.set("inner", Dyn::map());
  // The value is set through what get returns, and the last case relies on that reaching the map
  // inside nested.
  nested.get("inner").set("n", Dyn(2));
  struct Case {
    Dyn item;
    const char* text;
  };
  const Case cases[] = {
      {itemOf(Dyn("IronSword"), Dyn(1), Dyn(12)), "ch[\"IronSword\",1,12,{}]"},
      {itemOf(Dyn("a\"b"), Dyn(1), Dyn(0)), "ch[\"a\\\"b\",1,0,{}]"},
      {itemOf(Dyn("dt"), Dyn(3), Dyn("worn")), "ch[\"dt\",3,\"worn\",{}]"},
      {itemOf(Dyn("dt"), Dyn(3), Dyn()), "ch[\"dt\",3,0,{}]"},
      {itemOf(Dyn("dt"), Dyn(3), Dyn("")), "ch[\"dt\",3,0,{}]"},
      {itemOf(Dyn("pt"), Dyn(1), Dyn(0), nested), "ch[\"pt\",1,0,{\"inner\":{\"n\":2}}]"},
  };
  for (const Case& c : cases) {
    tap.texts.clear();
    ScavengerManager::packetToServer_changeHandItem(c.item);
    EXPECT_EQ(tap.texts, std::vector<std::string>{c.text});
  }
  // These two rows began with a null and an empty damage. Sending writes the 0 into the list the
  // row refers to, so the checks must come after the loop.
  EXPECT_TRUE(cases[3].item.get(2).isInt());
  EXPECT_EQ(cases[4].item.get(2).asInt(), 0);
}

// The count plays no part in what is a repeat: the second "dt" has 5 instead of 1 and is still
// dropped. A "pt" also counts its extras' type, so speed and jumpboost are separate finds and five
// calls give three messages.
TEST_F(ScavengerMessages, AFoundItemIsReportedOncePerKindAndGame) {
  varnel_test::ScavengerTap tap;
  Dyn potion = Dyn::map();
  potion.set("type", Dyn("speed"));
  Dyn otherPotion = Dyn::map();
  otherPotion.set("type", Dyn("jumpboost"));
  ScavengerManager::packetToServer_foundItem(itemOf(Dyn("dt"), Dyn(1), Dyn(0)));
  ScavengerManager::packetToServer_foundItem(itemOf(Dyn("dt"), Dyn(5), Dyn(0)));
  ScavengerManager::packetToServer_foundItem(itemOf(Dyn("pt"), Dyn(1), Dyn(0), potion));
  ScavengerManager::packetToServer_foundItem(itemOf(Dyn("pt"), Dyn(1), Dyn(0), otherPotion));
  ScavengerManager::packetToServer_foundItem(itemOf(Dyn("pt"), Dyn(1), Dyn(0), potion));
  EXPECT_EQ(tap.texts, (std::vector<std::string>{"fidt;", "fipt;speed", "fipt;jumpboost"}));
  ScavengerManager::initNewGame();
  ScavengerManager::packetToServer_foundItem(itemOf(Dyn("dt"), Dyn(1), Dyn(0)));
  // Had the new game not forgotten the earlier finds, the last text would still be
  // "fipt;jumpboost".
  EXPECT_EQ(tap.texts.back(), "fidt;");
}

TEST_F(ScavengerMessages, SideEffectsHappenOnlyWhenConnected) {
  std::vector<std::string> heard;
  quorant::WebSocket::setTestLoopback(true);
  quorant::WebSocket::sendProbe = [&](const quorant::WebSocket&, const std::string& t) { heard.push_back(t); };
  ScavengerManager::WEBSOCKET_URI = "ws://a.test/";
  varnel::Console::clearAll();
  varnel::Console::newLine("kept");
  // The first pass has no socket at all; the second has one that was opened but not ticked, so it
  // is still connecting. Both must behave alike.
  for (bool connecting : {false, true}) {
    if (connecting) ScavengerManager::openSocket();  // a socket, not open yet
    ScavengerManager::packetToServer_changeDisplayName("Digger", true);
    ScavengerManager::packetToServer_createParty();
    ScavengerManager::packetToServer_joinParty("K3Q9");
    ScavengerManager::packetToServer_foundItem(itemOf(Dyn("dt"), Dyn(1), Dyn(0)));
    ScavengerManager::packetToServer_heartbeat(1, 2, 3, 4, 5, 6, 7, true, true, 8, 9, 0);
    ScavengerManager::packetToServer_ping();
    EXPECT_TRUE(heard.empty());
    // An unset name and any other saved name both pass; the value is read only after the check
    // that there is one.
    EXPECT_FALSE(varnel::GlobalSave::scavengerUsername.has_value() &&
                 *varnel::GlobalSave::scavengerUsername == "Digger");
    EXPECT_FALSE(ScavengerManager::creatingParty);
    // The "kept" line must survive here, while the same party calls leave the console empty once
    // connected.
    EXPECT_EQ(varnel::Console::messageHistory.size(), 1u);
    // A find that was not sent must not be marked, or it would be dropped as a repeat after the
    // connection opens.
    EXPECT_TRUE(ScavengerManager::alreadyAttemptedToCollect.empty());
  }
  ScavengerManager::tick();  // now open
  ScavengerManager::packetToServer_changeDisplayName("Digger");
  EXPECT_EQ(varnel::GlobalSave::scavengerUsername.value_or(""), "Digger");
  ScavengerManager::packetToServer_createParty();
  EXPECT_TRUE(ScavengerManager::creatingParty);
  ScavengerManager::packetToServer_joinParty("K3Q9");
  EXPECT_TRUE(varnel::Console::messageHistory.empty());
  // One message each for the name, the created party and the joined party; nothing from the two
  // earlier passes was queued and sent late.
  EXPECT_EQ(heard.size(), 3u);
}

// The skin: every pixel as alpha, red, green, blue, in Base64; 31,916 characters for the skin
// picture, and decoded it gives the picture back.
TEST_F(ScavengerMessages, TheSkinTextDecodesBackToThePicture) {
  quorant::Image picture(272, 22, 0x00000000);
  // The varying part peaks at 271 * 977 + 21 * 31 = 265418, which stays below the alpha byte. As
  // 21 * 31 is less than 977, no two pixels are equal, so swapped rows and columns would show.
  for (int32_t x = 0; x < 272; ++x)
    for (int32_t y = 0; y < 22; ++y) picture.setPixel(x, y, static_cast<uint32_t>(0x80000000u | (x * 977 + y * 31)));
  std::string text = ScavengerManager::getBytesFromImage(picture);
  // 272 * 22 pixels of 4 bytes are 23936 bytes; that is 7979 groups of three, the last one padded,
  // at 4 characters each.
  EXPECT_EQ(text.size(), 31916u);
  std::vector<uint8_t> bytes;
  ASSERT_TRUE(quorant::Base64::decode(text, bytes));
  ASSERT_EQ(bytes.size(), 23936u);
  EXPECT_EQ(bytes, picture.getPixels());
  // The second pixel of the top row: alpha first.
  uint32_t second = 0x80000000u | 977u;
  EXPECT_EQ(bytes[4], second >> 24);
  EXPECT_EQ(bytes[5], (second >> 16) & 0xff);
  EXPECT_EQ(bytes[7], second & 0xff);
}

TEST(ScavengerWire, NumbersAreWrittenAsPrintfsGeneralFormWithADot) {
  struct Case {
    double v;
    const char* text;
  };
  const Case cases[] = {{12.0, "12"}, {0.1, "0.1"}, {-3.5, "-3.5"}, {1e21, "1e+21"}, {1.5e-7, "1.5e-07"},
                        {123456789012345678.0, "1.23456789012346e+17"}, {0.0, "0"}};
  // Where the locale is missing, setlocale changes nothing and the loop runs with the point as
  // usual. The locale belongs to the whole process, so it is set back right after the loop.
  std::setlocale(LC_NUMERIC, "de_DE.UTF-8");  // where the machine has it: the point stays "."
  for (const Case& c : cases) EXPECT_EQ(ScavengerWire::number(c.v), c.text);
  std::setlocale(LC_NUMERIC, "C");
  EXPECT_EQ(ScavengerWire::roundTwo(-0.006), -0.01);
  // The quote stops at 64 bytes. In the last check below, 63 letters and a two-byte character make
  // 65, so that character is dropped whole and 63 remain.
  EXPECT_EQ(ScavengerWire::quoted(std::string(100, 'x')).size(), 64u);
  EXPECT_EQ(ScavengerWire::quoted("a\nb"), "a?b");
  // A character is never cut in two.
  EXPECT_EQ(ScavengerWire::quoted(std::string(63, 'x') + "\xc3\xa9").size(), 63u);
}

}  // namespace
