// Makes small Ogg Vorbis files for sound tests and benchmarks, encoded with
// libvorbisenc: a plain sine tone, or a busier signal (three tones and noise)
// whose bit rate is closer to that of real music.
#pragma once

#include <vorbis/vorbisenc.h>

#include <cmath>
#include <cstdint>
#include <string>

struct OggToneSpec {
  double seconds = 0.5;
  long rate = 44100;
  int channels = 2;
  float quality = 0.1f;  // libvorbisenc's VBR quality, -0.1 to 1.0
  bool busy = false;     // three tones and noise instead of one sine
};

// Returns the whole Ogg Vorbis file; empty when the encoder refuses the setup.
inline std::string MakeOggTone(const OggToneSpec& spec) {
  std::string out;
  vorbis_info info;
  vorbis_info_init(&info);
  if (vorbis_encode_init_vbr(&info, spec.channels, spec.rate, spec.quality) != 0) {
    vorbis_info_clear(&info);
    return out;
  }
  vorbis_comment comment;
  vorbis_comment_init(&comment);
  vorbis_dsp_state dsp;
  vorbis_analysis_init(&dsp, &info);
  vorbis_block block;
  vorbis_block_init(&dsp, &block);
  ogg_stream_state os;
  ogg_stream_init(&os, 12345);

  ogg_page page;
  auto append = [&out, &page]() {
    out.append(reinterpret_cast<const char*>(page.header), page.header_len);
    out.append(reinterpret_cast<const char*>(page.body), page.body_len);
  };
  auto drain = [&]() {
    while (vorbis_analysis_blockout(&dsp, &block) == 1) {
      vorbis_analysis(&block, nullptr);
      vorbis_bitrate_addblock(&block);
      ogg_packet packet;
      while (vorbis_bitrate_flushpacket(&dsp, &packet)) {
        ogg_stream_packetin(&os, &packet);
        while (ogg_stream_pageout(&os, &page) != 0) append();
      }
    }
  };

  ogg_packet header, headerComment, headerCode;
  vorbis_analysis_headerout(&dsp, &comment, &header, &headerComment, &headerCode);
  ogg_stream_packetin(&os, &header);
  ogg_stream_packetin(&os, &headerComment);
  ogg_stream_packetin(&os, &headerCode);
  while (ogg_stream_flush(&os, &page) != 0) append();

  const long total = static_cast<long>(spec.seconds * static_cast<double>(spec.rate));
  uint32_t noise = 1;
  for (long done = 0; done < total;) {
    long n = total - done < 4096 ? total - done : 4096;
    float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(n));
    for (long i = 0; i < n; ++i) {
      double t = static_cast<double>(done + i) / static_cast<double>(spec.rate);
      double v = 0.3 * std::sin(2.0 * M_PI * 440.0 * t);
      if (spec.busy) {
        noise = noise * 1103515245u + 12345u;
        double r = static_cast<double>((noise >> 16) & 0x7fff) / 32768.0 - 0.5;
        v = 0.2 * std::sin(2.0 * M_PI * 220.0 * t) + 0.15 * std::sin(2.0 * M_PI * 330.5 * t) +
            0.1 * std::sin(2.0 * M_PI * 1234.0 * t) + 0.2 * r;
      }
      for (int c = 0; c < spec.channels; ++c) buffer[c][i] = static_cast<float>(c == 0 ? v : 0.8 * v);
    }
    vorbis_analysis_wrote(&dsp, static_cast<int>(n));
    done += n;
    drain();
  }
  vorbis_analysis_wrote(&dsp, 0);  // end of stream
  drain();
  while (ogg_stream_flush(&os, &page) != 0) append();

  ogg_stream_clear(&os);
  vorbis_block_clear(&block);
  vorbis_dsp_clear(&dsp);
  vorbis_comment_clear(&comment);
  vorbis_info_clear(&info);
  return out;
}
