// The overworld's column pass: columns left to right, each from its surface down to row 0.
//
// A running height rises and falls by a slope that the biome steers and that is pulled back
// whenever the height nears 0.7 or 1.1 of the world's height. Each column has one surface step
// (the ground block, and above it plants, ruins, water or snow) and then underground steps
// (dirt or sand, then stone with ore veins). Large height steps leave cave points that the
// features pass carves later.
#include <algorithm>
#include <array>
#include <cmath>
#include <iterator>
#include <optional>

#include "world/BlockIds.hpp"
#include "world/World.hpp"
#include "world/WorldQueries.hpp"
#include "worldgen/WorldGenerator.hpp"
#include "worldgen/WorldRandom.hpp"

namespace varnel {

namespace worldgen_terrain_detail {

// Inline: the terrain asks two or three times for every cell.
inline bool isOneOf(const std::optional<std::string>& biome, std::initializer_list<std::string_view> names) {
  if (!biome) return false;
  const std::string_view b(*biome);
  for (std::string_view name : names)
    if (name.size() == b.size() && name == b) return true;
  return false;
}

struct Vein {
  int32_t max;  // the chance draw is rn(0, max)
  int32_t WorldGenerator::*frequency;
  int32_t belowRow;  // the cursor row must be under this (0: any row)
  int32_t dx;        // start column relative to x
  int32_t size;
  int32_t lengthSpread;  // length = rn(0, spread) + base; a spread of -1 means a fixed length
  int32_t lengthBase;
  const char* id;  // none: coal or iron by a further draw
};

// The chain of ore chances of an underground cell, in order; the first success ends it.
constexpr Vein UNDERGROUND_VEINS[] = {
    {1300, &WorldGenerator::coalIronFrequency, 0, 0, 2, 2, 2, nullptr},
    {1500, &WorldGenerator::goldFrequency, 60, 0, 2, 2, 3, "gd"},
    {1500, &WorldGenerator::goldFrequency, 60, 0, 2, 2, 3, "lap"},
    {1500, &WorldGenerator::redstoneFrequency, 50, 0, 2, 2, 2, "rs"},
    {1500, &WorldGenerator::diamondFrequency, 40, 0, 2, 1, 2, "dmore"},
    {1500, &WorldGenerator::topazFrequency, 50, 0, 2, 1, 2, "to"},
    {1200, &WorldGenerator::oddStoneFrequency, 60, 0, 3, 2, 2, "os"},
    {1200, &WorldGenerator::gravelFrequency, 0, -2, 5, -1, 5, "gv"},
};

constexpr int VEINS = static_cast<int>(std::size(UNDERGROUND_VEINS));

// The veins that cannot start on a row (their bit set): the chain still draws for them.
constexpr uint32_t veinsRuledOutAt(int32_t y) {
  uint32_t out = 0;
  for (int v = 0; v < VEINS; ++v)
    if (UNDERGROUND_VEINS[v].belowRow != 0 && y >= UNDERGROUND_VEINS[v].belowRow) out |= 1u << v;
  return out;
}

// The vein chances for the generator's frequencies, prepared again only when one of them differs
// from the last preparation's. Inline, and the frequencies compared field by field: it runs for
// every underground cell. `Frequencies` holds every frequency field the table names.
inline const std::array<WorldRandom::Chance, VEINS>& veinChances(const WorldGenerator& gen) {
  struct Frequencies {
    int32_t coalIron, gold, redstone, diamond, topaz, oddStone, gravel;
    bool operator==(const Frequencies&) const = default;
  };
  static std::array<WorldRandom::Chance, VEINS> chances;
  static std::optional<Frequencies> preparedFor;
  const Frequencies now{gen.coalIronFrequency, gen.goldFrequency,     gen.redstoneFrequency, gen.diamondFrequency,
                        gen.topazFrequency,    gen.oddStoneFrequency, gen.gravelFrequency};
  if (!preparedFor || !(*preparedFor == now)) {
    for (int v = 0; v < VEINS; ++v)
      chances[static_cast<size_t>(v)] =
          WorldRandom::Chance(0, UNDERGROUND_VEINS[v].max, gen.*UNDERGROUND_VEINS[v].frequency);
    preparedFor = now;
  }
  return chances;
}

}  // namespace worldgen_terrain_detail

bool WorldGenerator::overworldColumnStep() {
  World& w = world();
  if (currentY < 0) {
    overworldColumnStart();
  } else {
    const int32_t x = currentX - 1;
    const int32_t y = currentY;
    // Height steering, at every cell of the column.
    const double h = w.worldHeight;
    if (lastWorldHeight + slope >= 1.1 * h) slope -= 1;
    if (lastWorldHeight + slope <= 0.7 * h) slope += 1;
    if (lastWorldHeight + slope <= 0.76 * h) {
      slopeNoMatterWhat = quorant::Dyn(2);
      slope = 1;
    }
    if (y - 1 >= lastWorldHeight - 2)
      overworldSurface(x, y);
    else
      overworldUnderground(x, y);
  }
  currentY -= 1;
  if (currentX > w.worldWidth) {
    generatingWorld = 2;
    making = true;
    return true;
  }
  return false;
}

void WorldGenerator::overworldColumnStart() {
  using worldgen_terrain_detail::isOneOf;
  World& w = world();
  const double h = w.worldHeight;
  if (isOneOf(biome, {"desert", "plain", "water"})) slope = static_cast<int32_t>(std::floor(slope / 3.0 + 0.5));
  lastSlope = 0;
  if (slopeNoMatterWhat.isNumber()) {
    lastSlope = slopeNoMatterWhat.asInt();
    lastWorldHeight += lastSlope;
    slopeNoMatterWhat = quorant::Dyn();
  } else if (randomNumber(0, 2) != 0) {
    const int32_t q = randomNumber(0, 50);
    if (q == 1 && !isOneOf(biome, {"water", "plain"})) {
      int32_t v = 0;
      int32_t cx = 0;
      if (lastWorldHeight <= 0.7 * h) {
        v = randomNumber(7, 10);
        cx = currentX + 2;
      } else if (lastWorldHeight >= 1.1 * h) {
        v = -randomNumber(7, 10);
        cx = currentX - 2;
      } else {
        const int32_t s = randomNumber(0, 1);
        const int32_t m = randomNumber(7, 10);
        v = (2 * s - 1) * m;
        cx = v > 0 ? currentX + 1 : currentX;
      }
      largeSlope = v;
      lastWorldHeight += v;
      lastSlope = v;
      if (randomNumber(0, 1) == 1)
        caves.push(quorant::Dyn::array({quorant::Dyn(cx), quorant::Dyn(std::floor(v * 0.5 + lastWorldHeight + 0.5))}));
    } else {
      lastSlope = slope;
      lastWorldHeight += slope;
    }
  }
  startNextColumn(static_cast<int32_t>(std::floor(lastWorldHeight)));
}

void WorldGenerator::overworldSurface(int32_t x, int32_t y) {
  using worldgen_terrain_detail::isOneOf;
  World& w = world();
  // Slope change.
  if (randomNumber(0, 6) == 1) {
    const int32_t l = randomNumber(0, 50);
    if (l <= 25)
      slope = 0;
    else if (l <= 40)
      slope = 2 * randomNumber(0, 1) - 1;
    else
      slope = 4 * randomNumber(0, 1) - 2;
  }
  // Biome change.
  timeUntilNextBiome -= 1;
  if (timeUntilNextBiome <= 0) {
    biome = biomeDraw();
    timeUntilNextBiome = randomNumber(0, 20) + 40;
  }
  // Snow switches.
  if (randomNumber(0, 100) == 0) snowyRegion = false;
  if (randomNumber(0, 200) == 0) snowyRegion = true;
  if (currentX >= 0) {
    if (w.biomeList.size() <= static_cast<size_t>(currentX)) w.biomeList.resize(static_cast<size_t>(currentX) + 1);
    w.biomeList[static_cast<size_t>(currentX)] = biome.value_or("");
  }
  if (!isOneOf(biome, {"water"})) noWater = true;

  if (isOneOf(biome, {"ruins"})) {
    slopeNoMatterWhat = quorant::Dyn(0);
    if (!inRoom) {
      if (randomNumber(0, 4) == 1) buildRuinsPole(x, y, true);
    } else if (lastPole + 3 + randomNumber(0, 3) >= x) {
      // Between two poles: now and then a chest on the floor of the ruin.
      if (randomNumber(0, 10) == 1) {
        rTA(x, y, "chest");
        prizeChest(x, y);
      }
    } else if (randomNumber(0, 3) == 1) {
      buildRuinsPole(x, y, false);
    }
  } else if (isOneOf(biome, {"water"})) {
    if (noWater) {
      // The first water column after another biome lowers the land for the lake.
      noWater = false;
      waterHeight = y - 1;
      slope = -4;
      slopeNoMatterWhat = quorant::Dyn(-3);
    } else {
      const int32_t lake = x - 1;
      if (randomNumber(0, 25) == 0) rTA(lake, waterHeight + 1, "lp");
      int32_t n = 0;
      bool seaweed = false;
      if (waterHeight > 30) {
        int32_t r = waterHeight;
        for (; r > 30 && w.getFG(lake, r) == "air"; --r) {
          if (randomNumber(0, 40) == 1) seaweed = true;
          rTA(lake, r, seaweed ? "sw" : "wr");
          n += 1;
        }
        if (r > 30 && randomNumber(0, 30) == 1 && n > 1) makeMine(lake, y, 3, 3, "coral");
      }
      if (n == 0 && randomNumber(0, 5) == 0) {
        timeUntilNextBiome = 0;
      } else if (timeUntilNextBiome == 2) {
        timeUntilNextBiome = 3;
        slopeNoMatterWhat = quorant::Dyn(2);
      }
      if (timeUntilNextBiome > 25)
        slope = static_cast<int32_t>(std::floor(std::max(slope - randomNumber(-3, 6), -6)));
      else
        slope = static_cast<int32_t>(std::floor(std::min(slope + randomNumber(-3, 6), 6)));
    }
  } else if (isOneOf(biome, {"mountain"})) {
    int32_t t = 0;
    if (timeUntilNextBiome > 20)
      t = std::min(randomNumber(-1, 2) + slope, 4);
    else
      t = std::max(slope - randomNumber(-1, 2), -4);
    slopeNoMatterWhat = quorant::Dyn(t);
    slope = t;
  }

  // Snow rests four columns behind, on whatever is highest there.
  const bool desert = isOneOf(biome, {"desert"});
  if (x - 4 >= 0 && !desert && world_queries::getSnowRegion(w, x - 4))
    rTA(x - 4, static_cast<int32_t>(w.scene.column(x - 4).size()), "snow");
  if (!desert && !snowyRegion && randomNumber(0, 150) == 1) snowyRegion = true;
  if (snowyRegion) {
    world_queries::setSnowRegion(w, x, true);
    if (randomNumber(0, 50) == 1) snowyRegion = false;
  }

  // The ground top.
  if (desert || isOneOf(biome, {"water"})) {
    rTA(x, y - 1, "sd");
  } else if (isOneOf(biome, {"mushroom"})) {
    rTA(x, y - 1, "myc");
  } else if (isOneOf(biome, {"ruins"})) {
    rTA(x, y - 1, "cs");
    if (w.getFG(x, y) == "air") rTA(x, y, "moss");
  } else {
    rTA(x, y - 1, "dt");
  }
  growPlants(x, y);
}

void WorldGenerator::buildRuinsPole(int32_t x, int32_t y, bool first) {
  lastPole = x;
  inRoom = true;
  for (int32_t i = 0; i < 3; ++i) rTA(x, y + i, "cs");
  if (first) {
    if (randomNumber(0, 2) != 0) {
      rTA(x, y + 3, "cs");
      if (randomNumber(0, 2) != 0) {
        rTA(x, y + 4, "cs");
      } else {
        rTA(x, y + 4, "moss");
        if (randomNumber(0, 2) != 0) {
          rTA(x + 1, y + 3, "cs");
          rTA(x + 1, y + 4, "moss");
        }
      }
    } else {
      rTA(x, y + 3, "moss");
      if (randomNumber(0, 2) != 0) {
        rTA(x + 1, y + 2, "cs");
        rTA(x + 1, y + 3, "moss");
      }
    }
    return;
  }
  // A further pole may lean its broken top to either side.
  auto sideTops = [&](int32_t row) {
    if (randomNumber(0, 2) != 0) {
      rTA(x + 1, row + 1, "moss");
      rTA(x + 1, row, "cs");
    }
    if (randomNumber(0, 2) != 0) {
      rTA(x - 1, row + 1, "moss");
      rTA(x - 1, row, "cs");
    }
  };
  if (randomNumber(0, 2) != 0) {
    rTA(x, y + 3, "cs");
    if (randomNumber(0, 2) != 0)
      rTA(x, y + 4, "cs");
    else
      sideTops(y + 3);
  } else {
    sideTops(y + 2);
  }
}

void WorldGenerator::overworldUnderground(int32_t x, int32_t y) {
  using worldgen_terrain_detail::isOneOf;
  using worldgen_terrain_detail::UNDERGROUND_VEINS;
  using worldgen_terrain_detail::veinChances;
  using worldgen_terrain_detail::VEINS;
  using worldgen_terrain_detail::veinsRuledOutAt;
  {
    // Up to eight chance draws for every underground cell: the hottest loop of generation. The
    // chances are prepared once for the frequencies (they change only with the world); a vein
    // that cannot start on this row still draws.
    const std::array<WorldRandom::Chance, VEINS>& chances = veinChances(*this);
    WorldRandom::Run draws(seed);
    const int hit = draws.firstAtMost(chances.data(), VEINS, veinsRuledOutAt(y));
    if (hit >= 0) {
      const auto& vein = UNDERGROUND_VEINS[hit];
      const int32_t length =
          vein.lengthSpread < 0 ? vein.lengthBase : draws.randomNumber(0, vein.lengthSpread) + vein.lengthBase;
      const char* id = vein.id ? vein.id : draws.randomNumber(0, 1) == 1 ? "clore" : "in";
      draws.sync();
      makeMine(x + vein.dx, y - 1, vein.size, length, id);
      return;
    }
  }
  const bool desert = isOneOf(biome, {"desert"});
  double t = lastWorldHeight - 4 - randomNumber(0, 3);
  if (desert) t -= 3;
  if (isOneOf(biome, {"mountain"})) t += 3;
  static const BlockIds::Index dirt = BlockIds::intern("dt").value_or(BlockIds::AIR);
  static const BlockIds::Index sandstone = BlockIds::intern("ss").value_or(BlockIds::AIR);
  static const BlockIds::Index sand = BlockIds::intern("sd").value_or(BlockIds::AIR);
  static const BlockIds::Index stone = BlockIds::intern("r").value_or(BlockIds::AIR);
  if (y - 1 >= t) {
    if (!desert && !isOneOf(biome, {"water"})) {
      rTA(x, y - 1, dirt);
    } else {
      double u = lastWorldHeight - 4 - randomNumber(0, 2);
      if (desert) u -= 3;
      rTA(x, y - 1, u >= y - 1 ? sandstone : sand);
      if (desert && randomNumber(0, 30) == 1) makeMine(x, y - 1, 3, 5, "cy1");
    }
  } else {
    rTA(x, y - 1, stone);
  }
}

}  // namespace varnel
