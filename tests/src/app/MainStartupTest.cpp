// Start-up of the application object: the construction, the order in which the engine's
// frames call loadAssets, initialize and preRun and what each of them asks of its neighbours,
// the news request, the maximise handler and the main menu's Discord presence.
#include <gtest/gtest.h>

#include <set>

#include "app/SoundTable.hpp"
#include "contract/AppInfo.hpp"
#include "platform/Assets.hpp"
#include "platform/MainThread.hpp"
#include "quorant/Audio.hpp"
#include "quorant/Web.hpp"
#include "scavenger/ScavengerManager.hpp"
#include "servers/TestHttpServer.hpp"
#include "src/app/MainFixture.hpp"
#include "support/FakePlatform.hpp"
#include "support/TraceCapture.hpp"

namespace {

using quorant::AudioTag;
using quorant::Dyn;
using varnel::Main;
using varnel_test::FakePlatform;

using MainStartup = varnel_test::MainFixture;

// Construction fills plain fields and the sound tables but leaves the screens and dialogs null.
// They are made later, from the engine's frames, so code that runs before initialize must not
// reach for mainMenu or confirmationDialog.
TEST_F(MainStartup, TheConstructorLeavesScreensAndSoundsForLaterAndStartsInTheMenuMode) {
  Main& m = makeMain();
  EXPECT_EQ(Main::Instance, &m);
  EXPECT_STREQ(Main::VERSION, "1.31.1");
  EXPECT_STREQ(Main::VERSION_VISUAL, "1.31.1");
  using Entry = std::pair<std::string, std::string>;
  // The list is compared whole and in key order, so an added, renamed or moved entry fails here as
  // surely as a changed value.
  EXPECT_EQ(varnel::AppInfo::description(), (std::vector<Entry>{{"build", "973"},
                                                                {"company", "Orvath"},
                                                                {"file", "Varnel"},
                                                                {"name", "Varnel"},
                                                                {"packageName", "com.orvath.varnel"},
                                                                {"version", "1.31.1"}}));
  EXPECT_EQ(m.frame, "menu");
  EXPECT_EQ(m.quorantFrame, "firstFrame");
  EXPECT_FALSE(m.game);
  EXPECT_FALSE(m.settings);
  EXPECT_FALSE(m.credits);
  EXPECT_FALSE(m.respawn);
  EXPECT_FALSE(m.screenspaceParticleEntity);
  EXPECT_FALSE(m.mainMenu);
  EXPECT_FALSE(m.confirmationDialog);
  // Unlike the screens around it, API already exists once the constructor returns.
  EXPECT_TRUE(m.API);
  EXPECT_EQ(m.fadeOpacity, 0);
  EXPECT_FALSE(m.isFading());
  EXPECT_EQ(m.fadeDuration, 1.0);
  EXPECT_FALSE(m.fadeEntity);
  EXPECT_EQ(m.discordCurrentTimestamp, 0);
  EXPECT_TRUE(m.particles.empty());
  EXPECT_TRUE(m.ngMedalsUnlocked.empty());
  // The four tables add up to 1 + 2 + 7 + 246 = 256 sounds, of which 1 + 7 = 8 are music. The
  // loading tests below count the same totals, so a new sound changes the numbers there as well.
  EXPECT_EQ(m.preloadMusic.size(), 1u);
  EXPECT_EQ(m.preloadSounds.size(), 2u);
  EXPECT_EQ(m.remainingMusic.size(), 7u);
  EXPECT_EQ(m.remainingSounds.size(), 246u);
  // The tables are keyed by file and hold the sound's id as the value, not the other way round.
  EXPECT_EQ(m.preloadSounds.get("ui/rollover.ogg").asString(), "rollOver");
  EXPECT_EQ(m.remainingSounds.get("weather/distantthunder7.ogg").asString(), "distantThunder7");
  EXPECT_EQ(m.remainingSounds.get("scavenger/scavenger-start-go.ogg").asString(), "scavengerStartGo");
  // These lists record what Main asks of its neighbours. Empty ones show that construction alone
  // requests no sound or image.
  EXPECT_TRUE(calls.empty());
  EXPECT_TRUE(sounds.empty());
  EXPECT_TRUE(images.empty());
  // No window exists yet: the window comes from the build's attributes.
  EXPECT_EQ(m.get_window(), nullptr);
  // The attributes come from a static method, so they can be asked for without a window. The 552
  // by 414 size and 50 frames per second are what the menu is later built with.
  platform::WindowAttributes a = Main::windowAttributes();
  EXPECT_EQ(a.title, "Varnel");
  EXPECT_EQ(a.width, 552);
  EXPECT_EQ(a.height, 414);
  EXPECT_EQ(a.frameRate, 50);
  EXPECT_TRUE(a.resizable);
  EXPECT_EQ(a.background, 0xFFFFFFu);
  EXPECT_FALSE(a.vsync);
  EXPECT_EQ(a.samples, 0);
  // Only the presence of depth and stencil buffers is required; their exact sizes are left open.
  EXPECT_GT(a.depthBits, 0);
  EXPECT_GT(a.stencilBits, 0);
}

TEST_F(MainStartup, TheEngineCallsLoadAssetsInitializeAndPreRunInOrder) {
  // Without a site address getNews sends nothing, and the "news" entry expected further down would
  // be absent.
  varnel::ServiceAddresses::setTestSiteUrl("http://127.0.0.1:9/");
  Main& m = makeMain();
  FakePlatform platform(m);
  platform.preloadComplete();

  platform.frame();  // takes the context
  // quorantFrame names the step that the next frame will run, not the one just finished. The first
  // frame therefore ends on "loadAssets", the second runs it and ends on "initialize", and the
  // third goes through initialize and preRun to "run".
  EXPECT_EQ(m.quorantFrame, "loadAssets");
  platform.frame();
  EXPECT_EQ(m.quorantFrame, "initialize");
  // Three sounds leave only two entries: the two effects share one "sound" and the menu song gives
  // "music". The sounds list is the place to count single files.
  EXPECT_EQ(calls, (std::vector<std::string>{"sound", "music"}));
  ASSERT_EQ(sounds.size(), 3u);
  EXPECT_EQ(sounds[0].path, "assets/sfx/ui/hit.ogg");
  EXPECT_EQ(sounds[1].id, "rollOver");
  EXPECT_EQ(sounds[2].path, "assets/sfx/music/menumusic.ogg");
  EXPECT_EQ(sounds[2].id, "mainSong");

  // Cleared so that the next comparison holds the third frame's calls alone.
  calls.clear();
  platform.frame();
  EXPECT_EQ(m.quorantFrame, "run");
  // The order is part of the check. The menu and the dialog are built before the settings are
  // loaded, the block data comes before the atlas, and the remaining sounds follow both. Discord
  // is set up before its first presence, which is followed by a round of callbacks.
  EXPECT_EQ(calls, (std::vector<std::string>{"mainMenu on 552x414 at 50 fps, viewport scale 0", "confirmationDialog",
                                             "loadSettings", "saveSettings", "news", "blockData", "atlas", "sound",
                                             "music", "discordInitialize", "presence", "discordCallbacks"}));
  EXPECT_EQ(m.scene->backgroundColor.get_hex(), 0xFF011F2Du);
  EXPECT_EQ(m.get_fps(), 50);
  ASSERT_TRUE(m.mainMenu);
  ASSERT_TRUE(m.confirmationDialog);
  EXPECT_EQ(m.mainMenu->scene, m.scene);
  EXPECT_TRUE(m.hadPreRun);
  // Exactly one listener, since a second registration would handle each maximise twice.
  EXPECT_EQ(platform.window.maximizeListenerCount(), 1u);
  // The atlas holds the next frame back, then the menu runs.
  EXPECT_EQ(varnel::Textures::state, varnel::TextureLoadingState::LOADING_IMAGES);
  platform.frame();
  EXPECT_EQ(varnel::Textures::state, varnel::TextureLoadingState::DONE);
  EXPECT_TRUE(varnel_test::traced("Varnel 1.31.1 running after"));
}

// Three frames cover both rounds of loading: loadAssets requests the 3 preload sounds and the
// third frame the other 253, together one request for each row of the sound table.
TEST_F(MainStartup, EverySoundOfTheFourTablesIsRequestedAsFiveCopiesOfAnEmbeddedFile) {
  Main& m = makeMain();
  FakePlatform platform(m);
  platform.preloadComplete();
  platform.frame(3);
  ASSERT_EQ(m.quorantFrame, "run");

  ASSERT_EQ(sounds.size(), varnel::SoundTable::ROW_COUNT);
  std::set<std::string> copies, paths;
  size_t music = 0;
  for (const SoundLoad& s : sounds) {
    EXPECT_EQ(s.count, 5) << s.id;
    EXPECT_TRUE(platform::Assets::exists(s.path)) << s.path;
    const varnel::SoundTable::Row* row = varnel::SoundTable::find(s.id);
    ASSERT_NE(row, nullptr) << s.id;
    EXPECT_EQ(s.path, varnel::SoundTable::assetPath(*row));
    // The expected tag comes from the row's own table, so the same loop checks effects and music.
    bool isMusic = varnel::SoundTable::tagOf(row->table) == AudioTag::MUSIC;
    // The effect tables give no tag at all: the cache's default.
    EXPECT_EQ(s.tag, isMusic ? std::optional<AudioTag>(AudioTag::MUSIC) : std::nullopt) << s.id;
    music += isMusic;
    paths.insert(s.path);
    // A copy's id is the sound's id, an underscore and an index from 0, as in boom_0 to boom_4.
    // Collected in a set, two sounds with the same id would collapse and leave fewer than 256 * 5
    // = 1280.
    for (int i = 0; i < s.count; ++i) copies.insert(s.id + "_" + std::to_string(i));
  }
  EXPECT_EQ(music, 8u);
  EXPECT_EQ(paths.size(), 256u);
  EXPECT_EQ(copies.size(), 1280u);
  EXPECT_TRUE(copies.contains("boom_0") && copies.contains("boom_4"));
  EXPECT_FALSE(copies.contains("boom"));
  // Each table loads in its own order: the preload tables first, then the effects, then music.
  EXPECT_EQ(sounds[3].id, "fire1");
  // Index 3 + 246 = 249 is the first entry after the preload sounds and the remaining effects. The
  // 7 remaining songs fill 249 to 255.
  EXPECT_EQ(sounds[3 + 246].id, "EnderBG");
  EXPECT_EQ(sounds.back().id, "song5");
}

TEST_F(MainStartup, ThroughTheCacheEveryCopyIsLoadedAndTheCopiesOfAFileShareOneBuffer) {
  // Built with other services than the recording tests use, so the requests reach the real
  // AssetManager and its counters can be checked.
  app = std::make_unique<Main>(varnel_test::servicesWithoutSplash());
  // This must come after the construction, which sets a storage folder of its own and would
  // override an earlier choice.
  quorant::LocalStorage::setDirectory(dir.string());
  FakePlatform platform(*app);
  platform.preloadComplete();
  // Until the menu runs and the atlas's sheets have arrived too.
  for (int i = 0;
       i < 200 && (app->quorantFrame != "run" || varnel::Textures::state != varnel::TextureLoadingState::DONE); ++i) {
    // Waiting for the decodes before each frame lets that frame find finished images. The limit of
    // 200 rounds keeps a load that never completes from hanging the test; the assertion after the
    // loop then reports it.
    quorant::AssetManager::waitForDecodes();
    platform.frame();
  }
  ASSERT_EQ(app->quorantFrame, "run");
  // The 45 images of the start-up and the atlas's ten sheets.
  EXPECT_EQ(quorant::AssetManager::numImages, 55);
  EXPECT_EQ(quorant::AssetManager::numImagesLoaded, 55);
  EXPECT_TRUE(quorant::AssetManager::getImage("title_logo")->smoothing);
  EXPECT_FALSE(quorant::AssetManager::getImage("blocks")->smoothing);
  EXPECT_GT(quorant::AssetManager::getImage("font_volter")->width, 0u);

  // The counter goes by file, not by copy: 256 here, although 1280 ids can be looked up.
  EXPECT_EQ(quorant::AssetManager::numSounds, 256);
  size_t copies = 0;
  for (const varnel::SoundTable::Row& row : varnel::SoundTable::rows()) {
    std::shared_ptr<quorant::Sound> first = quorant::AssetManager::getSound(std::string(row.name) + "_0");
    ASSERT_TRUE(first->buffer) << row.name;
    for (int i = 0; i < 5; ++i) {
      std::shared_ptr<quorant::Sound> copy = quorant::AssetManager::getSound(row.name + ("_" + std::to_string(i)));
      // An id that was not registered yields the shared blank sound, so a copy counts as loaded
      // only if it is a different object.
      EXPECT_NE(copy, quorant::AssetManager::blankSound()) << row.name << i;
      // Copies are separate Sound objects that point to one decoded buffer, so five of them do not
      // cost five times the sample memory.
      EXPECT_EQ(copy->buffer, first->buffer) << row.name << i;
      EXPECT_EQ(copy->tag, varnel::SoundTable::tagOf(row.table)) << row.name;
      copies += copy->buffer != nullptr;
    }
    EXPECT_EQ(quorant::AssetManager::getSound(row.name), quorant::AssetManager::blankSound()) << row.name;
  }
  EXPECT_EQ(copies, 1280u);

  // The atlas's frame, then the menu's: its song starts.
  platform.frame(2);
  EXPECT_TRUE(quorant::Audio::musicChannel.contains(quorant::AssetManager::getSound("mainSong_0").get()));
}

TEST_F(MainStartup, LoadAssetsRegistersTheFortyFiveImagesByIdWithSmoothingOnFour) {
  Main& m = makeMain();
  // Called directly, with no platform and no frame, so the lists hold this one step's requests and
  // nothing from initialize.
  m.loadAssets();
  ASSERT_EQ(images.size(), 45u);
  std::set<std::string> smooth;
  for (size_t i = 0; i < images.size(); ++i) {
    // The requests must follow the order of LOADED_IMAGES, as both are compared index by index.
    EXPECT_EQ(images[i].path, Main::LOADED_IMAGES[i].path);
    EXPECT_EQ(images[i].id, Main::LOADED_IMAGES[i].id);
    if (images[i].image->smoothing) smooth.insert(images[i].id);
  }
  EXPECT_EQ(smooth,
            (std::set<std::string>{"title_logo", "orvath_title", "things_to_other_places", "spinning_diamond"}));
  // The two sound tables of the first screens follow the images.
  ASSERT_EQ(sounds.size(), 3u);
  EXPECT_EQ(sounds[0].id, "hit");
}

TEST_F(MainStartup, TheNewsRequestAsksForTheVersionAndAPendingPartyOnly) {
  Main& m = makeMain();
  // No site address: no request at all, and nothing said about it.
  m.getNews();
  EXPECT_TRUE(news.empty());

  varnel::ServiceAddresses::setTestSiteUrl("https://news.example.org");
  m.getNews();
  // The party is set between two calls, so the first request shows the variables without it and
  // the second with it. It is a static value and is read when the request is made.
  varnel::ScavengerManager::partyDeeplink = "K3Q9";
  m.getNews();
  ASSERT_EQ(news.size(), 2u);
  for (const NewsRequest& r : news) {
    // The site address was given without a trailing slash, and the request path still begins with
    // one.
    EXPECT_EQ(r.url, "https://news.example.org/1/scripts/currentVersion");
    EXPECT_FALSE(r.post);
    EXPECT_TRUE(r.hasDataHandler);
    EXPECT_FALSE(r.hasErrorHandler);
  }
  EXPECT_EQ(news[0].variables.size(), 1u);
  EXPECT_EQ(news[0].variables.get("version").asString(), "1.31.1");
  EXPECT_EQ(news[1].variables.size(), 2u);
  EXPECT_EQ(news[1].variables.get("party").asString(), "K3Q9");
}

// A news server that trickles its reply out one byte a second: start-up and the menu's first
// frames run while the reply is still on its way.
TEST_F(MainStartup, ASlowNewsServerDoesNotHoldBackTheFirstFrames) {
  // The reply has 25 bytes, so at one byte every 1000 ms it takes about 25 seconds, far longer
  // than four frames need.
  const std::string reply = "version=1.31.1&news=hello";
  varnel_test::TestHttpServer slow([&](const varnel_test::TestHttpRequest&) {
    varnel_test::TestHttpReply r;
    r.body = reply;
    r.byteIntervalMillis = 1000;
    return r;
  });
  varnel::ServiceAddresses::setTestSiteUrl(slow.url(""));
  varnel::MainServices services = recording();
  // Only the web request is real; the other services stay recorded, so nothing else can slow the
  // frames down.
  services.webSend = &quorant::Web::send;
  app = std::make_unique<Main>(services);
  quorant::LocalStorage::setDirectory(dir.string());
  {
    // The platform is built on the application, so its block closes before app.reset() destroys
    // that.
    FakePlatform platform(*app);
    platform.preloadComplete();
    // Three frames reach "run" and the fourth finishes the atlas.
    platform.frame(4);
    EXPECT_EQ(app->quorantFrame, "run");
    EXPECT_EQ(varnel::Textures::state, varnel::TextureLoadingState::DONE);
    // The request travels independently of the frames, so the test waits for its arrival before
    // reading requests()[0].
    ASSERT_TRUE(slow.waitForRequests(1));
    EXPECT_EQ(slow.requests()[0].path, "/1/scripts/currentVersion");
    // Fewer bytes sent than the reply holds proves that the frames above finished while the answer
    // was still arriving.
    EXPECT_LT(slow.bodyBytesSent(), reply.size());
    EXPECT_EQ(quorant::Web::pending(), 1);
  }
  // The application goes before its reply: the request is dropped with it.
  app.reset();
  EXPECT_EQ(quorant::Web::pending(), 0);
  // Its completion, still counted, must not hold back the main-thread deliveries of later tests.
  platform::MainThread::reset();
}

TEST_F(MainStartup, AMaximiseBecomesFullScreenUnlessEscapeIsHeld) {
  Main& m = makeMain();
  FakePlatform platform(m);
  platform.preloadComplete();
  platform.frame(3);

  // With Escape down the handler leaves the window maximised and does not touch fullscreenCache.
  platform.keyDown(Main::ESCAPE_KEY);
  platform.maximize();
  EXPECT_TRUE(platform.window.maximized);
  EXPECT_FALSE(platform.window.fullscreen);
  EXPECT_FALSE(m.fullscreenCache);

  platform.frame();  // a frame sees Escape held, so its release lets go at once
  platform.keyUp(Main::ESCAPE_KEY);
  // Set by hand to show that going full screen clears the minimised state as well as the maximised
  // one.
  platform.window.minimized = true;
  platform.maximize();
  EXPECT_FALSE(platform.window.maximized);
  EXPECT_FALSE(platform.window.minimized);
  EXPECT_TRUE(platform.window.fullscreen);
  EXPECT_TRUE(m.fullscreenCache);
}

TEST_F(MainStartup, TheMainMenuPresenceKeepsItsStartTimeUnlessAnotherIsGiven) {
  varnel::ServiceAddresses::setTestSiteUrl("https://www.example.org:8443/game");
  Main& m = makeMain();
  // No argument and -1 both mean "keep the stored time", so the four calls give 0, 0, 1700000000
  // and 1700000000 again. A given time is stored for later calls.
  m.discordUseMain();
  m.discordUseMain(-1);
  m.discordUseMain(1700000000);
  m.discordUseMain();
  ASSERT_EQ(presences.size(), 4u);
  EXPECT_EQ(presences[0].startTimestamp, 0);
  EXPECT_EQ(presences[1].startTimestamp, 0);
  EXPECT_EQ(presences[2].startTimestamp, 1700000000);
  EXPECT_EQ(presences[3].startTimestamp, 1700000000);
  EXPECT_EQ(presences[0].state, "");
  EXPECT_EQ(presences[0].details, "Main menuing");
  EXPECT_EQ(presences[0].largeImageKey, "varnel");
  // The image text is the site's host alone: scheme, port and path are dropped from the address
  // set above.
  EXPECT_EQ(presences[0].largeImageText, "www.example.org");
  // Every presence update pumps Discord's handlers right after it.
  EXPECT_EQ(calls, (std::vector<std::string>{"presence", "discordCallbacks", "presence", "discordCallbacks", "presence",
                                             "discordCallbacks", "presence", "discordCallbacks"}));

  // The handlers that initialize hands to Discord: ready shows the time of the connection, the
  // other two only say what happened.
  m.initialize();
  // All three handlers must be set before they are called below, since calling an empty
  // std::function throws.
  ASSERT_TRUE(discordHandlers.ready && discordHandlers.disconnected && discordHandlers.errored);
  int64_t before = static_cast<int64_t>(std::time(nullptr));
  discordHandlers.ready();
  EXPECT_GE(m.discordCurrentTimestamp, before);
  // The clock is read before the handler runs, so its time may be slightly later; five seconds
  // leave room for a slow machine.
  EXPECT_LE(m.discordCurrentTimestamp, before + 5);
  discordHandlers.disconnected(2, "Pipe closed");
  discordHandlers.errored(4, "Bad frame");
  EXPECT_TRUE(varnel_test::traced("Pipe closed"));
  EXPECT_TRUE(varnel_test::traced("Bad frame"));
}

// hostOf strips the scheme, any user and password before the @, the port, and whatever follows the
// host. A bracketed IPv6 host keeps its brackets, and the colons inside them do not count as the
// start of a port. An address without a scheme still gives its host, and an empty one gives an
// empty host.
TEST(ServiceAddresses, TheHostOfAnAddress) {
  struct Case {
    const char* url;
    const char* host;
  } cases[] = {
      {"https://example.org", "example.org"},
      {"https://example.org/x/y?q#f", "example.org"},
      {"http://user:pw@example.org:80/", "example.org"},
      {"https://[::1]:8443/a", "[::1]"},
      {"example.org/path", "example.org"},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(varnel::ServiceAddresses::hostOf(c.url), c.host) << c.url;
}

}  // namespace
