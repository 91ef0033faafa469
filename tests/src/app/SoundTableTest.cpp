// The sound table: its names and paths, the path rule and its exceptions, the copies, and the
// embedded files the rows play (present, decodable, of the lengths the game plays them, and
// within the memory the game can spend on them).
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <map>
#include <set>
#include <string>

#include "app/SoundTable.hpp"
#include "platform/Assets.hpp"
#include "quorant/Audio.hpp"

using varnel::SoundTable;
using Table = SoundTable::Table;

namespace {

// The parameter is a copy, so the caller's name keeps its capitals. The cast to unsigned char is
// needed because std::tolower is undefined for a negative value, which a plain char can hold for
// bytes above 127.
std::string lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// Cuts at the last slash, so a nested folder stays whole: "blocks/noteblocks/x.ogg" gives
// "blocks/noteblocks", which is counted apart from "blocks". A path with no slash comes back
// unchanged, because rfind then gives npos and substr takes the whole string.
std::string folderOf(const std::string& path) { return path.substr(0, path.rfind('/')); }

// The rows whose path does not follow the rule.
const std::map<std::string, std::string> EXCEPTIONS = {
    {"Piston in", "blocks/pistonin.ogg"},
    {"Piston out", "blocks/pistonout.ogg"},
    {"mainSong", "music/menumusic.ogg"},
    {"scavengerChat", "scavenger/scavenger-chat.ogg"},
    {"scavengerDirtBallMiss", "scavenger/scavenger-dirt-ball-miss.ogg"},
    {"scavengerDirtBallHit", "scavenger/scavenger-dirt-ball-hit.ogg"},
    {"scavengerEnd", "scavenger/scavenger-end.ogg"},
    {"scavengerFindItem", "scavenger/scavenger-find-item.ogg"},
    {"scavengerFindItemSecret", "scavenger/scavenger-find-item-secret.ogg"},
    {"scavengerOtherFindItem", "scavenger/scavenger-other-find-item.ogg"},
    {"scavengerOtherFindItemSecret", "scavenger/scavenger-other-find-item-secret.ogg"},
    {"scavengerPlayerLeft", "scavenger/scavenger-player-left.ogg"},
    {"scavengerReveal", "scavenger/scavenger-reveal.ogg"},
    {"scavengerStartCountdown", "scavenger/scavenger-start-countdown.ogg"},
    {"scavengerStartGo", "scavenger/scavenger-start-go.ogg"},
    {"scavengerStartItem", "scavenger/scavenger-start-item.ogg"},
    {"scavengerStartItemSecret", "scavenger/scavenger-start-item-secret.ogg"},
    {"scavengerWin", "scavenger/scavenger-win.ogg"},
};

}  // namespace

TEST(SoundTable, HoldsTwoHundredFiftySixDistinctNamesAndPathsInFourTables) {
  ASSERT_EQ(SoundTable::rows().size(), 256u);
  // A set drops repeats, so its size reaches 256 only if no two rows share a name and no two share
  // a path.
  std::set<std::string> names, paths;
  for (const auto& r : SoundTable::rows()) {
    names.insert(r.name);
    paths.insert(r.path);
  }
  EXPECT_EQ(names.size(), 256u);
  EXPECT_EQ(paths.size(), 256u);

  struct Expected {
    Table table;
    size_t rows;
    quorant::AudioTag tag;
    const char* first;
  };
  // The row counts add up to the total asserted above: 1 + 2 + 7 + 246 = 256. A row added to a
  // table needs its count changed here and the total changed too. The last column pins which row
  // comes first, so reordering a table can also fail this test.
  const Expected tables[] = {
      {Table::PRELOAD_MUSIC, 1, quorant::AudioTag::MUSIC, "mainSong"},
      {Table::PRELOAD_SOUNDS, 2, quorant::AudioTag::SFX, "hit"},
      {Table::REMAINING_MUSIC, 7, quorant::AudioTag::MUSIC, "EnderBG"},
      {Table::REMAINING_SOUNDS, 246, quorant::AudioTag::SFX, "fire1"},
  };
  for (const Expected& e : tables) {
    auto rows = SoundTable::rowsOf(e.table);
    // This one is an ASSERT because the next line calls front(), which needs at least one row.
    ASSERT_EQ(rows.size(), e.rows);
    EXPECT_STREQ(rows.front().name, e.first);
    EXPECT_EQ(SoundTable::tagOf(e.table), e.tag);
    for (const auto& r : rows) EXPECT_EQ(r.table, e.table) << r.name;
  }
  std::set<std::string> music;
  for (Table t : {Table::PRELOAD_MUSIC, Table::REMAINING_MUSIC})
    for (const auto& r : SoundTable::rowsOf(t)) music.insert(r.name);
  // Eight names, the 1 + 7 rows of the two music tables. Comparing sets ignores the order of the
  // rows but reports a missing name as well as an extra one.
  EXPECT_EQ(music, (std::set<std::string>{"mainSong", "EnderBG", "enderdragondeath", "song1", "song2", "song3", "song4",
                                          "song5"}));
  // Index 1 exists, since the loop above has already asserted two rows in this table.
  EXPECT_STREQ(SoundTable::rowsOf(Table::PRELOAD_SOUNDS)[1].name, "rollOver");
}

TEST(SoundTable, PathsFollowTheRuleExceptForTheirOwnRows) {
  // How many rows each folder holds.
  const std::map<std::string, int> folders = {
      {"ambience", 14},    {"blocks", 21},       {"blocks/noteblocks", 52}, {"entities", 10},    {"items", 2},
      {"misc", 10},        {"mobs/bat", 9},      {"mobs/blaze", 9},         {"mobs/chicken", 4}, {"mobs/cow", 5},
      {"mobs/creeper", 5}, {"mobs/enderman", 5}, {"mobs/nethereye", 4},     {"mobs/pig", 5},     {"mobs/player", 8},
      {"mobs/rabbit", 4},  {"mobs/sheep", 3},    {"mobs/skeleton", 9},      {"mobs/slime", 6},   {"mobs/snowgolem", 6},
      {"mobs/spider", 5},  {"mobs/wolf", 15},    {"mobs/zombie", 6},        {"music", 7},        {"scavenger", 15},
      {"ui", 3},           {"weather", 14},
  };
  // Filled through operator[], which starts each new folder at 0. The comparison after the loop is
  // on whole maps, so a folder missing from the expected list fails just as a wrong count does.
  std::map<std::string, int> counted;
  int exceptions = 0;
  for (const auto& r : SoundTable::rows()) {
    std::string path = r.path, name = r.name;
    counted[folderOf(path)]++;
    auto e = EXCEPTIONS.find(name);
    if (e != EXCEPTIONS.end()) {
      ++exceptions;
      EXPECT_EQ(path, e->second);
    } else {
      // The folder is taken from the path under test, so this line checks only the file name:
      // "rollOver" with "ui/rollover.ogg" gives "ui/" + "rollover" + ".ogg". A sound put in the
      // wrong folder passes here and is caught by the folder counts below.
      EXPECT_EQ(path, folderOf(path) + "/" + lower(name) + ".ogg");
    }
    // Compares addresses, not contents: find must hand back the very row held in the table, not an
    // equal copy.
    EXPECT_EQ(SoundTable::find(name), &r);
    EXPECT_EQ(SoundTable::assetPath(r), "assets/sfx/" + path);
  }
  // All 18 entries of the exception list must have been met in the loop. An entry whose row was
  // renamed or removed would otherwise go unnoticed, since the loop looks only at rows that exist.
  EXPECT_EQ(exceptions, 18);
  EXPECT_EQ(counted, folders);
  EXPECT_STREQ(SoundTable::find("distantThunder7")->path, "weather/distantthunder7.ogg");
  EXPECT_STREQ(SoundTable::find("scavengerStartGo")->path, "scavenger/scavenger-start-go.ogg");
  EXPECT_STREQ(SoundTable::find("rollOver")->path, "ui/rollover.ogg");
  // A copy's name is not a row's name: find knows "boom" only without its number, and answers null
  // for anything else.
  EXPECT_EQ(SoundTable::find("boom_0"), nullptr);
  EXPECT_EQ(SoundTable::find("Boom"), nullptr) << "names are matched exactly";
}

TEST(SoundTable, EveryNameGivesFiveCopiesAndNoCopyIsABareName) {
  std::set<std::string> copies;
  // 256 names times 5 copies make the 1280 expected below. Two rows whose copies came out under
  // the same name would make the set smaller.
  for (const auto& r : SoundTable::rows())
    for (int i = 0; i < SoundTable::COPIES; ++i) copies.insert(SoundTable::copyName(r.name, i));
  EXPECT_EQ(copies.size(), 1280u);
  EXPECT_TRUE(copies.count("boom_0") && copies.count("boom_4") && copies.count("Piston in_2"));
  EXPECT_FALSE(copies.count("boom_5"));
  // A row named "boom_1", for example, would clash with the second copy of "boom", and a lookup by
  // that name could not tell them apart.
  for (const auto& r : SoundTable::rows()) EXPECT_FALSE(copies.count(r.name)) << r.name;
}

TEST(SoundTable, EveryRowPlaysAnEmbeddedFileAndNoSoundFileIsLeftOver) {
  // The check runs both ways: each row must have its embedded file, and the paths gathered here
  // then show which embedded sound files have no row.
  std::set<std::string> tablePaths;
  for (const auto& r : SoundTable::rows()) {
    tablePaths.insert(SoundTable::assetPath(r));
    EXPECT_TRUE(platform::Assets::exists(SoundTable::assetPath(r))) << r.path;
  }
  for (std::string_view p : platform::Assets::paths()) {
    std::string path(p);
    // With a start position of 0, rfind can match only at the very beginning, so this is a prefix
    // test. Assets outside the sound folder are skipped.
    if (path.rfind("assets/sfx/", 0) != 0) continue;
    // The splash screen plays its own sound, outside the table.
    if (path == "assets/sfx/orvath-splash.ogg") continue;
    EXPECT_TRUE(tablePaths.count(path)) << "a sound file no row plays: " << path;
  }
}

// Decodes every file as the game loads it: one buffer per file, which its five copies share.
TEST(SoundTable, FilesDecodeToMonoAtTheLengthsTheGamePlaysThemWithinTheMemoryBudget) {
  // Seconds that the game passes as the play length (or the loop length) of these sounds.
  const std::map<std::string, double> played = {
      {"rainsound", 6.861}, {"underwater", 1.703}, {"mainSong", 73.851}, {"song1", 86.401},
      {"song2", 51.699},    {"song3", 54.869},     {"song4", 49.714},    {"song5", 59.072},
  };
  size_t decodedBytes = 0, fileBytes = 0, musicFileBytes = 0;
  for (const auto& r : SoundTable::rows()) {
    // Adds the row's path to any failure in this round of the loop, including the ASSERT lines
    // that carry no message of their own.
    SCOPED_TRACE(r.path);
    std::string path = SoundTable::assetPath(r);
    auto file = platform::Assets::find(path);
    ASSERT_TRUE(file);
    fileBytes += file->size();
    if (SoundTable::tagOf(r.table) == quorant::AudioTag::MUSIC) musicFileBytes += file->size();
    auto buffer = quorant::Audio::loadBuffer(path);
    ASSERT_TRUE(buffer);
    EXPECT_EQ(buffer->channels(), 1) << "only mono sounds can be panned";
    EXPECT_GT(buffer->frames(), 0);
    // Two bytes a frame, which holds for a single channel of 16-bit samples. The channel check
    // above is what makes frames and samples the same number here.
    decodedBytes += static_cast<size_t>(buffer->frames()) * 2;
    auto p = played.find(r.name);
    if (p != played.end()) {
      // The length must match to the frame, after rounding to the nearest one. At a rate of 44100,
      // for example, 1.703 seconds is 75102.3 frames, so the file must have 75102. Replacing one
      // of these files with a longer or shorter take means changing the seconds in the list as
      // well.
      EXPECT_EQ(buffer->frames(), std::llround(p->second * buffer->sampleRate())) << "exactly the played length";
    }
  }
  RecordProperty("decoded_bytes", std::to_string(decodedBytes));
  RecordProperty("file_bytes", std::to_string(fileBytes));
  RecordProperty("music_file_bytes", std::to_string(musicFileBytes));
  std::printf("sound table: %zu bytes of files (%zu of music), %zu bytes decoded\n", fileBytes, musicFileBytes,
              decodedBytes);
  // A shift by 20 multiplies by 1048576, so the limits are 40, 8 and 20 MiB. The comparisons are
  // strict: a total exactly at the limit fails.
  EXPECT_LT(decodedBytes, 40u << 20) << "decoded audio in memory";
  EXPECT_LT(fileBytes, 8u << 20) << "the sounds' share of the executable's assets";
  EXPECT_LT(platform::Assets::totalBytes(), 20u << 20) << "every embedded asset";
}
