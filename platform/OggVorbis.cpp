/*
 * Feeds Vorbis data held in memory to vorbisfile through read, seek and tell callbacks and takes
 * 16-bit samples back. The whole-file path gathers them in a local and hands it over only once the
 * end is reached; the streaming path keeps its decoder open between calls. Both accept only one or
 * two channels, checked before a sample is decoded.
 */
#include "platform/OggVorbis.hpp"

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace platform {

namespace {

// The byte source behind the callbacks. `at` never passes the end of `data`; the unsigned
// subtraction in readMem would wrap otherwise.
struct Memory {
  std::span<const uint8_t> data;
  size_t at = 0;
};

size_t readMem(void* ptr, size_t size, size_t count, void* src) {
  auto* m = static_cast<Memory*>(src);
  if (size == 0) return 0;
  // Whole items only, as fread does: with 10 bytes left and items of 4, two are copied and `at`
  // moves by 8.
  size_t n = std::min(count, (m->data.size() - m->at) / size);
  if (n == 0) return 0;
  std::memcpy(ptr, m->data.data() + m->at, n * size);
  m->at += n * size;
  return n;
}

int seekMem(void* src, ogg_int64_t offset, int whence) {
  auto* m = static_cast<Memory*>(src);
  ogg_int64_t base = whence == SEEK_SET   ? 0
                     : whence == SEEK_CUR ? static_cast<ogg_int64_t>(m->at)
                                          : static_cast<ogg_int64_t>(m->data.size());
  ogg_int64_t to = base + offset;
  // A target outside the data leaves `at` where it was. The end itself is allowed; a read there
  // gives 0.
  if (to < 0 || to > static_cast<ogg_int64_t>(m->data.size())) return -1;
  m->at = static_cast<size_t>(to);
  return 0;
}

long tellMem(void* src) { return static_cast<long>(static_cast<Memory*>(src)->at); }

std::string openError(int code) {
  switch (code) {
    case OV_ENOTVORBIS:
      return "not an Ogg Vorbis file";
    case OV_EVERSION:
      return "unsupported Vorbis version";
    case OV_EBADHEADER:
      return "damaged Vorbis header";
    case OV_EREAD:
      return "read error";
    default:
      return "cannot open the Ogg stream (code " + std::to_string(code) + ")";
  }
}

}  // namespace

bool OggVorbis::decode(std::span<const uint8_t> bytes, PcmData& out, std::string& error) {
  out = PcmData{};
  Memory mem{bytes, 0};
  // No close callback: the bytes stay the caller's.
  ov_callbacks cb{readMem, seekMem, nullptr, tellMem};
  OggVorbis_File vf;
  int rc = ov_open_callbacks(&mem, &vf, nullptr, 0, cb);
  if (rc != 0) {
    error = openError(rc);
    return false;
  }
  // Declared after the open check because a failed open leaves nothing to clear; each later return
  // runs it.
  struct Closer {
    OggVorbis_File& file;
    ~Closer() { ov_clear(&file); }
  } closer{vf};
  vorbis_info* info = ov_info(&vf, -1);
  if (!info || info->channels < 1 || info->channels > 2 || info->rate < 1) {
    error = info ? "unsupported channel count " + std::to_string(info->channels) : "no stream information";
    return false;
  }
  PcmData pcm;
  pcm.channels = info->channels;
  pcm.sampleRate = static_cast<int>(info->rate);
  ogg_int64_t total = ov_pcm_total(&vf, -1);
  // The length the file claims only sizes the reservation, and is capped first, so a false one
  // cannot reserve more than MAX_FRAMES.
  if (total > 0) pcm.samples.reserve(static_cast<size_t>(std::min<int64_t>(total, MAX_FRAMES)) * pcm.channels);

  char buf[16384];
  for (;;) {
    int link = 0;
    long n = ov_read(&vf, buf, sizeof buf, 0, 2, 1, &link);
    if (n == 0) break;
    if (n < 0) {
      if (n == OV_HOLE) continue;  // a gap in the data: skip it as the library suggests
      error = "damaged audio data";
      return false;
    }
    vorbis_info* li = ov_info(&vf, link);
    if (!li || li->channels != pcm.channels || li->rate != pcm.sampleRate) {
      error = "the format changes inside the file";
      return false;
    }
    size_t count = static_cast<size_t>(n) / sizeof(int16_t);
    // Counted in frames, before the buffer grows: 4096 bytes of stereo are 2048 samples, so 1024
    // frames.
    if (static_cast<int64_t>((pcm.samples.size() + count) / static_cast<size_t>(pcm.channels)) > MAX_FRAMES) {
      error = "longer than the longest sound accepted";
      return false;
    }
    size_t old = pcm.samples.size();
    pcm.samples.resize(old + count);
    std::memcpy(pcm.samples.data() + old, buf, count * sizeof(int16_t));
  }
  if (pcm.samples.empty()) {
    error = "no audio in the file";
    return false;
  }
  out = std::move(pcm);
  return true;
}

// Kept on the heap because vorbisfile holds the address of `mem`: handing the owning pointer to
// the stream moves neither member.
struct OggVorbis::Stream::File {
  Memory mem;
  OggVorbis_File vf{};
  ~File() { ov_clear(&vf); }
};

std::unique_ptr<OggVorbis::Stream> OggVorbis::Stream::open(std::span<const uint8_t> bytes, std::string& error) {
  auto file = std::make_unique<File>();
  file->mem = Memory{bytes, 0};
  ov_callbacks cb{readMem, seekMem, nullptr, tellMem};
  int rc = ov_open_callbacks(&file->mem, &file->vf, nullptr, 0, cb);
  if (rc != 0) {
    // A failed open leaves nothing to clear.
    file->vf = OggVorbis_File{};
    error = openError(rc);
    return nullptr;
  }
  vorbis_info* info = ov_info(&file->vf, -1);
  if (!info || info->channels < 1 || info->channels > 2 || info->rate < 1) {
    error = info ? "unsupported channel count " + std::to_string(info->channels) : "no stream information";
    return nullptr;
  }
  std::unique_ptr<Stream> s(new Stream());
  s->channels_ = info->channels;
  s->rate_ = static_cast<int>(info->rate);
  // ov_pcm_total gives a negative code when it cannot tell the length; that becomes 0, and seek
  // then goes to frame 0 whatever it is asked.
  s->frames_ = std::clamp<int64_t>(ov_pcm_total(&file->vf, -1), 0, MAX_FRAMES);
  s->file_ = std::move(file);
  return s;
}

OggVorbis::Stream::~Stream() = default;

bool OggVorbis::Stream::seek(int64_t frame) {
  return ov_pcm_seek(&file_->vf, std::clamp<int64_t>(frame, 0, frames_)) == 0;
}

int64_t OggVorbis::Stream::read(int16_t* out, int64_t frames) {
  const int64_t frameBytes = static_cast<int64_t>(channels_) * 2;
  int64_t done = 0;
  while (done < frames) {
    int link = 0;
    // In bytes, at most 65536 a call: 20000 stereo frames are 80000 bytes, so the loop needs more
    // than one pass. ov_read may also return less than it was asked for.
    const int want = static_cast<int>(std::min<int64_t>((frames - done) * frameBytes, 1 << 16));
    long n = ov_read(&file_->vf, reinterpret_cast<char*>(out + done * channels_), want, 0, 2, 1, &link);
    if (n == OV_HOLE) continue;
    if (n <= 0) break;
    vorbis_info* li = ov_info(&file_->vf, link);
    // The piece just decoded has another frame size, so it is left out of `done`.
    if (!li || li->channels != channels_) break;
    done += n / frameBytes;
  }
  return done;
}

}  // namespace platform
