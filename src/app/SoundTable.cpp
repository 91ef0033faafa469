#include "app/SoundTable.hpp"

#include <algorithm>
#include <array>

namespace varnel {

namespace {

using Table = SoundTable::Table;
using Row = SoundTable::Row;

// clang-format off
constexpr Row ROWS[] = {
    // preloadMusic, "music"
    {Table::PRELOAD_MUSIC, "music/menumusic.ogg", "mainSong"},
    // preloadSounds, "ui"
    {Table::PRELOAD_SOUNDS, "ui/hit.ogg", "hit"},
    {Table::PRELOAD_SOUNDS, "ui/rollover.ogg", "rollOver"},
    // remainingMusic, "ambience"
    {Table::REMAINING_MUSIC, "ambience/enderbg.ogg", "EnderBG"},
    // remainingMusic, "music"
    {Table::REMAINING_MUSIC, "music/enderdragondeath.ogg", "enderdragondeath"},
    {Table::REMAINING_MUSIC, "music/song1.ogg", "song1"},
    {Table::REMAINING_MUSIC, "music/song2.ogg", "song2"},
    {Table::REMAINING_MUSIC, "music/song3.ogg", "song3"},
    {Table::REMAINING_MUSIC, "music/song4.ogg", "song4"},
    {Table::REMAINING_MUSIC, "music/song5.ogg", "song5"},
    // remainingSounds, "ambience"
    {Table::REMAINING_SOUNDS, "ambience/fire1.ogg", "fire1"},
    {Table::REMAINING_SOUNDS, "ambience/fire2.ogg", "fire2"},
    {Table::REMAINING_SOUNDS, "ambience/fire3.ogg", "fire3"},
    {Table::REMAINING_SOUNDS, "ambience/fire4.ogg", "fire4"},
    {Table::REMAINING_SOUNDS, "ambience/fire5.ogg", "fire5"},
    {Table::REMAINING_SOUNDS, "ambience/nether.ogg", "Nether"},
    {Table::REMAINING_SOUNDS, "ambience/portal1.ogg", "Portal1"},
    {Table::REMAINING_SOUNDS, "ambience/portal2.ogg", "Portal2"},
    {Table::REMAINING_SOUNDS, "ambience/portal3.ogg", "Portal3"},
    {Table::REMAINING_SOUNDS, "ambience/portal4.ogg", "Portal4"},
    {Table::REMAINING_SOUNDS, "ambience/portal5.ogg", "Portal5"},
    {Table::REMAINING_SOUNDS, "ambience/rainsound.ogg", "rainsound"},
    {Table::REMAINING_SOUNDS, "ambience/underwater.ogg", "underwater"},
    // remainingSounds, "blocks"
    {Table::REMAINING_SOUNDS, "blocks/anvilsound.ogg", "anvilsound"},
    {Table::REMAINING_SOUNDS, "blocks/crunch1.ogg", "crunch1"},
    {Table::REMAINING_SOUNDS, "blocks/crunch2.ogg", "crunch2"},
    {Table::REMAINING_SOUNDS, "blocks/crunch3.ogg", "crunch3"},
    {Table::REMAINING_SOUNDS, "blocks/doorclose.ogg", "doorclose"},
    {Table::REMAINING_SOUNDS, "blocks/dooropen.ogg", "dooropen"},
    {Table::REMAINING_SOUNDS, "blocks/glass1.ogg", "glass1"},
    {Table::REMAINING_SOUNDS, "blocks/glass2.ogg", "glass2"},
    {Table::REMAINING_SOUNDS, "blocks/glass3.ogg", "glass3"},
    {Table::REMAINING_SOUNDS, "blocks/off.ogg", "off"},
    {Table::REMAINING_SOUNDS, "blocks/on.ogg", "on"},
    {Table::REMAINING_SOUNDS, "blocks/pistonin.ogg", "Piston in"},
    {Table::REMAINING_SOUNDS, "blocks/pistonout.ogg", "Piston out"},
    {Table::REMAINING_SOUNDS, "blocks/sizzle.ogg", "sizzle"},
    {Table::REMAINING_SOUNDS, "blocks/slimeblockjump.ogg", "slimeblockjump"},
    {Table::REMAINING_SOUNDS, "blocks/slimeblockland.ogg", "slimeblockland"},
    {Table::REMAINING_SOUNDS, "blocks/smush.ogg", "smush"},
    {Table::REMAINING_SOUNDS, "blocks/splash.ogg", "splash"},
    {Table::REMAINING_SOUNDS, "blocks/stone.ogg", "stone"},
    {Table::REMAINING_SOUNDS, "blocks/water.ogg", "water"},
    {Table::REMAINING_SOUNDS, "blocks/wood.ogg", "wood"},
    // remainingSounds, "blocks/noteblocks"
    {Table::REMAINING_SOUNDS, "blocks/noteblocks/bass1.ogg", "bass1"},
    {Table::REMAINING_SOUNDS, "blocks/noteblocks/bass2.ogg", "bass2"},
    {Table::REMAINING_SOUNDS, "blocks/noteblocks/bass3.ogg", "bass3"},
    {Table::REMAINING_SOUNDS, "blocks/noteblocks/bass4.ogg", "bass4"},
    {Table::REMAINING_SOUNDS, "blocks/noteblocks/bass5.ogg", "bass5"},
    {Table::REMAINING_SOUNDS, "blocks/noteblocks/bass6.ogg", "bass6"},
    {Table::REMAINING_SOUNDS, "blocks/noteblocks/bass7.ogg", "bass7"},
    {Table::REMAINING_SOUNDS, "blocks/noteblocks/bass8.ogg", "bass8"},
    {Table::REMAINING_SOUNDS, "blocks/noteblocks/bass9.ogg", "bass9"},
    {Table::REMAINING_SOUNDS, "blocks/noteblocks/bass10.ogg", "bass10"},
    {Table::REMAINING_SOUNDS, "blocks/noteblocks/bass11.ogg", "bass11"},
    {Table::REMAINING_SOUNDS, "blocks/noteblocks/bass12.ogg", "bass12"},
    {Table::REMAINING_SOUNDS, "blocks/noteblocks/bass13.ogg", "bass13"},
    {Table::REMAINING_SOUNDS, "blocks/noteblocks/bass14.ogg", "bass14"},
    {Table::REMAINING_SOUNDS, "blocks/noteblocks/bass15.ogg", "bass15"},
    {Table::REMAINING_SOUNDS, "blocks/noteblocks/bass16.ogg", "bass16"},
    {Table::REMAINING_SOUNDS, "blocks/noteblocks/bass17.ogg", "bass17"},
    {Table::REMAINING_SOUNDS, "blocks/noteblocks/bass18.ogg", "bass18"},
    {Table::REMAINING_SOUNDS, "blocks/noteblocks/bass19.ogg", "bass19"},
    {Table::REMAINING_SOUNDS, "blocks/noteblocks/bass20.ogg", "bass20"},
    {Table::REMAINING_SOUNDS, "blocks/noteblocks/bass21.ogg", "bass21"},
    {Table::REMAINING_SOUNDS, "blocks/noteblocks/bass22.ogg", "bass22"},
    {Table::REMAINING_SOUNDS, "blocks/noteblocks/bass23.ogg", "bass23"},
    {Table::REMAINING_SOUNDS, "blocks/noteblocks/bass24.ogg", "bass24"},
    {Table::REMAINING_SOUNDS, "blocks/noteblocks/bass25.ogg", "bass25"},
    {Table::REMAINING_SOUNDS, "blocks/noteblocks/kick.ogg", "kick"},
    {Table::REMAINING_SOUNDS, "blocks/noteblocks/piano1.ogg", "piano1"},
    {Table::REMAINING_SOUNDS, "blocks/noteblocks/piano2.ogg", "piano2"},
    {Table::REMAINING_SOUNDS, "blocks/noteblocks/piano3.ogg", "piano3"},
    {Table::REMAINING_SOUNDS, "blocks/noteblocks/piano4.ogg", "piano4"},
    {Table::REMAINING_SOUNDS, "blocks/noteblocks/piano5.ogg", "piano5"},
    {Table::REMAINING_SOUNDS, "blocks/noteblocks/piano6.ogg", "piano6"},
    {Table::REMAINING_SOUNDS, "blocks/noteblocks/piano7.ogg", "piano7"},
    {Table::REMAINING_SOUNDS, "blocks/noteblocks/piano8.ogg", "piano8"},
    {Table::REMAINING_SOUNDS, "blocks/noteblocks/piano9.ogg", "piano9"},
    {Table::REMAINING_SOUNDS, "blocks/noteblocks/piano10.ogg", "piano10"},
    {Table::REMAINING_SOUNDS, "blocks/noteblocks/piano11.ogg", "piano11"},
    {Table::REMAINING_SOUNDS, "blocks/noteblocks/piano12.ogg", "piano12"},
    {Table::REMAINING_SOUNDS, "blocks/noteblocks/piano13.ogg", "piano13"},
    {Table::REMAINING_SOUNDS, "blocks/noteblocks/piano14.ogg", "piano14"},
    {Table::REMAINING_SOUNDS, "blocks/noteblocks/piano15.ogg", "piano15"},
    {Table::REMAINING_SOUNDS, "blocks/noteblocks/piano16.ogg", "piano16"},
    {Table::REMAINING_SOUNDS, "blocks/noteblocks/piano17.ogg", "piano17"},
    {Table::REMAINING_SOUNDS, "blocks/noteblocks/piano18.ogg", "piano18"},
    {Table::REMAINING_SOUNDS, "blocks/noteblocks/piano19.ogg", "piano19"},
    {Table::REMAINING_SOUNDS, "blocks/noteblocks/piano20.ogg", "piano20"},
    {Table::REMAINING_SOUNDS, "blocks/noteblocks/piano21.ogg", "piano21"},
    {Table::REMAINING_SOUNDS, "blocks/noteblocks/piano22.ogg", "piano22"},
    {Table::REMAINING_SOUNDS, "blocks/noteblocks/piano23.ogg", "piano23"},
    {Table::REMAINING_SOUNDS, "blocks/noteblocks/piano24.ogg", "piano24"},
    {Table::REMAINING_SOUNDS, "blocks/noteblocks/piano25.ogg", "piano25"},
    {Table::REMAINING_SOUNDS, "blocks/noteblocks/snare.ogg", "snare"},
    // remainingSounds, "entities"
    {Table::REMAINING_SOUNDS, "entities/balloon1.ogg", "balloon1"},
    {Table::REMAINING_SOUNDS, "entities/balloon2.ogg", "balloon2"},
    {Table::REMAINING_SOUNDS, "entities/balloon3.ogg", "balloon3"},
    {Table::REMAINING_SOUNDS, "entities/balloon4.ogg", "balloon4"},
    {Table::REMAINING_SOUNDS, "entities/htele.ogg", "htele"},
    {Table::REMAINING_SOUNDS, "entities/pop.ogg", "pop"},
    {Table::REMAINING_SOUNDS, "entities/shurikenthrow.ogg", "shurikenthrow"},
    {Table::REMAINING_SOUNDS, "entities/teleporter.ogg", "teleporter"},
    {Table::REMAINING_SOUNDS, "entities/throwsfx.ogg", "throwsfx"},
    {Table::REMAINING_SOUNDS, "entities/trrrr.ogg", "Trrrr"},
    // remainingSounds, "items"
    {Table::REMAINING_SOUNDS, "items/bowsfx.ogg", "bowsfx"},
    {Table::REMAINING_SOUNDS, "items/firethrow.ogg", "firethrow"},
    // remainingSounds, "misc"
    {Table::REMAINING_SOUNDS, "misc/boom.ogg", "boom"},
    {Table::REMAINING_SOUNDS, "misc/fuse.ogg", "fuse"},
    {Table::REMAINING_SOUNDS, "misc/levelup.ogg", "levelup"},
    {Table::REMAINING_SOUNDS, "misc/orb1.ogg", "orb1"},
    {Table::REMAINING_SOUNDS, "misc/orb2.ogg", "orb2"},
    {Table::REMAINING_SOUNDS, "misc/orb3.ogg", "orb3"},
    {Table::REMAINING_SOUNDS, "misc/orb4.ogg", "orb4"},
    {Table::REMAINING_SOUNDS, "misc/orb5.ogg", "orb5"},
    {Table::REMAINING_SOUNDS, "misc/tp1.ogg", "tp1"},
    {Table::REMAINING_SOUNDS, "misc/tp2.ogg", "tp2"},
    // remainingSounds, "mobs/bat"
    {Table::REMAINING_SOUNDS, "mobs/bat/bathurt1.ogg", "bathurt1"},
    {Table::REMAINING_SOUNDS, "mobs/bat/bathurt2.ogg", "bathurt2"},
    {Table::REMAINING_SOUNDS, "mobs/bat/bathurt3.ogg", "bathurt3"},
    {Table::REMAINING_SOUNDS, "mobs/bat/bathurt4.ogg", "bathurt4"},
    {Table::REMAINING_SOUNDS, "mobs/bat/batidle1.ogg", "batidle1"},
    {Table::REMAINING_SOUNDS, "mobs/bat/batidle2.ogg", "batidle2"},
    {Table::REMAINING_SOUNDS, "mobs/bat/batidle3.ogg", "batidle3"},
    {Table::REMAINING_SOUNDS, "mobs/bat/batidle4.ogg", "batidle4"},
    {Table::REMAINING_SOUNDS, "mobs/bat/batidle5.ogg", "batidle5"},
    // remainingSounds, "mobs/blaze"
    {Table::REMAINING_SOUNDS, "mobs/blaze/blaze1.ogg", "blaze1"},
    {Table::REMAINING_SOUNDS, "mobs/blaze/blaze2.ogg", "blaze2"},
    {Table::REMAINING_SOUNDS, "mobs/blaze/blaze3.ogg", "blaze3"},
    {Table::REMAINING_SOUNDS, "mobs/blaze/blaze4.ogg", "blaze4"},
    {Table::REMAINING_SOUNDS, "mobs/blaze/blaze5.ogg", "blaze5"},
    {Table::REMAINING_SOUNDS, "mobs/blaze/blazedeath.ogg", "blazedeath"},
    {Table::REMAINING_SOUNDS, "mobs/blaze/blazehurt1.ogg", "blazehurt1"},
    {Table::REMAINING_SOUNDS, "mobs/blaze/blazehurt2.ogg", "blazehurt2"},
    {Table::REMAINING_SOUNDS, "mobs/blaze/blazehurt3.ogg", "blazehurt3"},
    // remainingSounds, "mobs/chicken"
    {Table::REMAINING_SOUNDS, "mobs/chicken/chicken1.ogg", "chicken1"},
    {Table::REMAINING_SOUNDS, "mobs/chicken/chicken2.ogg", "chicken2"},
    {Table::REMAINING_SOUNDS, "mobs/chicken/chicken3.ogg", "chicken3"},
    {Table::REMAINING_SOUNDS, "mobs/chicken/layegg.ogg", "layEgg"},
    // remainingSounds, "mobs/cow"
    {Table::REMAINING_SOUNDS, "mobs/cow/cow1.ogg", "cow1"},
    {Table::REMAINING_SOUNDS, "mobs/cow/cow2.ogg", "cow2"},
    {Table::REMAINING_SOUNDS, "mobs/cow/cow3.ogg", "cow3"},
    {Table::REMAINING_SOUNDS, "mobs/cow/cow4.ogg", "cow4"},
    {Table::REMAINING_SOUNDS, "mobs/cow/cowhurt1.ogg", "cowhurt1"},
    // remainingSounds, "mobs/creeper"
    {Table::REMAINING_SOUNDS, "mobs/creeper/creeper1.ogg", "creeper1"},
    {Table::REMAINING_SOUNDS, "mobs/creeper/creeper2.ogg", "creeper2"},
    {Table::REMAINING_SOUNDS, "mobs/creeper/creeper3.ogg", "creeper3"},
    {Table::REMAINING_SOUNDS, "mobs/creeper/creeper4.ogg", "creeper4"},
    {Table::REMAINING_SOUNDS, "mobs/creeper/creeperdeath.ogg", "creeperdeath"},
    // remainingSounds, "mobs/enderman"
    {Table::REMAINING_SOUNDS, "mobs/enderman/endermanidle1.ogg", "endermanidle1"},
    {Table::REMAINING_SOUNDS, "mobs/enderman/endermanidle2.ogg", "endermanidle2"},
    {Table::REMAINING_SOUNDS, "mobs/enderman/endermanidle3.ogg", "endermanidle3"},
    {Table::REMAINING_SOUNDS, "mobs/enderman/endermanidle4.ogg", "endermanidle4"},
    {Table::REMAINING_SOUNDS, "mobs/enderman/endermanidle5.ogg", "endermanidle5"},
    // remainingSounds, "mobs/nethereye"
    {Table::REMAINING_SOUNDS, "mobs/nethereye/nethereye1.ogg", "nethereye1"},
    {Table::REMAINING_SOUNDS, "mobs/nethereye/nethereye2.ogg", "nethereye2"},
    {Table::REMAINING_SOUNDS, "mobs/nethereye/nethereye3.ogg", "nethereye3"},
    {Table::REMAINING_SOUNDS, "mobs/nethereye/nethereye4.ogg", "nethereye4"},
    // remainingSounds, "mobs/pig"
    {Table::REMAINING_SOUNDS, "mobs/pig/pig1.ogg", "pig1"},
    {Table::REMAINING_SOUNDS, "mobs/pig/pig2.ogg", "pig2"},
    {Table::REMAINING_SOUNDS, "mobs/pig/pig3.ogg", "pig3"},
    {Table::REMAINING_SOUNDS, "mobs/pig/pig4.ogg", "pig4"},
    {Table::REMAINING_SOUNDS, "mobs/pig/pig5.ogg", "pig5"},
    // remainingSounds, "mobs/player"
    {Table::REMAINING_SOUNDS, "mobs/player/drink1.ogg", "drink1"},
    {Table::REMAINING_SOUNDS, "mobs/player/drink2.ogg", "drink2"},
    {Table::REMAINING_SOUNDS, "mobs/player/eat1.ogg", "eat1"},
    {Table::REMAINING_SOUNDS, "mobs/player/eat2.ogg", "eat2"},
    {Table::REMAINING_SOUNDS, "mobs/player/eat3.ogg", "eat3"},
    {Table::REMAINING_SOUNDS, "mobs/player/eat4.ogg", "eat4"},
    {Table::REMAINING_SOUNDS, "mobs/player/ouch1.ogg", "ouch1"},
    {Table::REMAINING_SOUNDS, "mobs/player/ouch2.ogg", "ouch2"},
    // remainingSounds, "mobs/rabbit"
    {Table::REMAINING_SOUNDS, "mobs/rabbit/rabbithurt1.ogg", "rabbitHurt1"},
    {Table::REMAINING_SOUNDS, "mobs/rabbit/rabbithurt2.ogg", "rabbitHurt2"},
    {Table::REMAINING_SOUNDS, "mobs/rabbit/rabbithurt3.ogg", "rabbitHurt3"},
    {Table::REMAINING_SOUNDS, "mobs/rabbit/rabbithurt4.ogg", "rabbitHurt4"},
    // remainingSounds, "mobs/sheep"
    {Table::REMAINING_SOUNDS, "mobs/sheep/sheep1.ogg", "sheep1"},
    {Table::REMAINING_SOUNDS, "mobs/sheep/sheep2.ogg", "sheep2"},
    {Table::REMAINING_SOUNDS, "mobs/sheep/sheep3.ogg", "sheep3"},
    // remainingSounds, "mobs/skeleton"
    {Table::REMAINING_SOUNDS, "mobs/skeleton/skeleton1.ogg", "skeleton1"},
    {Table::REMAINING_SOUNDS, "mobs/skeleton/skeleton2.ogg", "skeleton2"},
    {Table::REMAINING_SOUNDS, "mobs/skeleton/skeleton3.ogg", "skeleton3"},
    {Table::REMAINING_SOUNDS, "mobs/skeleton/skeleton4.ogg", "skeleton4"},
    {Table::REMAINING_SOUNDS, "mobs/skeleton/skeletondeath.ogg", "skeletondeath"},
    {Table::REMAINING_SOUNDS, "mobs/skeleton/skeletonhurt1.ogg", "skeletonhurt1"},
    {Table::REMAINING_SOUNDS, "mobs/skeleton/skeletonhurt2.ogg", "skeletonhurt2"},
    {Table::REMAINING_SOUNDS, "mobs/skeleton/skeletonhurt3.ogg", "skeletonhurt3"},
    {Table::REMAINING_SOUNDS, "mobs/skeleton/skeletonhurt4.ogg", "skeletonhurt4"},
    // remainingSounds, "mobs/slime"
    {Table::REMAINING_SOUNDS, "mobs/slime/slimejump1.ogg", "slimejump1"},
    {Table::REMAINING_SOUNDS, "mobs/slime/slimejump2.ogg", "slimejump2"},
    {Table::REMAINING_SOUNDS, "mobs/slime/slimeland1.ogg", "slimeland1"},
    {Table::REMAINING_SOUNDS, "mobs/slime/slimeland2.ogg", "slimeland2"},
    {Table::REMAINING_SOUNDS, "mobs/slime/slimeland3.ogg", "slimeland3"},
    {Table::REMAINING_SOUNDS, "mobs/slime/slimeland4.ogg", "slimeland4"},
    // remainingSounds, "mobs/snowgolem"
    {Table::REMAINING_SOUNDS, "mobs/snowgolem/snowgolemhurt1.ogg", "snowgolemhurt1"},
    {Table::REMAINING_SOUNDS, "mobs/snowgolem/snowgolemhurt2.ogg", "snowgolemhurt2"},
    {Table::REMAINING_SOUNDS, "mobs/snowgolem/snowgolemhurt3.ogg", "snowgolemhurt3"},
    {Table::REMAINING_SOUNDS, "mobs/snowgolem/snowgolemhurt4.ogg", "snowgolemhurt4"},
    {Table::REMAINING_SOUNDS, "mobs/snowgolem/snowgolemhurt5.ogg", "snowgolemhurt5"},
    {Table::REMAINING_SOUNDS, "mobs/snowgolem/snowgolemhurt6.ogg", "snowgolemhurt6"},
    // remainingSounds, "mobs/spider"
    {Table::REMAINING_SOUNDS, "mobs/spider/spider1.ogg", "spider1"},
    {Table::REMAINING_SOUNDS, "mobs/spider/spider2.ogg", "spider2"},
    {Table::REMAINING_SOUNDS, "mobs/spider/spider3.ogg", "spider3"},
    {Table::REMAINING_SOUNDS, "mobs/spider/spider4.ogg", "spider4"},
    {Table::REMAINING_SOUNDS, "mobs/spider/spiderdeath.ogg", "spiderdeath"},
    // remainingSounds, "mobs/wolf"
    {Table::REMAINING_SOUNDS, "mobs/wolf/bark1.ogg", "Bark1"},
    {Table::REMAINING_SOUNDS, "mobs/wolf/bark2.ogg", "Bark2"},
    {Table::REMAINING_SOUNDS, "mobs/wolf/bark3.ogg", "Bark3"},
    {Table::REMAINING_SOUNDS, "mobs/wolf/bark4.ogg", "Bark4"},
    {Table::REMAINING_SOUNDS, "mobs/wolf/bark5.ogg", "Bark5"},
    {Table::REMAINING_SOUNDS, "mobs/wolf/bark6.ogg", "Bark6"},
    {Table::REMAINING_SOUNDS, "mobs/wolf/bark7.ogg", "Bark7"},
    {Table::REMAINING_SOUNDS, "mobs/wolf/bark8.ogg", "Bark8"},
    {Table::REMAINING_SOUNDS, "mobs/wolf/bark9.ogg", "Bark9"},
    {Table::REMAINING_SOUNDS, "mobs/wolf/bark10.ogg", "Bark10"},
    {Table::REMAINING_SOUNDS, "mobs/wolf/growl1.ogg", "Growl1"},
    {Table::REMAINING_SOUNDS, "mobs/wolf/growl2.ogg", "Growl2"},
    {Table::REMAINING_SOUNDS, "mobs/wolf/growl3.ogg", "Growl3"},
    {Table::REMAINING_SOUNDS, "mobs/wolf/growl4.ogg", "Growl4"},
    {Table::REMAINING_SOUNDS, "mobs/wolf/whine.ogg", "Whine"},
    // remainingSounds, "mobs/zombie"
    {Table::REMAINING_SOUNDS, "mobs/zombie/zombie1.ogg", "zombie1"},
    {Table::REMAINING_SOUNDS, "mobs/zombie/zombie2.ogg", "zombie2"},
    {Table::REMAINING_SOUNDS, "mobs/zombie/zombie3.ogg", "zombie3"},
    {Table::REMAINING_SOUNDS, "mobs/zombie/zombiedie.ogg", "zombiedie"},
    {Table::REMAINING_SOUNDS, "mobs/zombie/zombiehurt1.ogg", "zombiehurt1"},
    {Table::REMAINING_SOUNDS, "mobs/zombie/zombiehurt2.ogg", "zombiehurt2"},
    // remainingSounds, "scavenger"
    {Table::REMAINING_SOUNDS, "scavenger/scavenger-chat.ogg", "scavengerChat"},
    {Table::REMAINING_SOUNDS, "scavenger/scavenger-dirt-ball-miss.ogg", "scavengerDirtBallMiss"},
    {Table::REMAINING_SOUNDS, "scavenger/scavenger-dirt-ball-hit.ogg", "scavengerDirtBallHit"},
    {Table::REMAINING_SOUNDS, "scavenger/scavenger-end.ogg", "scavengerEnd"},
    {Table::REMAINING_SOUNDS, "scavenger/scavenger-find-item.ogg", "scavengerFindItem"},
    {Table::REMAINING_SOUNDS, "scavenger/scavenger-find-item-secret.ogg", "scavengerFindItemSecret"},
    {Table::REMAINING_SOUNDS, "scavenger/scavenger-other-find-item.ogg", "scavengerOtherFindItem"},
    {Table::REMAINING_SOUNDS, "scavenger/scavenger-other-find-item-secret.ogg", "scavengerOtherFindItemSecret"},
    {Table::REMAINING_SOUNDS, "scavenger/scavenger-player-left.ogg", "scavengerPlayerLeft"},
    {Table::REMAINING_SOUNDS, "scavenger/scavenger-reveal.ogg", "scavengerReveal"},
    {Table::REMAINING_SOUNDS, "scavenger/scavenger-start-countdown.ogg", "scavengerStartCountdown"},
    {Table::REMAINING_SOUNDS, "scavenger/scavenger-start-go.ogg", "scavengerStartGo"},
    {Table::REMAINING_SOUNDS, "scavenger/scavenger-start-item.ogg", "scavengerStartItem"},
    {Table::REMAINING_SOUNDS, "scavenger/scavenger-start-item-secret.ogg", "scavengerStartItemSecret"},
    {Table::REMAINING_SOUNDS, "scavenger/scavenger-win.ogg", "scavengerWin"},
    // remainingSounds, "ui"
    {Table::REMAINING_SOUNDS, "ui/tick.ogg", "tick"},
    // remainingSounds, "weather"
    {Table::REMAINING_SOUNDS, "weather/closethunder1.ogg", "closeThunder1"},
    {Table::REMAINING_SOUNDS, "weather/closethunder2.ogg", "closeThunder2"},
    {Table::REMAINING_SOUNDS, "weather/closethunder3.ogg", "closeThunder3"},
    {Table::REMAINING_SOUNDS, "weather/closethunder4.ogg", "closeThunder4"},
    {Table::REMAINING_SOUNDS, "weather/distantthunder1.ogg", "distantThunder1"},
    {Table::REMAINING_SOUNDS, "weather/distantthunder2.ogg", "distantThunder2"},
    {Table::REMAINING_SOUNDS, "weather/distantthunder3.ogg", "distantThunder3"},
    {Table::REMAINING_SOUNDS, "weather/distantthunder4.ogg", "distantThunder4"},
    {Table::REMAINING_SOUNDS, "weather/distantthunder5.ogg", "distantThunder5"},
    {Table::REMAINING_SOUNDS, "weather/distantthunder6.ogg", "distantThunder6"},
    {Table::REMAINING_SOUNDS, "weather/distantthunder7.ogg", "distantThunder7"},
    {Table::REMAINING_SOUNDS, "weather/distantthunder8.ogg", "distantThunder8"},
    {Table::REMAINING_SOUNDS, "weather/distantthunder9.ogg", "distantThunder9"},
    {Table::REMAINING_SOUNDS, "weather/distantthunder10.ogg", "distantThunder10"},
};
// clang-format on

constexpr size_t countOf(Table table) {
  size_t n = 0;
  for (const Row& r : ROWS) n += r.table == table;
  return n;
}

constexpr bool grouped() {
  for (size_t i = 1; i < std::size(ROWS); ++i)
    if (ROWS[i].table < ROWS[i - 1].table) return false;
  return true;
}

static_assert(std::size(ROWS) == SoundTable::ROW_COUNT, "the sound table has 256 rows");
static_assert(countOf(Table::PRELOAD_MUSIC) == 1 && countOf(Table::PRELOAD_SOUNDS) == 2 &&
                  countOf(Table::REMAINING_MUSIC) == 7 && countOf(Table::REMAINING_SOUNDS) == 246,
              "rows per table");
static_assert(grouped(), "the rows of one table stand together, the tables in their order");

}  // namespace

std::span<const Row> SoundTable::rows() { return ROWS; }

std::span<const Row> SoundTable::rowsOf(Table table) {
  const Row* first = std::find_if(std::begin(ROWS), std::end(ROWS), [&](const Row& r) { return r.table == table; });
  const Row* last = std::find_if(first, std::end(ROWS), [&](const Row& r) { return r.table != table; });
  return {first, last};
}

const Row* SoundTable::find(std::string_view name) {
  for (const Row& r : ROWS)
    if (name == r.name) return &r;
  return nullptr;
}

quorant::AudioTag SoundTable::tagOf(Table table) {
  return table == Table::PRELOAD_MUSIC || table == Table::REMAINING_MUSIC ? quorant::AudioTag::MUSIC
                                                                          : quorant::AudioTag::SFX;
}

std::string SoundTable::assetPath(const Row& row) { return std::string(ROOT) + row.path; }

std::string SoundTable::copyName(std::string_view name, int index) {
  return std::string(name) + "_" + std::to_string(index);
}

}  // namespace varnel
