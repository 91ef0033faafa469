// World files and backups as texts: the encoding against committed bytes and its round trips,
// the files' forms, the reasons a file from elsewhere is refused, the record taken from a file,
// the name taken from a path and the backup's name.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "persistence/WorldFile.hpp"
#include "persistence/WorldText.hpp"
#include "quorant/Dyn.hpp"
#include "quorant/Json.hpp"
#include "quorant/Text.hpp"
#include "quorant/Unserializer.hpp"

namespace {

using quorant::Dyn;
using quorant::Json;
using varnel::decodeWorldText;
using varnel::encodeWorldText;
using varnel::WorldFile;

std::string dataFile(const std::string& name) {
  std::ifstream in(std::string(VARNEL_TEST_DATA_DIR) + "/persistence/" + name, std::ios::binary);
  std::stringstream all;
  all << in.rdbuf();
  return all.str();
}

// The golden world's save object, as its storage entry holds it.
Dyn goldenSave() { return quorant::Unserializer::run(dataFile("golden-world.txt")).get("data"); }

// Its list record: a name whose units the shift moves onto a surrogate, past U+FFFF, and in a
// pair, and a quote.
Dyn goldenRecord() {
  return Dyn::map({{"name", "Golden \xC3\xA9\xED\x9F\xBF\xEF\xBF\xBF\xF0\x9F\x91\x8D\xF0\x9F\x8F\xBF \"q\""},
                   {"seed", "4242"},
                   {"version", "1.31.1"},
                   {"data", "golden"},
                   {"date", 1765000000000.0}});
}

const std::string E_ACUTE = "\xC3\xA9", BEFORE_SURROGATES = "\xED\x9F\xBF", LAST_BMP = "\xEF\xBF\xBF",
                  THUMB = "\xF0\x9F\x91\x8D\xF0\x9F\x8F\xBF";

// The world file of the golden world is committed: it holds the encoding's constants and the
// file's form for good. (VARNEL_WRITE_GOLDEN=1 writes it again, only ever on purpose.)
TEST(WorldFile, TheGoldenWorldsFileIsTheCommittedBytes) {
  const std::string text = WorldFile::worldFileText(goldenSave(), goldenRecord());
  const std::string path = std::string(VARNEL_TEST_DATA_DIR) + "/persistence/golden-world.vlw";
  if (std::getenv("VARNEL_WRITE_GOLDEN")) std::ofstream(path, std::ios::binary) << text;
  const std::string committed = dataFile("golden-world.vlw");
  ASSERT_FALSE(committed.empty()) << "missing golden file";
  EXPECT_EQ(text, committed);

  WorldFile::World read = WorldFile::readWorldFile(committed);
  ASSERT_TRUE(read.ok()) << read.why;
  Dyn info = read.save.get("fileInfo");
  EXPECT_EQ(info.keys(), (std::vector<std::string>{"data", "fileTimestamp", "name", "seed", "version"}));
  EXPECT_EQ(info.get("name").asString(), goldenRecord().get("name").asString());
  read.save.remove("fileInfo");
  EXPECT_EQ(Json::stringify(read.save), Json::stringify(goldenSave()));
  EXPECT_EQ(Json::stringify(read.record),
            Json::stringify(Dyn::map({{"data", "golden"},
                                      {"fileTimestamp", 1765000000000.0},
                                      {"name", goldenRecord().get("name")},
                                      {"seed", "4242"},
                                      {"version", "1.31.1"}})));
}

// Every unit moves by ((i x 7) mod 31) + 1; the file is UTF-8 except for a surrogate the shift
// leaves alone, which keeps its three-byte form; every text comes back as itself.
TEST(WorldFile, TheEncodingShiftsEachUnitAndEveryTextComesBack) {
  EXPECT_EQ(encodeWorldText("aaaa"), std::string({'a' + 1, 'a' + 8, 'a' + 15, 'a' + 22}));
  const std::string zeros = encodeWorldText(std::string(32, '\0'));
  EXPECT_EQ(zeros[4], 29);
  EXPECT_EQ(zeros[5], 5);   // 35 mod 31, plus 1
  EXPECT_EQ(zeros[31], 1);  // the period
  struct Case {
    const char* name;
    std::string text;
    std::string encoded;  // empty: not checked
  } cases[] = {
      {"é", E_ACUTE, "\xC3\xAA"},
      {"U+D7FF onto a lone surrogate", BEFORE_SURROGATES, "\xED\xA0\x80"},
      {"U+FFFF past the end of the units", LAST_BMP, std::string(1, '\0')},
      {"two pairs, the second shifted apart", THUMB, ""},
      {"a code shifted onto a quote", "!", "\""},
      {"onto a backslash", "[", "\\"},
      {"a high surrogate shifted onto a low one", "\xF4\x8F\xBF\xBF", ""},
      {"mixed", "{\"k\":\"" + E_ACUTE + THUMB + BEFORE_SURROGATES + "x" + LAST_BMP + "\"}", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string encoded = encodeWorldText(c.text);
    if (!c.encoded.empty()) {
      EXPECT_EQ(encoded, c.encoded);
    }
    EXPECT_EQ(decodeWorldText(encoded), c.text);
    // In a backup the text is a JSON string: a lone surrogate travels as an escape.
    const std::string backup = WorldFile::backupText(Dyn::record(), Dyn::record({{"w", encoded}}));
    EXPECT_TRUE(quorant::utf8IsValid(backup)) << backup;
    WorldFile::Backup read = WorldFile::readBackup(backup);
    ASSERT_TRUE(read.ok()) << read.why;
    EXPECT_EQ(read.value.get("worlds").get("w").asString(), encoded);
  }
  EXPECT_NE(WorldFile::backupText(Dyn::record(), Dyn::record({{"w", encodeWorldText(BEFORE_SURROGATES)}}))
                .find("\\ud800"),
            std::string::npos);
}

TEST(WorldFile, BytesThatAreNoTextDoNotDecode) {
  for (const char* bytes : {"\xFF", "ab\x80", "\xC0\x80", "\xE2\x82", "\xF4\x90\x80\x80", "\xF0\x9F\x98"})
    EXPECT_THROW(decodeWorldText(bytes), varnel::WorldTextError) << bytes;
  // A surrogate left alone by a file not made here reads as U+FFFD.
  EXPECT_EQ(decodeWorldText("\xED\xA0\x81"), "\xEF\xBF\xBD");
}

// A file from elsewhere gives a world only with the form the game writes; each refusal says why.
TEST(WorldFile, FilesWithoutTheWorldFormAreRefused) {
  const std::string good = WorldFile::worldFileText(goldenSave(), goldenRecord());
  struct Case {
    const char* name;
    std::string bytes;
  };
  std::vector<Case> cases = {
      {"empty", ""},
      {"unencoded", Json::stringify(goldenSave())},
      {"a list", encodeWorldText("[1,2]")},
      {"no fileInfo", encodeWorldText(R"({"health":4})")},
      {"fileInfo a text", encodeWorldText(R"({"fileInfo":"x"})")},
      {"no data", encodeWorldText(R"({"fileInfo":{"name":"x"}})")},
      {"data a record", encodeWorldText(R"({"fileInfo":{"data":{}}})")},
      {"data null", encodeWorldText(R"({"fileInfo":{"data":null}})")},
      {"no text", "\xFF\xFF"},
      {"a number past the doubles", encodeWorldText(R"({"fileInfo":{"data":"w","fileTimestamp":1e400}})")},
      {"nested deeply", encodeWorldText(std::string(100000, '[') + std::string(100000, ']'))},
  };
  for (size_t cut : {size_t{1}, size_t{2}, size_t{10}, size_t{100}, good.size() / 3, good.size() / 2, good.size() - 1})
    cases.push_back({"cut short", good.substr(0, cut)});
  for (const Case& c : cases) {
    WorldFile::World read = WorldFile::readWorldFile(c.bytes);
    EXPECT_FALSE(read.ok()) << c.name;
    EXPECT_FALSE(read.tooLarge) << c.name;
  }
  std::string tooLarge(WorldFile::WORLD_LIMIT + 1, ' ');
  WorldFile::World read = WorldFile::readWorldFile(tooLarge);
  EXPECT_TRUE(read.tooLarge);
  EXPECT_EQ(read.why, "That file is too large to be a world.");
  // A number names a world as well as a text does.
  EXPECT_TRUE(WorldFile::readWorldFile(encodeWorldText(R"({"fileInfo":{"data":12}})")).ok());
}

// The record a file gives keeps five keys only, texts cut to 200 characters, a time that is a
// finite number or nothing.
TEST(WorldFile, TheRecordFromAFileKeepsItsFiveKeysInShape) {
  const std::string longName(300, 'n');
  struct Case {
    const char* name;
    std::string fileInfo;
    std::string record;
  } cases[] = {
      {"all five", R"({"version":"1.30","seed":"7","name":"W","fileTimestamp":5,"data":"w"})",
       R"({"data":"w","fileTimestamp":5,"name":"W","seed":"7","version":"1.30"})"},
      {"extra keys", R"({"data":"w","date":5,"evil":{"x":1}})", R"({"data":"w","fileTimestamp":null})"},
      {"a time as text", R"({"data":"w","fileTimestamp":"5"})", R"({"data":"w","fileTimestamp":null})"},
      {"a number for the seed, a list for the name", R"({"data":3,"seed":12,"name":[1]})",
       R"({"data":"3","fileTimestamp":null,"seed":12})"},
      {"a long name", R"({"data":"w","name":")" + longName + "\"}",
       R"({"data":"w","fileTimestamp":null,"name":")" + std::string(200, 'n') + "\"}"},
  };
  for (const Case& c : cases) {
    WorldFile::World read =
        WorldFile::readWorldFile(encodeWorldText(R"({"fileInfo":)" + c.fileInfo + "}"));
    ASSERT_TRUE(read.ok()) << c.name << ": " << read.why;
    EXPECT_EQ(Json::stringify(read.record), c.record) << c.name;
  }
  // 200 characters, not bytes.
  std::string wide;
  for (int i = 0; i < 250; ++i) wide += E_ACUTE;
  WorldFile::World read =
      WorldFile::readWorldFile(encodeWorldText(R"({"fileInfo":{"data":"w","name":")" + wide + "\"}}"));
  EXPECT_EQ(read.record.get("name").asString().size(), 400u);
}

// Exporting copies the save's top record: the save itself is the same value before and after,
// an imported world's own fileInfo included; a world without a date is written with null.
TEST(WorldFile, WritingAFileChangesNothingOfTheSave) {
  Dyn save = goldenSave();
  Dyn old = Dyn::record({{"data", "earlier"}});
  save.set("fileInfo", old);
  const std::string before = Json::stringify(save);
  Dyn undated = goldenRecord();
  undated.remove("date");
  WorldFile::World read = WorldFile::readWorldFile(WorldFile::worldFileText(save, undated));
  EXPECT_EQ(Json::stringify(save), before);
  EXPECT_TRUE(save.get("fileInfo").same(old));
  ASSERT_TRUE(read.ok());
  EXPECT_TRUE(read.save.get("fileInfo").has("fileTimestamp"));
  EXPECT_TRUE(read.save.get("fileInfo").get("fileTimestamp").isNull());
  EXPECT_EQ(read.save.get("fileInfo").get("data").asString(), "golden");
}

TEST(WorldFile, TheNameOfAnImportComesFromTheLastPartOfItsPath) {
  struct Case {
    std::string path;
    std::string name;
  } cases[] = {
      {"/home/p/My World.vlw", "My World"},
      {"/home/p/Survival.VLW.vlw", "Survival"},
      {"C:\\Users\\p/saves\\Mixed.vlw", "Mixed"},
      {"/x/a\\b/c.vlw", "c"},
      {"/x/" + std::string(60, 'a') + ".vlw", std::string(50, 'a')},
      {"/x/.vlw", ""},
      {"/x/a.vl.vlww", "a.vlw"},
  };
  for (const Case& c : cases) EXPECT_EQ(WorldFile::nameFromPath(c.path), c.name) << c.path;
  std::string wide;
  for (int i = 0; i < 60; ++i) wide += E_ACUTE;
  EXPECT_EQ(WorldFile::nameFromPath("/x/" + wide + ".vlw").size(), 100u);
}

// A backup's world text carries four keys of fileInfo and reads back without it; a text that is
// no world counts as no world.
TEST(WorldFile, BackupWorldsCarryFourKeysAndComeBackWithoutThem) {
  const std::string text = WorldFile::backupWorldText(goldenSave(), goldenRecord());
  Dyn info = Json::parse(decodeWorldText(text)).get("fileInfo");
  EXPECT_EQ(info.keys(), (std::vector<std::string>{"fileTimestamp", "name", "seed", "version"}));
  WorldFile::World read = WorldFile::readBackupWorld(Dyn(text));
  ASSERT_TRUE(read.ok()) << read.why;
  EXPECT_FALSE(read.save.has("fileInfo"));
  EXPECT_EQ(Json::stringify(read.save), Json::stringify(goldenSave()));
  EXPECT_FALSE(read.record.has("data"));
  EXPECT_EQ(read.record.get("fileTimestamp").asFloat(), 1765000000000.0);

  for (const Dyn& bad : {Dyn(), Dyn(5), Dyn::record(), Dyn(text.substr(0, text.size() / 2)), Dyn("[]"),
                         Dyn(encodeWorldText(R"({"health":1})"))})
    EXPECT_FALSE(WorldFile::readBackupWorld(bad).ok()) << Json::stringify(bad);
  WorldFile::World large = WorldFile::readBackupWorld(Dyn(std::string(WorldFile::WORLD_LIMIT + 1, 'x')));
  EXPECT_TRUE(large.tooLarge);

  // The backup itself: an object, however little it holds; nothing else.
  for (const char* ok : {R"({"settings":{},"worlds":{}})", "{}", R"({"worlds":[1]})"})
    EXPECT_TRUE(WorldFile::readBackup(ok).ok()) << ok;
  for (const char* bad : {"", "[]", "5", "{", "\xFF"}) EXPECT_FALSE(WorldFile::readBackup(bad).ok()) << bad;
  WorldFile::Backup huge = WorldFile::readBackup(std::string(WorldFile::BACKUP_LIMIT + 1, ' '));
  EXPECT_TRUE(huge.tooLarge);
  EXPECT_EQ(huge.why, "That file is too large to be a backup.");
}

TEST(WorldFile, TheBackupsNameIsItsLocalTimeInTwoDigitParts) {
  quorant::WallClock::DateAndTime when{{31, 12, 2024}, {23, 59, 7}};
  EXPECT_EQ(WorldFile::backupFileName(when), "Varnel-Backup-241231-235907.vlwb");
  when = {{1, 2, 2005}, {3, 4, 5}};
  EXPECT_EQ(WorldFile::backupFileName(when), "Varnel-Backup-050201-030405.vlwb");
}

}  // namespace
