/*
 * Holds the game's sounds as one constant array of rows, each giving a table, a file path and a
 * sound name, and answers lookups on it. The checks after the array run while compiling and fix
 * the row total, the rows per table and the order of the tables. The lookups rest on that order: a
 * table is handed out as one unbroken slice of the array, without copying. Nothing here changes at
 * run time, so there is no set-up call and no order of calls to keep. Loading and playing the
 * sounds is left to the callers, who get paths, copy names and tags from here.
 */
#include "app/SoundTable.hpp"

#include <algorithm>
#include <array>

namespace varnel {

namespace {

using SoundList = SoundTable::Table;
using SoundRow = SoundTable::Row;

// clang-format off
constexpr SoundRow SOUND_ROWS[] = {
    // preloadMusic, "music"
    {SoundList::PRELOAD_MUSIC, "music/menumusic.ogg", "mainSong"},
    // preloadSounds, "ui"
    {SoundList::PRELOAD_SOUNDS, "ui/hit.ogg", "hit"},
    {SoundList::PRELOAD_SOUNDS, "ui/rollover.ogg", "rollOver"},
    // remainingMusic, "ambience"
    {SoundList::REMAINING_MUSIC, "ambience/enderbg.ogg", "EnderBG"},
    // remainingMusic, "music"
    {SoundList::REMAINING_MUSIC, "music/enderdragondeath.ogg", "enderdragondeath"},
    {SoundList::REMAINING_MUSIC, "music/song1.ogg", "song1"},
    {SoundList::REMAINING_MUSIC, "music/song2.ogg", "song2"},
    {SoundList::REMAINING_MUSIC, "music/song3.ogg", "song3"},
    {SoundList::REMAINING_MUSIC, "music/song4.ogg", "song4"},
    {SoundList::REMAINING_MUSIC, "music/song5.ogg", "song5"},
    // remainingSounds, "ambience"
    {SoundList::REMAINING_SOUNDS, "ambience/fire1.ogg", "fire1"},
    {SoundList::REMAINING_SOUNDS, "ambience/fire2.ogg", "fire2"},
    {SoundList::REMAINING_SOUNDS, "ambience/fire3.ogg", "fire3"},
    {SoundList::REMAINING_SOUNDS, "ambience/fire4.ogg", "fire4"},
    {SoundList::REMAINING_SOUNDS, "ambience/fire5.ogg", "fire5"},
    {SoundList::REMAINING_SOUNDS, "ambience/nether.ogg", "Nether"},
    {SoundList::REMAINING_SOUNDS, "ambience/portal1.ogg", "Portal1"},
    {SoundList::REMAINING_SOUNDS, "ambience/portal2.ogg", "Portal2"},
    {SoundList::REMAINING_SOUNDS, "ambience/portal3.ogg", "Portal3"},
    {SoundList::REMAINING_SOUNDS, "ambience/portal4.ogg", "Portal4"},
    {SoundList::REMAINING_SOUNDS, "ambience/portal5.ogg", "Portal5"},
    {SoundList::REMAINING_SOUNDS, "ambience/rainsound.ogg", "rainsound"},
    {SoundList::REMAINING_SOUNDS, "ambience/underwater.ogg", "underwater"},
    // remainingSounds, "blocks"
    {SoundList::REMAINING_SOUNDS, "blocks/anvilsound.ogg", "anvilsound"},
    {SoundList::REMAINING_SOUNDS, "blocks/crunch1.ogg", "crunch1"},
    {SoundList::REMAINING_SOUNDS, "blocks/crunch2.ogg", "crunch2"},
    {SoundList::REMAINING_SOUNDS, "blocks/crunch3.ogg", "crunch3"},
    {SoundList::REMAINING_SOUNDS, "blocks/doorclose.ogg", "doorclose"},
    {SoundList::REMAINING_SOUNDS, "blocks/dooropen.ogg", "dooropen"},
    {SoundList::REMAINING_SOUNDS, "blocks/glass1.ogg", "glass1"},
    {SoundList::REMAINING_SOUNDS, "blocks/glass2.ogg", "glass2"},
    {SoundList::REMAINING_SOUNDS, "blocks/glass3.ogg", "glass3"},
    {SoundList::REMAINING_SOUNDS, "blocks/off.ogg", "off"},
    {SoundList::REMAINING_SOUNDS, "blocks/on.ogg", "on"},
    {SoundList::REMAINING_SOUNDS, "blocks/pistonin.ogg", "Piston in"},
    {SoundList::REMAINING_SOUNDS, "blocks/pistonout.ogg", "Piston out"},
    {SoundList::REMAINING_SOUNDS, "blocks/sizzle.ogg", "sizzle"},
    {SoundList::REMAINING_SOUNDS, "blocks/slimeblockjump.ogg", "slimeblockjump"},
    {SoundList::REMAINING_SOUNDS, "blocks/slimeblockland.ogg", "slimeblockland"},
    {SoundList::REMAINING_SOUNDS, "blocks/smush.ogg", "smush"},
    {SoundList::REMAINING_SOUNDS, "blocks/splash.ogg", "splash"},
    {SoundList::REMAINING_SOUNDS, "blocks/stone.ogg", "stone"},
    {SoundList::REMAINING_SOUNDS, "blocks/water.ogg", "water"},
    {SoundList::REMAINING_SOUNDS, "blocks/wood.ogg", "wood"},
    // remainingSounds, "blocks/noteblocks"
    {SoundList::REMAINING_SOUNDS, "blocks/noteblocks/bass1.ogg", "bass1"},
    {SoundList::REMAINING_SOUNDS, "blocks/noteblocks/bass2.ogg", "bass2"},
    {SoundList::REMAINING_SOUNDS, "blocks/noteblocks/bass3.ogg", "bass3"},
    {SoundList::REMAINING_SOUNDS, "blocks/noteblocks/bass4.ogg", "bass4"},
    {SoundList::REMAINING_SOUNDS, "blocks/noteblocks/bass5.ogg", "bass5"},
    {SoundList::REMAINING_SOUNDS, "blocks/noteblocks/bass6.ogg", "bass6"},
    {SoundList::REMAINING_SOUNDS, "blocks/noteblocks/bass7.ogg", "bass7"},
    {SoundList::REMAINING_SOUNDS, "blocks/noteblocks/bass8.ogg", "bass8"},
    {SoundList::REMAINING_SOUNDS, "blocks/noteblocks/bass9.ogg", "bass9"},
    {SoundList::REMAINING_SOUNDS, "blocks/noteblocks/bass10.ogg", "bass10"},
    {SoundList::REMAINING_SOUNDS, "blocks/noteblocks/bass11.ogg", "bass11"},
    {SoundList::REMAINING_SOUNDS, "blocks/noteblocks/bass12.ogg", "bass12"},
    {SoundList::REMAINING_SOUNDS, "blocks/noteblocks/bass13.ogg", "bass13"},
    {SoundList::REMAINING_SOUNDS, "blocks/noteblocks/bass14.ogg", "bass14"},
    {SoundList::REMAINING_SOUNDS, "blocks/noteblocks/bass15.ogg", "bass15"},
    {SoundList::REMAINING_SOUNDS, "blocks/noteblocks/bass16.ogg", "bass16"},
    {SoundList::REMAINING_SOUNDS, "blocks/noteblocks/bass17.ogg", "bass17"},
    {SoundList::REMAINING_SOUNDS, "blocks/noteblocks/bass18.ogg", "bass18"},
    {SoundList::REMAINING_SOUNDS, "blocks/noteblocks/bass19.ogg", "bass19"},
    {SoundList::REMAINING_SOUNDS, "blocks/noteblocks/bass20.ogg", "bass20"},
    {SoundList::REMAINING_SOUNDS, "blocks/noteblocks/bass21.ogg", "bass21"},
    {SoundList::REMAINING_SOUNDS, "blocks/noteblocks/bass22.ogg", "bass22"},
    {SoundList::REMAINING_SOUNDS, "blocks/noteblocks/bass23.ogg", "bass23"},
    {SoundList::REMAINING_SOUNDS, "blocks/noteblocks/bass24.ogg", "bass24"},
    {SoundList::REMAINING_SOUNDS, "blocks/noteblocks/bass25.ogg", "bass25"},
    {SoundList::REMAINING_SOUNDS, "blocks/noteblocks/kick.ogg", "kick"},
    {SoundList::REMAINING_SOUNDS, "blocks/noteblocks/piano1.ogg", "piano1"},
    {SoundList::REMAINING_SOUNDS, "blocks/noteblocks/piano2.ogg", "piano2"},
    {SoundList::REMAINING_SOUNDS, "blocks/noteblocks/piano3.ogg", "piano3"},
    {SoundList::REMAINING_SOUNDS, "blocks/noteblocks/piano4.ogg", "piano4"},
    {SoundList::REMAINING_SOUNDS, "blocks/noteblocks/piano5.ogg", "piano5"},
    {SoundList::REMAINING_SOUNDS, "blocks/noteblocks/piano6.ogg", "piano6"},
    {SoundList::REMAINING_SOUNDS, "blocks/noteblocks/piano7.ogg", "piano7"},
    {SoundList::REMAINING_SOUNDS, "blocks/noteblocks/piano8.ogg", "piano8"},
    {SoundList::REMAINING_SOUNDS, "blocks/noteblocks/piano9.ogg", "piano9"},
    {SoundList::REMAINING_SOUNDS, "blocks/noteblocks/piano10.ogg", "piano10"},
    {SoundList::REMAINING_SOUNDS, "blocks/noteblocks/piano11.ogg", "piano11"},
    {SoundList::REMAINING_SOUNDS, "blocks/noteblocks/piano12.ogg", "piano12"},
    {SoundList::REMAINING_SOUNDS, "blocks/noteblocks/piano13.ogg", "piano13"},
    {SoundList::REMAINING_SOUNDS, "blocks/noteblocks/piano14.ogg", "piano14"},
    {SoundList::REMAINING_SOUNDS, "blocks/noteblocks/piano15.ogg", "piano15"},
    {SoundList::REMAINING_SOUNDS, "blocks/noteblocks/piano16.ogg", "piano16"},
    {SoundList::REMAINING_SOUNDS, "blocks/noteblocks/piano17.ogg", "piano17"},
    {SoundList::REMAINING_SOUNDS, "blocks/noteblocks/piano18.ogg", "piano18"},
    {SoundList::REMAINING_SOUNDS, "blocks/noteblocks/piano19.ogg", "piano19"},
    {SoundList::REMAINING_SOUNDS, "blocks/noteblocks/piano20.ogg", "piano20"},
    {SoundList::REMAINING_SOUNDS, "blocks/noteblocks/piano21.ogg", "piano21"},
    {SoundList::REMAINING_SOUNDS, "blocks/noteblocks/piano22.ogg", "piano22"},
    {SoundList::REMAINING_SOUNDS, "blocks/noteblocks/piano23.ogg", "piano23"},
    {SoundList::REMAINING_SOUNDS, "blocks/noteblocks/piano24.ogg", "piano24"},
    {SoundList::REMAINING_SOUNDS, "blocks/noteblocks/piano25.ogg", "piano25"},
    {SoundList::REMAINING_SOUNDS, "blocks/noteblocks/snare.ogg", "snare"},
    // remainingSounds, "entities"
    {SoundList::REMAINING_SOUNDS, "entities/balloon1.ogg", "balloon1"},
    {SoundList::REMAINING_SOUNDS, "entities/balloon2.ogg", "balloon2"},
    {SoundList::REMAINING_SOUNDS, "entities/balloon3.ogg", "balloon3"},
    {SoundList::REMAINING_SOUNDS, "entities/balloon4.ogg", "balloon4"},
    {SoundList::REMAINING_SOUNDS, "entities/htele.ogg", "htele"},
    {SoundList::REMAINING_SOUNDS, "entities/pop.ogg", "pop"},
    {SoundList::REMAINING_SOUNDS, "entities/shurikenthrow.ogg", "shurikenthrow"},
    {SoundList::REMAINING_SOUNDS, "entities/teleporter.ogg", "teleporter"},
    {SoundList::REMAINING_SOUNDS, "entities/throwsfx.ogg", "throwsfx"},
    {SoundList::REMAINING_SOUNDS, "entities/trrrr.ogg", "Trrrr"},
    // remainingSounds, "items"
    {SoundList::REMAINING_SOUNDS, "items/bowsfx.ogg", "bowsfx"},
    {SoundList::REMAINING_SOUNDS, "items/firethrow.ogg", "firethrow"},
    // remainingSounds, "misc"
    {SoundList::REMAINING_SOUNDS, "misc/boom.ogg", "boom"},
    {SoundList::REMAINING_SOUNDS, "misc/fuse.ogg", "fuse"},
    {SoundList::REMAINING_SOUNDS, "misc/levelup.ogg", "levelup"},
    {SoundList::REMAINING_SOUNDS, "misc/orb1.ogg", "orb1"},
    {SoundList::REMAINING_SOUNDS, "misc/orb2.ogg", "orb2"},
    {SoundList::REMAINING_SOUNDS, "misc/orb3.ogg", "orb3"},
    {SoundList::REMAINING_SOUNDS, "misc/orb4.ogg", "orb4"},
    {SoundList::REMAINING_SOUNDS, "misc/orb5.ogg", "orb5"},
    {SoundList::REMAINING_SOUNDS, "misc/tp1.ogg", "tp1"},
    {SoundList::REMAINING_SOUNDS, "misc/tp2.ogg", "tp2"},
    // remainingSounds, "mobs/bat"
    {SoundList::REMAINING_SOUNDS, "mobs/bat/bathurt1.ogg", "bathurt1"},
    {SoundList::REMAINING_SOUNDS, "mobs/bat/bathurt2.ogg", "bathurt2"},
    {SoundList::REMAINING_SOUNDS, "mobs/bat/bathurt3.ogg", "bathurt3"},
    {SoundList::REMAINING_SOUNDS, "mobs/bat/bathurt4.ogg", "bathurt4"},
    {SoundList::REMAINING_SOUNDS, "mobs/bat/batidle1.ogg", "batidle1"},
    {SoundList::REMAINING_SOUNDS, "mobs/bat/batidle2.ogg", "batidle2"},
    {SoundList::REMAINING_SOUNDS, "mobs/bat/batidle3.ogg", "batidle3"},
    {SoundList::REMAINING_SOUNDS, "mobs/bat/batidle4.ogg", "batidle4"},
    {SoundList::REMAINING_SOUNDS, "mobs/bat/batidle5.ogg", "batidle5"},
    // remainingSounds, "mobs/blaze"
    {SoundList::REMAINING_SOUNDS, "mobs/blaze/blaze1.ogg", "blaze1"},
    {SoundList::REMAINING_SOUNDS, "mobs/blaze/blaze2.ogg", "blaze2"},
    {SoundList::REMAINING_SOUNDS, "mobs/blaze/blaze3.ogg", "blaze3"},
    {SoundList::REMAINING_SOUNDS, "mobs/blaze/blaze4.ogg", "blaze4"},
    {SoundList::REMAINING_SOUNDS, "mobs/blaze/blaze5.ogg", "blaze5"},
    {SoundList::REMAINING_SOUNDS, "mobs/blaze/blazedeath.ogg", "blazedeath"},
    {SoundList::REMAINING_SOUNDS, "mobs/blaze/blazehurt1.ogg", "blazehurt1"},
    {SoundList::REMAINING_SOUNDS, "mobs/blaze/blazehurt2.ogg", "blazehurt2"},
    {SoundList::REMAINING_SOUNDS, "mobs/blaze/blazehurt3.ogg", "blazehurt3"},
    // remainingSounds, "mobs/chicken"
    {SoundList::REMAINING_SOUNDS, "mobs/chicken/chicken1.ogg", "chicken1"},
    {SoundList::REMAINING_SOUNDS, "mobs/chicken/chicken2.ogg", "chicken2"},
    {SoundList::REMAINING_SOUNDS, "mobs/chicken/chicken3.ogg", "chicken3"},
    {SoundList::REMAINING_SOUNDS, "mobs/chicken/layegg.ogg", "layEgg"},
    // remainingSounds, "mobs/cow"
    {SoundList::REMAINING_SOUNDS, "mobs/cow/cow1.ogg", "cow1"},
    {SoundList::REMAINING_SOUNDS, "mobs/cow/cow2.ogg", "cow2"},
    {SoundList::REMAINING_SOUNDS, "mobs/cow/cow3.ogg", "cow3"},
    {SoundList::REMAINING_SOUNDS, "mobs/cow/cow4.ogg", "cow4"},
    {SoundList::REMAINING_SOUNDS, "mobs/cow/cowhurt1.ogg", "cowhurt1"},
    // remainingSounds, "mobs/creeper"
    {SoundList::REMAINING_SOUNDS, "mobs/creeper/creeper1.ogg", "creeper1"},
    {SoundList::REMAINING_SOUNDS, "mobs/creeper/creeper2.ogg", "creeper2"},
    {SoundList::REMAINING_SOUNDS, "mobs/creeper/creeper3.ogg", "creeper3"},
    {SoundList::REMAINING_SOUNDS, "mobs/creeper/creeper4.ogg", "creeper4"},
    {SoundList::REMAINING_SOUNDS, "mobs/creeper/creeperdeath.ogg", "creeperdeath"},
    // remainingSounds, "mobs/enderman"
    {SoundList::REMAINING_SOUNDS, "mobs/enderman/endermanidle1.ogg", "endermanidle1"},
    {SoundList::REMAINING_SOUNDS, "mobs/enderman/endermanidle2.ogg", "endermanidle2"},
    {SoundList::REMAINING_SOUNDS, "mobs/enderman/endermanidle3.ogg", "endermanidle3"},
    {SoundList::REMAINING_SOUNDS, "mobs/enderman/endermanidle4.ogg", "endermanidle4"},
    {SoundList::REMAINING_SOUNDS, "mobs/enderman/endermanidle5.ogg", "endermanidle5"},
    // remainingSounds, "mobs/nethereye"
    {SoundList::REMAINING_SOUNDS, "mobs/nethereye/nethereye1.ogg", "nethereye1"},
    {SoundList::REMAINING_SOUNDS, "mobs/nethereye/nethereye2.ogg", "nethereye2"},
    {SoundList::REMAINING_SOUNDS, "mobs/nethereye/nethereye3.ogg", "nethereye3"},
    {SoundList::REMAINING_SOUNDS, "mobs/nethereye/nethereye4.ogg", "nethereye4"},
    // remainingSounds, "mobs/pig"
    {SoundList::REMAINING_SOUNDS, "mobs/pig/pig1.ogg", "pig1"},
    {SoundList::REMAINING_SOUNDS, "mobs/pig/pig2.ogg", "pig2"},
    {SoundList::REMAINING_SOUNDS, "mobs/pig/pig3.ogg", "pig3"},
    {SoundList::REMAINING_SOUNDS, "mobs/pig/pig4.ogg", "pig4"},
    {SoundList::REMAINING_SOUNDS, "mobs/pig/pig5.ogg", "pig5"},
    // remainingSounds, "mobs/player"
    {SoundList::REMAINING_SOUNDS, "mobs/player/drink1.ogg", "drink1"},
    {SoundList::REMAINING_SOUNDS, "mobs/player/drink2.ogg", "drink2"},
    {SoundList::REMAINING_SOUNDS, "mobs/player/eat1.ogg", "eat1"},
    {SoundList::REMAINING_SOUNDS, "mobs/player/eat2.ogg", "eat2"},
    {SoundList::REMAINING_SOUNDS, "mobs/player/eat3.ogg", "eat3"},
    {SoundList::REMAINING_SOUNDS, "mobs/player/eat4.ogg", "eat4"},
    {SoundList::REMAINING_SOUNDS, "mobs/player/ouch1.ogg", "ouch1"},
    {SoundList::REMAINING_SOUNDS, "mobs/player/ouch2.ogg", "ouch2"},
    // remainingSounds, "mobs/rabbit"
    {SoundList::REMAINING_SOUNDS, "mobs/rabbit/rabbithurt1.ogg", "rabbitHurt1"},
    {SoundList::REMAINING_SOUNDS, "mobs/rabbit/rabbithurt2.ogg", "rabbitHurt2"},
    {SoundList::REMAINING_SOUNDS, "mobs/rabbit/rabbithurt3.ogg", "rabbitHurt3"},
    {SoundList::REMAINING_SOUNDS, "mobs/rabbit/rabbithurt4.ogg", "rabbitHurt4"},
    // remainingSounds, "mobs/sheep"
    {SoundList::REMAINING_SOUNDS, "mobs/sheep/sheep1.ogg", "sheep1"},
    {SoundList::REMAINING_SOUNDS, "mobs/sheep/sheep2.ogg", "sheep2"},
    {SoundList::REMAINING_SOUNDS, "mobs/sheep/sheep3.ogg", "sheep3"},
    // remainingSounds, "mobs/skeleton"
    {SoundList::REMAINING_SOUNDS, "mobs/skeleton/skeleton1.ogg", "skeleton1"},
    {SoundList::REMAINING_SOUNDS, "mobs/skeleton/skeleton2.ogg", "skeleton2"},
    {SoundList::REMAINING_SOUNDS, "mobs/skeleton/skeleton3.ogg", "skeleton3"},
    {SoundList::REMAINING_SOUNDS, "mobs/skeleton/skeleton4.ogg", "skeleton4"},
    {SoundList::REMAINING_SOUNDS, "mobs/skeleton/skeletondeath.ogg", "skeletondeath"},
    {SoundList::REMAINING_SOUNDS, "mobs/skeleton/skeletonhurt1.ogg", "skeletonhurt1"},
    {SoundList::REMAINING_SOUNDS, "mobs/skeleton/skeletonhurt2.ogg", "skeletonhurt2"},
    {SoundList::REMAINING_SOUNDS, "mobs/skeleton/skeletonhurt3.ogg", "skeletonhurt3"},
    {SoundList::REMAINING_SOUNDS, "mobs/skeleton/skeletonhurt4.ogg", "skeletonhurt4"},
    // remainingSounds, "mobs/slime"
    {SoundList::REMAINING_SOUNDS, "mobs/slime/slimejump1.ogg", "slimejump1"},
    {SoundList::REMAINING_SOUNDS, "mobs/slime/slimejump2.ogg", "slimejump2"},
    {SoundList::REMAINING_SOUNDS, "mobs/slime/slimeland1.ogg", "slimeland1"},
    {SoundList::REMAINING_SOUNDS, "mobs/slime/slimeland2.ogg", "slimeland2"},
    {SoundList::REMAINING_SOUNDS, "mobs/slime/slimeland3.ogg", "slimeland3"},
    {SoundList::REMAINING_SOUNDS, "mobs/slime/slimeland4.ogg", "slimeland4"},
    // remainingSounds, "mobs/snowgolem"
    {SoundList::REMAINING_SOUNDS, "mobs/snowgolem/snowgolemhurt1.ogg", "snowgolemhurt1"},
    {SoundList::REMAINING_SOUNDS, "mobs/snowgolem/snowgolemhurt2.ogg", "snowgolemhurt2"},
    {SoundList::REMAINING_SOUNDS, "mobs/snowgolem/snowgolemhurt3.ogg", "snowgolemhurt3"},
    {SoundList::REMAINING_SOUNDS, "mobs/snowgolem/snowgolemhurt4.ogg", "snowgolemhurt4"},
    {SoundList::REMAINING_SOUNDS, "mobs/snowgolem/snowgolemhurt5.ogg", "snowgolemhurt5"},
    {SoundList::REMAINING_SOUNDS, "mobs/snowgolem/snowgolemhurt6.ogg", "snowgolemhurt6"},
    // remainingSounds, "mobs/spider"
    {SoundList::REMAINING_SOUNDS, "mobs/spider/spider1.ogg", "spider1"},
    {SoundList::REMAINING_SOUNDS, "mobs/spider/spider2.ogg", "spider2"},
    {SoundList::REMAINING_SOUNDS, "mobs/spider/spider3.ogg", "spider3"},
    {SoundList::REMAINING_SOUNDS, "mobs/spider/spider4.ogg", "spider4"},
    {SoundList::REMAINING_SOUNDS, "mobs/spider/spiderdeath.ogg", "spiderdeath"},
    // remainingSounds, "mobs/wolf"
    {SoundList::REMAINING_SOUNDS, "mobs/wolf/bark1.ogg", "Bark1"},
    {SoundList::REMAINING_SOUNDS, "mobs/wolf/bark2.ogg", "Bark2"},
    {SoundList::REMAINING_SOUNDS, "mobs/wolf/bark3.ogg", "Bark3"},
    {SoundList::REMAINING_SOUNDS, "mobs/wolf/bark4.ogg", "Bark4"},
    {SoundList::REMAINING_SOUNDS, "mobs/wolf/bark5.ogg", "Bark5"},
    {SoundList::REMAINING_SOUNDS, "mobs/wolf/bark6.ogg", "Bark6"},
    {SoundList::REMAINING_SOUNDS, "mobs/wolf/bark7.ogg", "Bark7"},
    {SoundList::REMAINING_SOUNDS, "mobs/wolf/bark8.ogg", "Bark8"},
    {SoundList::REMAINING_SOUNDS, "mobs/wolf/bark9.ogg", "Bark9"},
    {SoundList::REMAINING_SOUNDS, "mobs/wolf/bark10.ogg", "Bark10"},
    {SoundList::REMAINING_SOUNDS, "mobs/wolf/growl1.ogg", "Growl1"},
    {SoundList::REMAINING_SOUNDS, "mobs/wolf/growl2.ogg", "Growl2"},
    {SoundList::REMAINING_SOUNDS, "mobs/wolf/growl3.ogg", "Growl3"},
    {SoundList::REMAINING_SOUNDS, "mobs/wolf/growl4.ogg", "Growl4"},
    {SoundList::REMAINING_SOUNDS, "mobs/wolf/whine.ogg", "Whine"},
    // remainingSounds, "mobs/zombie"
    {SoundList::REMAINING_SOUNDS, "mobs/zombie/zombie1.ogg", "zombie1"},
    {SoundList::REMAINING_SOUNDS, "mobs/zombie/zombie2.ogg", "zombie2"},
    {SoundList::REMAINING_SOUNDS, "mobs/zombie/zombie3.ogg", "zombie3"},
    {SoundList::REMAINING_SOUNDS, "mobs/zombie/zombiedie.ogg", "zombiedie"},
    {SoundList::REMAINING_SOUNDS, "mobs/zombie/zombiehurt1.ogg", "zombiehurt1"},
    {SoundList::REMAINING_SOUNDS, "mobs/zombie/zombiehurt2.ogg", "zombiehurt2"},
    // remainingSounds, "scavenger"
    {SoundList::REMAINING_SOUNDS, "scavenger/scavenger-chat.ogg", "scavengerChat"},
    {SoundList::REMAINING_SOUNDS, "scavenger/scavenger-dirt-ball-miss.ogg", "scavengerDirtBallMiss"},
    {SoundList::REMAINING_SOUNDS, "scavenger/scavenger-dirt-ball-hit.ogg", "scavengerDirtBallHit"},
    {SoundList::REMAINING_SOUNDS, "scavenger/scavenger-end.ogg", "scavengerEnd"},
    {SoundList::REMAINING_SOUNDS, "scavenger/scavenger-find-item.ogg", "scavengerFindItem"},
    {SoundList::REMAINING_SOUNDS, "scavenger/scavenger-find-item-secret.ogg", "scavengerFindItemSecret"},
    {SoundList::REMAINING_SOUNDS, "scavenger/scavenger-other-find-item.ogg", "scavengerOtherFindItem"},
    {SoundList::REMAINING_SOUNDS, "scavenger/scavenger-other-find-item-secret.ogg", "scavengerOtherFindItemSecret"},
    {SoundList::REMAINING_SOUNDS, "scavenger/scavenger-player-left.ogg", "scavengerPlayerLeft"},
    {SoundList::REMAINING_SOUNDS, "scavenger/scavenger-reveal.ogg", "scavengerReveal"},
    {SoundList::REMAINING_SOUNDS, "scavenger/scavenger-start-countdown.ogg", "scavengerStartCountdown"},
    {SoundList::REMAINING_SOUNDS, "scavenger/scavenger-start-go.ogg", "scavengerStartGo"},
    {SoundList::REMAINING_SOUNDS, "scavenger/scavenger-start-item.ogg", "scavengerStartItem"},
    {SoundList::REMAINING_SOUNDS, "scavenger/scavenger-start-item-secret.ogg", "scavengerStartItemSecret"},
    {SoundList::REMAINING_SOUNDS, "scavenger/scavenger-win.ogg", "scavengerWin"},
    // remainingSounds, "ui"
    {SoundList::REMAINING_SOUNDS, "ui/tick.ogg", "tick"},
    // remainingSounds, "weather"
    {SoundList::REMAINING_SOUNDS, "weather/closethunder1.ogg", "closeThunder1"},
    {SoundList::REMAINING_SOUNDS, "weather/closethunder2.ogg", "closeThunder2"},
    {SoundList::REMAINING_SOUNDS, "weather/closethunder3.ogg", "closeThunder3"},
    {SoundList::REMAINING_SOUNDS, "weather/closethunder4.ogg", "closeThunder4"},
    {SoundList::REMAINING_SOUNDS, "weather/distantthunder1.ogg", "distantThunder1"},
    {SoundList::REMAINING_SOUNDS, "weather/distantthunder2.ogg", "distantThunder2"},
    {SoundList::REMAINING_SOUNDS, "weather/distantthunder3.ogg", "distantThunder3"},
    {SoundList::REMAINING_SOUNDS, "weather/distantthunder4.ogg", "distantThunder4"},
    {SoundList::REMAINING_SOUNDS, "weather/distantthunder5.ogg", "distantThunder5"},
    {SoundList::REMAINING_SOUNDS, "weather/distantthunder6.ogg", "distantThunder6"},
    {SoundList::REMAINING_SOUNDS, "weather/distantthunder7.ogg", "distantThunder7"},
    {SoundList::REMAINING_SOUNDS, "weather/distantthunder8.ogg", "distantThunder8"},
    {SoundList::REMAINING_SOUNDS, "weather/distantthunder9.ogg", "distantThunder9"},
    {SoundList::REMAINING_SOUNDS, "weather/distantthunder10.ogg", "distantThunder10"},
};
// clang-format on

constexpr size_t soundCountOf(SoundList table) {
  // Evaluated in the static assertions below, so the walk over the rows costs nothing when the
  // program runs. It has to stay constexpr, and so does the array it reads, or those assertions no
  // longer compile.
  size_t n = 0;
  // The comparison yields a bool, which is added as 1 for a row of the wanted table and 0 for any
  // other. For PRELOAD_SOUNDS only the rows "hit" and "rollOver" add 1, so the result is 2. The
  // whole array is walked instead of stopping at the end of a run, so the count is right even if
  // the rows are out of order; grouping is checked separately.
  for (const SoundRow& r : SOUND_ROWS) n += r.table == table;
  return n;
}

// Tells whether the table values never go down from one row to the next. The comparison works on
// the enumerators' numeric values, so the order in which `Table` declares them is part of the
// rule: moving an enumerator in the header without moving its rows here makes this false and stops
// the build.
constexpr bool grouped() {
  // Starts at 1 because each row is compared with the one before it. Equal neighbours pass, as
  // they belong to the same table. With the present rows the value rises at index 1
  // (PRELOAD_SOUNDS), index 3 (REMAINING_MUSIC) and index 10 (REMAINING_SOUNDS), and stays level
  // everywhere else.
  for (size_t i = 1; i < std::size(SOUND_ROWS); ++i)
    if (SOUND_ROWS[i].table < SOUND_ROWS[i - 1].table) return false;
  // Values that never fall also prove that no table is split in two: to come back to an earlier
  // table after a later one, the value would have to drop somewhere, and the loop would have
  // returned false there.
  return true;
}

// The array is declared without a size, so its length is whatever the initialisers add up to, and
// this ties it to the constant published in the header. Adding or removing a row means changing
// ROW_COUNT too, and the number in this message, which is plain text and does not follow the
// constant.
static_assert(std::size(SOUND_ROWS) == SoundTable::ROW_COUNT, "the sound table has 256 rows");
// The four counts add up to the total, 1 + 2 + 7 + 246 = 256, so each row is accounted for in
// exactly one table. This catches what the total alone would miss: a row given the wrong table,
// for instance a song marked REMAINING_SOUNDS, leaves 256 rows but makes the counts 6 and 247. A
// new row needs its table's count raised here as well as the total.
static_assert(soundCountOf(SoundList::PRELOAD_MUSIC) == 1 && soundCountOf(SoundList::PRELOAD_SOUNDS) == 2 &&
                  soundCountOf(SoundList::REMAINING_MUSIC) == 7 && soundCountOf(SoundList::REMAINING_SOUNDS) == 246,
              "rows per table");
// `rowsOf` depends on this. It takes a table's rows as everything from the first match up to the
// first row that differs, so a row standing apart from its group would be silently left out of the
// result. A new row therefore goes inside its own table's block, not simply at the end of the
// array.
static_assert(grouped(), "the rows of one table stand together, the tables in their order");

}  // namespace

// The span points straight at the constant array, which exists for the whole run, so callers may
// keep it, or pointers to its rows, without owning or freeing anything. Its length is taken from
// the array itself and so equals ROW_COUNT.
std::span<const SoundRow> SoundTable::rows() { return SOUND_ROWS; }

// Finds the two ends of the table's run with two linear searches and returns a view of the rows
// between them, in the order they are written above. The view shares its storage with `rows` and
// with the pointers `find` returns, so a row reached by any of these ways has the same address.
std::span<const SoundRow> SoundTable::rowsOf(SoundList table) {
  // Start of the run. For REMAINING_MUSIC this stops at index 3, the "EnderBG" row. If no row
  // matched, the search would give the end of the array.
  const SoundRow* first =
      std::find_if(std::begin(SOUND_ROWS), std::end(SOUND_ROWS), [&](const SoundRow& r) { return r.table == table; });
  // The second search begins at `first`, not at the start of the array, since rows of earlier
  // tables would otherwise count as different and end the run at once. For REMAINING_MUSIC it
  // stops at index 10, the "fire1" row, one past "song5". For REMAINING_SOUNDS, the last table, no
  // differing row follows and it gives the end of the array.
  const SoundRow* last = std::find_if(first, std::end(SOUND_ROWS), [&](const SoundRow& r) { return r.table != table; });
  // Half-open range: `last` itself is not included, so REMAINING_MUSIC gives 10 - 3 = 7 rows. A
  // value matching no row has both pointers at the end of the array, which makes an empty span and
  // not an error.
  return {first, last};
}

// Takes the bare sound name only. A path such as "misc/boom.ogg" or the name of a loaded copy such
// as "boom_0" matches no row and gives null, so callers have to check the result before using it.
const SoundRow* SoundTable::find(std::string_view name) {
  // Walks the rows by reference, so the address returned is that of the array's own row and stays
  // valid after the call; with a copy in the loop it would dangle. The characters are compared,
  // not the pointers, and case counts: "Bark1" is found, "bark1" is not. Should two rows ever
  // share a name, the earlier one wins and the later one cannot be reached by name.
  for (const SoundRow& r : SOUND_ROWS)
    if (name == r.name) return &r;
  // An empty name also ends here, because no row has one.
  return nullptr;
}

// The tag follows from the table alone, so a sound changes its tag by moving its row to another
// table, with the counts above adjusted to match.
quorant::AudioTag SoundTable::tagOf(SoundList table) {
  // Only the two music tables are named; anything else falls through to SFX. A further music table
  // added to the enum would be tagged as an effect until it is listed in this condition.
  return table == SoundList::PRELOAD_MUSIC || table == SoundList::REMAINING_MUSIC ? quorant::AudioTag::MUSIC
                                                                                  : quorant::AudioTag::SFX;
}

// ROOT is a string_view, which has no + with a C string, hence the std::string made first. ROOT
// ends in a slash and the row paths begin without one, so plain joining is enough: the "boom" row
// gives "assets/sfx/misc/boom.ogg".
std::string SoundTable::assetPath(const SoundRow& row) { return std::string(ROOT) + row.path; }

// Joins text only: neither the name nor the index is checked. An index of 5 would give "boom_5",
// which lies outside the range of COPIES, so keeping to 0 to 4 is up to the caller.
std::string SoundTable::copyName(std::string_view name, int index) {
  // The name is copied into a string of its own, so the result does not depend on the caller's
  // text staying alive. The name is kept exactly as written, spaces and capitals included: "Piston
  // in" with index 2 becomes "Piston in_2". The rain code in Weather.cpp asks for "rainsound_0" as
  // a literal of this same form, so changing the separator here means changing that literal too.
  return std::string(name) + "_" + std::to_string(index);
}

}  // namespace varnel
