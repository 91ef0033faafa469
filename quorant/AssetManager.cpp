/*
 * Stores empty images at once and fills them later: `loadImage` queues a job, up to four
 * short-lived workers decode the queue, and `complete` puts each result into the cache on the main
 * thread. Sounds skip that path and are built directly, sharing buffers by file path. The worker
 * queue has its own lock, while the cache has none and must be touched only by the main thread.
 * Request numbers and an epoch decide whether a late result may still be used.
 */
#include "quorant/AssetManager.hpp"

#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <utility>

#include "platform/Assets.hpp"
#include "platform/AudioBuffer.hpp"
#include "platform/MainThread.hpp"
#include "quorant/Audio.hpp"
#include "quorant/Image.hpp"
#include "quorant/ImageData.hpp"
#include "quorant/Sound.hpp"
#include "quorant/StaticReset.hpp"
#include "quorant/Trace.hpp"

namespace quorant {

namespace {

// --- the cache ---

struct Cache {
  std::map<std::string, Ref<Image>> images;
  std::map<std::string, std::shared_ptr<Sound>> sounds;
  std::shared_ptr<Sound> blank = std::make_shared<Sound>();
  // Decoded sounds by path, shared by every sound made from the same file.
  std::unordered_map<std::string, std::shared_ptr<platform::AudioBuffer>> buffers;
  // Per key, the request whose result the stored image shows.
  std::unordered_map<std::string, uint64_t> filledBy;
  // The first request gets 1, above the 0 of a key not filled yet. `reset` does not set it back.
  uint64_t requests = 0;
  // Grows at every reset: results of requests made before it are dropped.
  uint64_t epoch = 0;
};

Cache& cache() {
  static Cache* c = new Cache();
  return *c;
}

// --- the decoders ---

struct Job {
  std::string path;
  std::string key;
  uint64_t request = 0;
  uint64_t epoch = 0;
};

struct Decoders {
  std::mutex lock;
  std::condition_variable idle;
  std::deque<Job> queue;
  // Workers started and not yet finished, at most MAX_DECODERS; guarded by `lock`, as is the
  // queue.
  int32_t running = 0;
};

// Workers may still run while the program's statics are torn down: never destroyed.
Decoders& decoders() {
  static Decoders* d = new Decoders();
  return *d;
}

// Of the 16 by 16 pixels, the 8 by 8 squares at top left and bottom right are coloured and the
// rest stays black.
Ref<ImageData> placeholder() {
  constexpr int32_t size = AssetManager::PLACEHOLDER_SIZE;
  constexpr int32_t half = size / 2;
  Ref<ImageData> p = makeRef<ImageData>(size, size);
  p->fillRect({0, 0, size, size}, 0xFF000000);
  p->fillRect({0, 0, half, half}, AssetManager::PLACEHOLDER_COLOR);
  p->fillRect({half, half, half, half}, AssetManager::PLACEHOLDER_COLOR);
  return p;
}

// Main thread: a result arrives.
void complete(const Job& job, Ref<ImageData> pixels, const std::string& error) {
  Cache& c = cache();
  if (job.epoch != c.epoch) return;
  if (!pixels) {
    trace("Warning! Image '" + job.key + "' failed to load (" + error + ").");
    pixels = placeholder();
  }
  auto image = c.images.find(job.key);
  uint64_t& filled = c.filledBy[job.key];
  // If requests 1 and 2 share a key and 2 arrives first, `filled` becomes 2 and the later arrival
  // of 1 is ignored. It is still counted below, or the loaded count would never reach the
  // requested one.
  if (image != c.images.end() && job.request >= filled) {
    filled = job.request;
    image->second->fromData(std::move(pixels));
  }
  ++AssetManager::numImagesLoaded;
}

// Any thread: decodes the file and hands the result to the main thread.
void decode(Job job) {
  Ref<ImageData> pixels;
  std::string error;
  // An exception leaving a worker thread would end the program, so it becomes an error text and a
  // null image, which `complete` replaces by the placeholder.
  try {
    if (auto file = platform::Assets::find(job.path)) {
      pixels = ImageData::decodePng(*file, error);
    } else {
      error = "no such asset";
    }
  } catch (const std::exception& e) {
    pixels = nullptr;
    error = e.what();
  }
  platform::MainThread::post([job = std::move(job), pixels = std::move(pixels), error = std::move(error)]() mutable {
    complete(job, std::move(pixels), error);
  });
}

// A worker takes jobs until none is left, then ends.
void work() {
  Decoders& d = decoders();
  std::unique_lock<std::mutex> g(d.lock);
  while (!d.queue.empty()) {
    Job job = std::move(d.queue.front());
    d.queue.pop_front();
    // Decoding runs without the lock so that other workers can take jobs and the main thread can
    // queue more.
    g.unlock();
    decode(std::move(job));
    g.lock();
  }
  // Still under the lock that saw the queue empty, so `enqueue` never relies on a worker that is
  // about to end.
  --d.running;
  d.idle.notify_all();
}

void enqueue(Job job) {
  Decoders& d = decoders();
  {
    std::lock_guard<std::mutex> g(d.lock);
    d.queue.push_back(std::move(job));
    // The queue already includes the new job. With one worker running, one waiting job is left to
    // it, while a second waiting job starts another worker.
    if (d.running >= AssetManager::MAX_DECODERS || static_cast<size_t>(d.running) >= d.queue.size()) return;
    // Counted before the thread exists, so `waitForDecodes` cannot miss it; `work` takes it off
    // again, also when it runs on this thread.
    ++d.running;
  }
  try {
    std::thread(work).detach();
  } catch (const std::exception&) {
    // No thread to be had: this thread decodes what is queued.
    work();
  }
}

}  // namespace

std::map<std::string, Ref<Image>>& AssetManager::images = cache().images;
std::map<std::string, std::shared_ptr<Sound>>& AssetManager::sounds = cache().sounds;
int32_t AssetManager::numImages = 0;
int32_t AssetManager::numImagesLoaded = 0;
int32_t AssetManager::numSounds = 0;

std::shared_ptr<Sound> AssetManager::blankSound() { return cache().blank; }

Ref<Image> AssetManager::loadImage(const std::string& path, const std::optional<std::string>& id) {
  Cache& c = cache();
  const std::string key = id ? *id : path;
  Ref<Image> image = makeRef<Image>();
  c.images[key] = image;
  ++numImages;
  // Comes before `enqueue`, since the decode may finish before that call returns.
  platform::MainThread::expect();
  enqueue(Job{path, key, ++c.requests, c.epoch});
  return image;
}

Ref<Image> AssetManager::getImage(const std::string& key) {
  const Cache& c = cache();
  auto it = c.images.find(key);
  return it == c.images.end() ? nullptr : it->second;
}

std::shared_ptr<Sound> AssetManager::loadSound(const std::string& path, const std::optional<std::string>& id,
                                               std::optional<AudioTag> tag, int32_t count) {
  Cache& c = cache();
  const std::string key = id ? *id : path;
  const AudioTag channel = tag.value_or(AudioTag::SFX);
  std::vector<std::shared_ptr<Sound>> made;
  // Zero and negative counts also make one sound, so `made` is never empty. A count of 3 under
  // "hit" stores "hit_0", "hit_1" and "hit_2".
  if (count < 2) {
    made.push_back(std::make_shared<Sound>(channel));
    c.sounds[key] = made.back();
  } else {
    for (int32_t i = 0; i < count; ++i) {
      made.push_back(std::make_shared<Sound>(channel));
      c.sounds[key + "_" + std::to_string(i)] = made.back();
    }
  }
  ++numSounds;

  // Keyed by path, not id, so the first successful load of a file decides for later ones whether
  // it streams.
  std::shared_ptr<platform::AudioBuffer>& buffer = c.buffers[path];
  // Music is long: it streams from its file instead of being held decoded.
  if (!buffer) buffer = Audio::loadBuffer(path, channel == AudioTag::MUSIC);
  if (buffer) {
    for (const auto& s : made) s->fromBuffer(buffer);
  } else {
    // Removes the null entry that the lookup created. `buffer` refers to that entry and must not
    // be used after this.
    c.buffers.erase(path);
  }
  return made.front();
}

std::shared_ptr<Sound> AssetManager::getSound(const std::string& key) {
  const Cache& c = cache();
  auto it = c.sounds.find(key);
  return it == c.sounds.end() ? c.blank : it->second;
}

void AssetManager::installCounters(EngineServices& services) {
  services.numImages = [] { return numImages; };
  services.numImagesLoaded = [] { return numImagesLoaded; };
}

void AssetManager::waitForDecodes() {
  Decoders& d = decoders();
  std::unique_lock<std::mutex> g(d.lock);
  // Both conditions are needed: the queue can be empty while a worker is still decoding its last
  // job.
  d.idle.wait(g, [&d] { return d.queue.empty() && d.running == 0; });
}

void AssetManager::reset() {
  waitForDecodes();
  Cache& c = cache();
  // Results already posted carry the old epoch, so `complete` drops them without touching the new
  // counters.
  ++c.epoch;
  c.images.clear();
  c.sounds.clear();
  c.buffers.clear();
  c.filledBy.clear();
  c.blank = std::make_shared<Sound>();
  numImages = 0;
  numImagesLoaded = 0;
  numSounds = 0;
}
VARNEL_RESET_STATICS(AssetManager::reset);

}  // namespace quorant
