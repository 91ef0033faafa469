// Fuzz target for the world file and backup readers.
//
// Any bytes, read as a world file and as a backup, must give a value or a reason: no crash, leak,
// hang or undefined behaviour. The world text encoding gives back what it was given (bytes that
// are no UTF-8 as U+FFFD). What the writers make of a value that was read reads back; after one
// round (JSON's own rules: -0.0 becomes 0, a whole double an int) it stays as it is.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "persistence/WorldFile.hpp"
#include "persistence/WorldText.hpp"
#include "quorant/Dyn.hpp"
#include "quorant/Json.hpp"
#include "quorant/Text.hpp"

using quorant::Dyn;
using quorant::Json;
using varnel::WorldFile;

namespace {

[[noreturn]] void fail(const char* what, const std::string& text) {
  std::fprintf(stderr, "%s\n%s\n", what, text.c_str());
  std::abort();
}

std::string worldJson(const WorldFile::World& w) {
  return Json::stringify(Dyn::record({{"save", w.save}, {"record", w.record}}));
}

// A world file's text read back, written again and read again: the second reading is the first.
void worldFileRoundTrip(const WorldFile::World& first) {
  const std::string text = WorldFile::worldFileText(first.save, first.record);
  WorldFile::World again = WorldFile::readWorldFile(text);
  if (!again.ok()) fail(("a written world file does not read back: " + again.why).c_str(), text);
  const std::string second = WorldFile::worldFileText(again.save, again.record);
  WorldFile::World third = WorldFile::readWorldFile(second);
  if (!third.ok() || worldJson(third) != worldJson(again)) fail("a world file changes on a third round:", second);
}

void backupWorldRoundTrip(const WorldFile::World& first) {
  const std::string text = WorldFile::backupWorldText(first.save, first.record);
  WorldFile::World again = WorldFile::readBackupWorld(Dyn(text));
  if (!again.ok()) fail(("a written backup world does not read back: " + again.why).c_str(), text);
  WorldFile::World third = WorldFile::readBackupWorld(Dyn(WorldFile::backupWorldText(again.save, again.record)));
  if (!third.ok() || worldJson(third) != worldJson(again)) fail("a backup world changes on a third round:", text);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);

  // The encoding: any text there and back.
  if (varnel::decodeWorldText(varnel::encodeWorldText(bytes)) != quorant::utf8MakeValid(bytes))
    fail("the world text encoding does not give the text back:", std::string(bytes));

  WorldFile::World world = WorldFile::readWorldFile(bytes);
  if (world.ok()) worldFileRoundTrip(world);

  WorldFile::Backup backup = WorldFile::readBackup(bytes);
  if (!backup.ok()) return 0;
  Dyn worlds = backup.value.get("worlds");
  if (worlds.isKeyed()) {
    worlds.fields().forEach([](const std::string&, const Dyn& text) {
      WorldFile::World w = WorldFile::readBackupWorld(text);
      if (w.ok()) backupWorldRoundTrip(w);
    });
  }
  const std::string text = WorldFile::backupText(backup.value.get("settings"), worlds);
  WorldFile::Backup again = WorldFile::readBackup(text);
  if (!again.ok()) fail(("a written backup does not read back: " + again.why).c_str(), text);
  const std::string second = WorldFile::backupText(again.value.get("settings"), again.value.get("worlds"));
  WorldFile::Backup third = WorldFile::readBackup(second);
  if (!third.ok() || WorldFile::backupText(third.value.get("settings"), third.value.get("worlds")) != second)
    fail("a backup changes on a third round:", second);
  return 0;
}
