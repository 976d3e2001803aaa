// platform/sdl/ffmpeg_library.h — FFmpeg's functions, looked up in its libraries once they are opened on
// the first movie. The decoder calls them through here; the game itself never links FFmpeg.
#pragma once

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

#include <array>
#include <memory>
#include <string>

#include "platform/sdl/ffmpeg_sonames.h"

namespace platform::sdl {

// Every FFmpeg function the decoder calls, with the library it is in.
#define YAMI_FFMPEG_FUNCTIONS(X)            \
  X(avutil, av_strerror)                    \
  X(avutil, av_log_set_level)               \
  X(avutil, av_frame_alloc)                 \
  X(avutil, av_frame_free)                  \
  X(avutil, av_frame_unref)                 \
  X(avutil, av_frame_move_ref)              \
  X(avutil, av_channel_layout_default)      \
  X(avutil, av_channel_layout_copy)         \
  X(avutil, av_channel_layout_uninit)       \
  X(swresample, swr_alloc_set_opts2)        \
  X(swresample, swr_init)                   \
  X(swresample, swr_get_out_samples)        \
  X(swresample, swr_convert)                \
  X(swresample, swr_free)                   \
  X(swscale, sws_getContext)                \
  X(swscale, sws_getCoefficients)           \
  X(swscale, sws_setColorspaceDetails)      \
  X(swscale, sws_scale)                     \
  X(swscale, sws_freeContext)               \
  X(avcodec, avcodec_find_decoder)          \
  X(avcodec, avcodec_get_name)              \
  X(avcodec, avcodec_alloc_context3)        \
  X(avcodec, avcodec_parameters_to_context) \
  X(avcodec, avcodec_open2)                 \
  X(avcodec, avcodec_free_context)          \
  X(avcodec, avcodec_send_packet)           \
  X(avcodec, avcodec_receive_frame)         \
  X(avcodec, avcodec_flush_buffers)         \
  X(avcodec, av_packet_alloc)               \
  X(avcodec, av_packet_free)                \
  X(avformat, avformat_open_input)          \
  X(avformat, avformat_find_stream_info)    \
  X(avformat, avformat_close_input)         \
  X(avformat, av_find_best_stream)          \
  X(avformat, av_read_frame)                \
  X(avformat, av_seek_frame)                \
  X(avformat, avformat_seek_file)

class FfmpegLibrary {
 public:
  // Opens the libraries (kFfmpegLibraries unless told otherwise) and looks up every function; null when
  // one cannot be had, with the loader's reason in `problem`. The libraries stay loaded for the rest of
  // the process, as codecs may keep threads and state of their own; opening them again is cheap.
  static std::unique_ptr<const FfmpegLibrary> open(const FfmpegLibraryNames& names, std::string& problem);

#define YAMI_FFMPEG_MEMBER(part, name) decltype(&::name) name = nullptr;
  YAMI_FFMPEG_FUNCTIONS(YAMI_FFMPEG_MEMBER)
#undef YAMI_FFMPEG_MEMBER

 private:
  FfmpegLibrary() = default;
};

}  // namespace platform::sdl
