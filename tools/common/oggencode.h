// Encodes sound as one whole Ogg Vorbis file with libvorbisenc (VBR). Used by
// the sound tool that makes the programs' sounds and by the sound tests.
#pragma once

#include <vorbis/vorbisenc.h>

#include <functional>
#include <string>

// Fills count frames starting at frame first: buffer[c][i] is channel c of
// frame first + i, in -1..1.
using OggFill = std::function<void(float** buffer, long first, long count)>;

// The whole file for frames frames of channels channels; serial is the Ogg
// stream's serial number, so the same sound always gives the same bytes.
// Empty when the encoder refuses the setup (quality -0.1 to 1.0).
inline std::string EncodeOggVorbis(int channels, long rate, float quality, int serial, long frames,
                                   const OggFill& fill) {
  std::string out;
  vorbis_info info;
  vorbis_info_init(&info);
  if (vorbis_encode_init_vbr(&info, channels, rate, quality) != 0) {
    vorbis_info_clear(&info);
    return out;
  }
  vorbis_comment comment;
  vorbis_comment_init(&comment);
  vorbis_dsp_state dsp;
  vorbis_analysis_init(&dsp, &info);
  vorbis_block block;
  vorbis_block_init(&dsp, &block);
  ogg_stream_state stream;
  ogg_stream_init(&stream, serial);

  ogg_page page;
  auto appendPage = [&out, &page]() {
    out.append(reinterpret_cast<const char*>(page.header), static_cast<size_t>(page.header_len));
    out.append(reinterpret_cast<const char*>(page.body), static_cast<size_t>(page.body_len));
  };
  auto drain = [&]() {
    while (vorbis_analysis_blockout(&dsp, &block) == 1) {
      vorbis_analysis(&block, nullptr);
      vorbis_bitrate_addblock(&block);
      ogg_packet packet;
      while (vorbis_bitrate_flushpacket(&dsp, &packet)) {
        ogg_stream_packetin(&stream, &packet);
        while (ogg_stream_pageout(&stream, &page) != 0) appendPage();
      }
    }
  };

  ogg_packet header, headerComment, headerCode;
  vorbis_analysis_headerout(&dsp, &comment, &header, &headerComment, &headerCode);
  ogg_stream_packetin(&stream, &header);
  ogg_stream_packetin(&stream, &headerComment);
  ogg_stream_packetin(&stream, &headerCode);
  while (ogg_stream_flush(&stream, &page) != 0) appendPage();

  constexpr long kChunk = 4096;
  for (long done = 0; done < frames;) {
    long n = frames - done < kChunk ? frames - done : kChunk;
    float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(n));
    fill(buffer, done, n);
    vorbis_analysis_wrote(&dsp, static_cast<int>(n));
    done += n;
    drain();
  }
  vorbis_analysis_wrote(&dsp, 0);  // end of stream
  drain();
  while (ogg_stream_flush(&stream, &page) != 0) appendPage();

  ogg_stream_clear(&stream);
  vorbis_block_clear(&block);
  vorbis_dsp_clear(&dsp);
  vorbis_comment_clear(&comment);
  vorbis_info_clear(&info);
  return out;
}
