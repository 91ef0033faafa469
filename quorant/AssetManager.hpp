// The cache of the images and sounds the program ships embedded, keyed by a short id (or by the
// asset path when no id is given). Static only.
//
// Images load in the background: `loadImage` returns at once an empty `Image` that is filled once
// the file has been decoded. The decoding runs on worker threads; each result is handed to the
// main thread through `platform::MainThread`, whose polling timer runs between frames, and only
// there does it touch the cache. Two counters tell the frame loop when every requested image has
// arrived (`installCounters` wires them into the engine). An image that cannot be loaded writes
// a warning line, counts as arrived all the same, and shows a placeholder (a magenta and black
// checkerboard), so start-up never waits on it for ever.
//
// Sounds load synchronously: `loadSound` makes one `Sound`, or a numbered series sharing one
// buffer so the same sound can play several times over itself. The buffer stays compressed until
// the first play decodes it; music is streamed from its file while it plays.
//
// Everything here is for the main thread.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "quorant/AudioTag.hpp"
#include "quorant/Dyn.hpp"
#include "quorant/EngineServices.hpp"
#include "quorant/Image.hpp"
#include "quorant/Sound.hpp"

namespace quorant {

class AssetManager {
 public:
  static constexpr int32_t PLACEHOLDER_SIZE = 16;
  static constexpr uint32_t PLACEHOLDER_COLOR = 0xFFFF00FF;
  // Worker threads decoding at once, at most.
  static constexpr int32_t MAX_DECODERS = 4;

  // Never destroyed, so sounds and images outlive every other static that may still use them.
  // Read them freely; only the calls below change them.
  static std::map<std::string, Ref<Image>>& images;
  static std::map<std::string, std::shared_ptr<Sound>>& sounds;
  // Images requested (one per `loadImage`), images arrived (loaded or failed), `loadSound` calls.
  static int32_t numImages;
  static int32_t numImagesLoaded;
  static int32_t numSounds;
  // What `getSound` hands out for keys it does not hold: no buffer, so it never plays.
  static std::shared_ptr<Sound> blankSound();

  // Stores a new empty image under the id (or the path), replacing any earlier one, and starts
  // decoding the embedded file. When it arrives it fills the image stored under that key by then;
  // of two requests of one key, a result never overwrites that of a later request.
  static Ref<Image> loadImage(const std::string& path, const std::optional<std::string>& id = std::nullopt);
  // The image under the key (empty while its file is on its way), or null.
  static Ref<Image> getImage(const std::string& key);

  // With a count below 2, one sound under the id (or the path); otherwise `count` sounds under
  // key + "_0" to key + "_<count - 1>", all sharing the one decoded buffer. No tag means SFX.
  // A file that cannot be decoded leaves the sounds without a buffer: they are stored and
  // returned, and never play. Returns the sound under the key, or the "_0" one.
  static std::shared_ptr<Sound> loadSound(const std::string& path, const std::optional<std::string>& id,
                                          std::optional<AudioTag> tag = std::nullopt, int32_t count = 1);
  // The sound under the key, else `blankSound()`.
  static std::shared_ptr<Sound> getSound(const std::string& key);

  // Points the engine's image counters at this cache.
  static void installCounters(EngineServices& services);

  // Blocks until every decode started so far has handed its result to the main thread (whose
  // next poll, or `platform::MainThread::runPosted`, delivers them). For tests and benchmarks.
  static void waitForDecodes();
  // Tests: waits for the decodes, forgets every image, sound and cached buffer, zeroes the
  // counters and makes a new blank sound. Results still queued for the main thread are dropped.
  static void reset();
};

}  // namespace quorant
