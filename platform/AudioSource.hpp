// One playing voice of a buffer, with what OpenAL lacks done here: a start offset, a play length
// and a repeat count, and a completion event after the last repeat.
//
// A pass over the whole buffer that repeats loops on the device itself, so loops are seamless;
// a pass over part of the buffer is cut and restarted by `update` (once per frame), so its end
// lands within a frame of the exact length.
//
// A streamed buffer plays through a queue of a few short device buffers that `update` refills
// from the source's own decoder; its repeats are decoded straight after each other into the
// queue, so they are seamless too.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/AudioBuffer.hpp"

namespace platform {

class AudioSource : public std::enable_shared_from_this<AudioSource> {
 public:
  enum class State { STOPPED, PLAYING, PAUSED };

  static std::shared_ptr<AudioSource> create(std::shared_ptr<AudioBuffer> buffer);
  AudioSource(const AudioSource&) = delete;
  AudioSource& operator=(const AudioSource&) = delete;
  ~AudioSource();

  const std::shared_ptr<AudioBuffer>& buffer() const { return buffer_; }

  // Start position of the next play, in milliseconds from the start of the buffer.
  void set_offset(int64_t ms) { offsetMs_ = ms < 0 ? 0 : ms; }
  int64_t get_offset() const { return offsetMs_; }
  // Length of one pass from the offset, in milliseconds; nullopt plays to the end of the buffer.
  void set_length(std::optional<int64_t> ms);
  std::optional<int64_t> get_length() const { return lengthMs_; }
  // Passes after the first (0 plays once). While playing it sets the passes still to come.
  void set_loops(int32_t repeats);
  int32_t get_loops() const { return repeats_; }
  // Non-finite or negative gains are silence.
  void set_gain(double gain);
  double get_gain() const { return gain_; }
  void set_position(double x, double y, double z);
  std::array<double, 3> get_position() const { return position_; }
  // Playback rate (1 is normal). A value that is not a finite number of 0 or more is ignored.
  void set_pitch(double pitch);
  double get_pitch() const { return pitch_; }

  // Stopped: starts from the offset. Paused: resumes. Playing: carries on. False when the device
  // refused (no free voice); the source then stays stopped and asks again at the next play.
  bool play();
  void pause();
  // Stops and rewinds; no completion event.
  void stop();
  State state() const { return state_; }
  // Called once after the last pass has played to its end (not after `stop`).
  void set_onComplete(std::function<void()> listener) { onComplete_ = std::move(listener); }

  // What the device holds for this source now (its settings as last stored when silent): for
  // checks that a value really reached the output.
  double deviceGain() const;
  std::array<double, 3> devicePosition() const;
  double devicePitch() const;
  // The playback position in frames from the start of the buffer.
  int64_t deviceFrame() const;
  // True when the source has a voice on an open device (false: it plays silently).
  bool audible() const;

  // Advances the play length, the repeats and the completion event, and refills a stream's
  // queue. Called by AudioDevice.
  void update();

  // A stream's queue: this many device buffers of this many frames each (about 0.19 s each at
  // 44.1 kHz, so the queue holds about three quarters of a second: many frames' worth).
  static constexpr int STREAM_BUFFERS = 4;
  static constexpr int64_t STREAM_CHUNK_FRAMES = 8192;

 private:
  struct Token {};

 public:
  AudioSource(Token, std::shared_ptr<AudioBuffer> buffer);

 private:
  bool live() const;
  void acquireVoice();
  void applyAll();
  void computeSegment();
  int64_t endFrameFrom(int64_t start) const;
  // The device loops by itself exactly when a repeating pass covers the whole buffer.
  void syncLooping();
  bool startPass();
  void finish();
  int64_t nowMs() const;
  int64_t bufferFrames() const { return buffer_ ? buffer_->frames() : 0; }
  int rate() const { return buffer_ && buffer_->sampleRate() > 0 ? buffer_->sampleRate() : 1; }
  // Streaming: whether this source plays its buffer through a queue on the device.
  bool streaming() const { return stream_ != nullptr && live(); }
  void clearQueue();
  void fillQueue();
  bool startStream();
  void updateStream();
  int64_t streamFrame() const;

  std::shared_ptr<AudioBuffer> buffer_;
  uint32_t al_ = 0;
  uint64_t generation_ = 0;
  bool refused_ = false;  // there is a device, but it gave no voice

  int64_t offsetMs_ = 0;
  std::optional<int64_t> lengthMs_;
  int32_t repeats_ = 0;
  double gain_ = 1;
  std::array<double, 3> position_{0, 0, 0};
  double pitch_ = 1;

  State state_ = State::STOPPED;
  int32_t remaining_ = 0;   // passes still to come after the current one
  int64_t startFrame_ = 0;  // of the current play
  int64_t endFrame_ = 0;
  bool looping_ = false;   // the device loops the whole buffer by itself
  double clockFrame_ = 0;  // silent playback: where the clock says the pass is
  int64_t lastFrame_ = 0;
  int64_t lastPollMs_ = 0;
  std::function<void()> onComplete_;

  // A stream's decoder and queue: each queued piece's first frame, length and whether a pass
  // ends with it, oldest first, and the device buffers free for the next pieces.
  struct Piece {
    int64_t start = 0;
    int64_t frames = 0;
    bool endsPass = false;
  };
  std::unique_ptr<OggVorbis::Stream> stream_;
  std::deque<Piece> queued_;
  std::vector<uint32_t> freeBuffers_;
  std::vector<uint32_t> streamBuffers_;
  int64_t decodeAt_ = 0;     // the next frame the decoder gives
  bool decodeDone_ = false;  // the last pass is decoded into the queue
  std::vector<int16_t> scratch_;
};

}  // namespace platform
