/*
 * Turns mono samples into a complete Ogg Vorbis file in memory. Samples go to the Vorbis analysis,
 * which cuts them into blocks; the blocks become packets, and the Ogg stream gathers packets into
 * pages that appendPage copies to the result. The header packets must come first, then the audio
 * in chunks, then an end mark that releases what the encoder still holds.
 */
#include "OggEncoder.hpp"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <stdexcept>

namespace assetgen {

namespace {
void appendPage(Bytes& out, const ogg_page& page) {
  out.insert(out.end(), page.header, page.header + page.header_len);
  out.insert(out.end(), page.body, page.body + page.body_len);
}
}  // namespace

// The mask keeps 31 bits, so the cast to int in encode cannot turn the serial negative.
uint32_t OggEncoder::serialFor(std::string_view assetPath) {
  return static_cast<uint32_t>(Hasher().add(assetPath).value() & 0x7fffffffu);
}

Bytes OggEncoder::encode(const Samples& mono, int rate, float quality, uint32_t serial) {
  if (mono.empty()) throw std::runtime_error("cannot encode an empty sound");
  vorbis_info vi;
  vorbis_info_init(&vi);
  if (vorbis_encode_init_vbr(&vi, 1, rate, quality) != 0) {
    vorbis_info_clear(&vi);
    throw std::runtime_error("the Vorbis encoder refused " + std::to_string(rate) + " Hz at quality " +
                             std::to_string(quality));
  }
  vorbis_comment vc;
  vorbis_comment_init(&vc);
  vorbis_dsp_state vd;
  vorbis_block vb;
  vorbis_analysis_init(&vd, &vi);
  vorbis_block_init(&vd, &vb);
  ogg_stream_state os;
  ogg_stream_init(&os, static_cast<int>(serial));

  Bytes out;
  ogg_packet header, comments, codebooks;
  vorbis_analysis_headerout(&vd, &vc, &header, &comments, &codebooks);
  ogg_stream_packetin(&os, &header);
  ogg_stream_packetin(&os, &comments);
  ogg_stream_packetin(&os, &codebooks);
  // A flush emits a page even when it is not full, so the audio starts on a fresh page, as Ogg
  // Vorbis requires.
  ogg_page page;
  while (ogg_stream_flush(&os, &page) != 0) appendPage(out, page);

  // Runs after every vorbis_analysis_wrote and takes out all that is ready; a chunk may yield no
  // block at all, since blocks overlap and need later samples.
  auto drain = [&] {
    ogg_packet packet;
    while (vorbis_analysis_blockout(&vd, &vb) == 1) {
      vorbis_analysis(&vb, nullptr);
      vorbis_bitrate_addblock(&vb);
      while (vorbis_bitrate_flushpacket(&vd, &packet) == 1) {
        ogg_stream_packetin(&os, &packet);
        while (ogg_stream_pageout(&os, &page) != 0) appendPage(out, page);
      }
    }
  };

  constexpr size_t CHUNK = 4096;
  // 10000 samples go in as 4096, 4096 and 1808.
  for (size_t at = 0; at < mono.size(); at += CHUNK) {
    size_t n = std::min(CHUNK, mono.size() - at);
    float** buf = vorbis_analysis_buffer(&vd, static_cast<int>(n));
    std::copy(mono.begin() + static_cast<std::ptrdiff_t>(at), mono.begin() + static_cast<std::ptrdiff_t>(at + n),
              buf[0]);
    vorbis_analysis_wrote(&vd, static_cast<int>(n));
    drain();
  }
  // Writing zero samples marks the end of the sound: the encoder then lets its last blocks out and
  // flags the final packet.
  vorbis_analysis_wrote(&vd, 0);
  drain();
  while (ogg_stream_flush(&os, &page) != 0) appendPage(out, page);

  // The block and the analysis state are cleared before vi, because they refer to it.
  ogg_stream_clear(&os);
  vorbis_block_clear(&vb);
  vorbis_dsp_clear(&vd);
  vorbis_comment_clear(&vc);
  vorbis_info_clear(&vi);
  return out;
}

}  // namespace assetgen
