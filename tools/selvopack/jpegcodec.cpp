/*
 * Turns raw pixel rows into a JPEG stream in memory and a stream back into rows, each in one
 * libjpeg pass. Both directions install the same kind of error manager, whose handler jumps back
 * into the function that set it up; there the codec object is destroyed and failure is returned.
 * No state outlives a call.
 */
#include "tools/selvopack/jpegcodec.h"

#include <jpeglib.h>

#include <csetjmp>
#include <cstdio>
#include <cstdlib>

namespace {

struct ErrorManager {
  // Must stay the first member: libjpeg sees only the address of base, and OnError casts it back
  // to the whole ErrorManager.
  jpeg_error_mgr base;
  std::jmp_buf jump;
  char message[JMSG_LENGTH_MAX];
};

// Must not return, because libjpeg does not expect control back from error_exit. The message is
// formatted first, while the codec object still exists.
void OnError(j_common_ptr info) {
  auto* manager = reinterpret_cast<ErrorManager*>(info->err);
  info->err->format_message(info, manager->message);
  std::longjmp(manager->jump, 1);
}

// Drops warnings and trace messages, so a decode that can go on does so silently.
void Quiet(j_common_ptr, int) {}

}  // namespace

// libjpeg reports errors by longjmp: the buffers live outside the jump.
std::vector<uint8_t> EncodeJpeg(const uint8_t* pixels, int width, int height, int components,
                                const JpegEncodeOptions& options) {
  jpeg_compress_struct info{};
  ErrorManager errors{};
  info.err = jpeg_std_error(&errors.base);
  errors.base.error_exit = OnError;
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  // Gives 0 when armed and 1 after a jump from OnError. It has to come before the first libjpeg
  // call that can fail.
  if (setjmp(errors.jump)) {
    jpeg_destroy_compress(&info);
    std::free(buffer);
    return {};
  }
  jpeg_create_compress(&info);
  jpeg_mem_dest(&info, &buffer, &size);
  info.image_width = static_cast<JDIMENSION>(width);
  info.image_height = static_cast<JDIMENSION>(height);
  info.input_components = components;
  info.in_color_space = components == 1 ? JCS_GRAYSCALE : JCS_RGB;
  // Reads in_color_space and resets quality and sampling, so it goes after the first and before
  // the others.
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, options.quality, TRUE);
  if (components == 3) {
    info.comp_info[0].h_samp_factor = options.hSampling;
    info.comp_info[0].v_samp_factor = options.vSampling;
  }
  info.restart_interval = static_cast<unsigned>(options.restartMcus);
  if (options.progressive) jpeg_simple_progression(&info);
  jpeg_start_compress(&info, TRUE);
  const int stride = width * components;
  while (info.next_scanline < info.image_height) {
    JSAMPROW row = const_cast<JSAMPROW>(pixels + static_cast<size_t>(info.next_scanline) * stride);
    jpeg_write_scanlines(&info, &row, 1);
  }
  jpeg_finish_compress(&info);
  // buffer and size are final only after jpeg_finish_compress.
  std::vector<uint8_t> out(buffer, buffer + size);
  jpeg_destroy_compress(&info);
  std::free(buffer);
  return out;
}

bool DecodeJpegReference(const std::vector<uint8_t>& jpeg, DecodedJpeg* out, std::string* error) {
  jpeg_decompress_struct info{};
  ErrorManager errors{};
  info.err = jpeg_std_error(&errors.base);
  errors.base.error_exit = OnError;
  errors.base.emit_message = Quiet;
  if (setjmp(errors.jump)) {
    if (error) *error = errors.message;
    jpeg_destroy_decompress(&info);
    return false;
  }
  jpeg_create_decompress(&info);
  jpeg_mem_src(&info, jpeg.data(), static_cast<unsigned long>(jpeg.size()));
  jpeg_read_header(&info, TRUE);
  // These choices belong between jpeg_read_header, which sets defaults, and jpeg_start_decompress,
  // which acts on them.
  info.dct_method = JDCT_ISLOW;
  info.do_fancy_upsampling = FALSE;
  info.out_color_space = info.num_components == 1 ? JCS_GRAYSCALE : JCS_RGB;
  jpeg_start_decompress(&info);
  out->width = static_cast<int>(info.output_width);
  out->height = static_cast<int>(info.output_height);
  out->components = info.output_components;
  const size_t stride = static_cast<size_t>(out->width) * out->components;
  out->pixels.assign(stride * out->height, 0);
  while (info.output_scanline < info.output_height) {
    JSAMPROW row = out->pixels.data() + stride * info.output_scanline;
    jpeg_read_scanlines(&info, &row, 1);
  }
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
  return true;
}
