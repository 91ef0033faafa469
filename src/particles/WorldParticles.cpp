#include "particles/WorldParticles.hpp"

#include <algorithm>
#include <cstdint>

#include "app/GameShared.hpp"
#include "particles/Particle_Base.hpp"
#include "particles/ParticleKinds.hpp"
#include "persistence/GlobalSave.hpp"
#include "quorant/QuadPoolEntity.hpp"
#include "quorant/Random.hpp"
#include "quorant/Scene.hpp"

namespace varnel {

void WorldParticles::addParticles(std::string_view kind, int32_t base, int32_t perLevel, ParticleSpan xs,
                                  ParticleSpan ys, bool force, const quorant::Dyn& givenOptions) {
  const int64_t setting = GlobalSave::particles;
  if (setting <= 0 && !force) return;
  // In 64 bits: a large base or per-level count cannot wrap round.
  const int64_t count = static_cast<int64_t>(base) + (setting - 1) * static_cast<int64_t>(perLevel);
  const ParticleKind* row = ParticleKinds::find(kind);
  if (!row || !game_.world || !game_.particleEntity) return;
  // A torch asks for its tip every frame: the held place is answered by one look-up.
  if (row->single && row->placeKey && game_.particles.count(row->placeKey(xs.start, ys.start)) != 0) return;
  const quorant::Dyn options = givenOptions.isNull() ? quorant::Dyn::record() : givenOptions;
  auto spawn = [&](double x, double y) {
    quorant::Ref<Particle_Base> particle = row->make(game_, x, y, options);
    if (particle && particle->registered() && row->extras) row->extras(*particle, options);
  };
  if (row->single) {
    spawn(xs.start, ys.start);
    return;
  }
  for (int64_t i = 0; i < count; ++i) {
    const double x = xs.start + quorant::Random::uniform() * xs.size;
    const double y = ys.start + quorant::Random::uniform() * ys.size;
    spawn(x, y);
  }
}

void WorldParticles::runParticles() {
  if (!game_.particleEntity) return;
  pass_.run(game_.particles);
  quorant::QuadPoolEntity& pool = *game_.particleEntity;
  pool.resetUnusedQuads();
  game_.worldCamera().apply(pool.transform, std::nullopt, game_.scene->get_width(), game_.scene->get_height(), true);
  game_.scene->draw(game_.particleEntity);
}

}  // namespace varnel
