/*
 * Encodes a list of flat colours, and optionally a sine tone, into a Matroska file through FFmpeg.
 * writeTestMovie opens the container and its encoders, writes the header, then for each colour
 * sends one picture and the matching stretch of sound through write(). Both encoders must be
 * flushed before the trailer is written. FFmpeg failures passed to check() become exceptions, and
 * the container and encoders are released by destructors on that path too.
 */
#include "test_movie.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
}

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>
#include <string>

namespace sdl_testing {
namespace {

// FFmpeg reports errors as negative numbers; zero and positive results count as success.
void check(int status, const char* what) {
  if (status < 0) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(status, text, sizeof text);
    throw std::runtime_error(std::string("test movie: ") + what + ": " + text);
  }
}

// Owns the codec context only; the stream belongs to the output container and is freed with it. An
// encoder that was not opened is harmless to destroy, since freeing a null context does nothing.
struct Encoder {
  AVCodecContext* context = nullptr;
  AVStream* stream = nullptr;
  ~Encoder() { avcodec_free_context(&context); }
};

template <class SetUp>
void open(Encoder& encoder, AVFormatContext* output, AVCodecID id, SetUp&& setUp) {
  const AVCodec* codec = avcodec_find_encoder(id);
  if (codec == nullptr)
    throw std::runtime_error(std::string("test movie: no encoder ") + avcodec_get_name(id));
  encoder.stream = avformat_new_stream(output, nullptr);
  encoder.context = avcodec_alloc_context3(codec);
  // Size, format and time base have to be set before avcodec_open2, and the stream parameters are
  // copied after it so that they include the headers the encoder produced.
  setUp(encoder.context);
  if ((output->oformat->flags & AVFMT_GLOBALHEADER) != 0)
    encoder.context->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
  check(avcodec_open2(encoder.context, codec, nullptr), "open encoder");
  check(avcodec_parameters_from_context(encoder.stream->codecpar, encoder.context), "stream parameters");
  encoder.stream->time_base = encoder.context->time_base;
}

// A frame may yield no packet or several, so packets are taken until the encoder has none ready. A
// null frame starts the flush and brings out what is still held back.
void write(AVFormatContext* output, Encoder& encoder, const AVFrame* frame) {
  check(avcodec_send_frame(encoder.context, frame), "encode");
  AVPacket* packet = av_packet_alloc();
  while (avcodec_receive_packet(encoder.context, packet) == 0) {
    // The muxer may replace the stream's time base when it writes the header. Picture 3 at 10
    // frames a second has time 3 in tenths, which becomes 300 in Matroska's milliseconds.
    av_packet_rescale_ts(packet, encoder.context->time_base, encoder.stream->time_base);
    packet->stream_index = encoder.stream->index;
    check(av_interleaved_write_frame(output, packet), "write");
  }
  av_packet_free(&packet);
}

// Studio-range BT.601, as the decoder's scaler reads it back.
void fillPicture(AVFrame* frame, SDL_Color c) {
  // White gives y = 16 + 65.481 + 128.553 + 24.966 = 235 and u = v = 128, the top of the studio
  // range with neutral chroma.
  double r = c.r / 255.0, g = c.g / 255.0, b = c.b / 255.0;
  auto byte = [](double v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0, 255.0))); };
  uint8_t y = byte(16 + 65.481 * r + 128.553 * g + 24.966 * b);
  uint8_t u = byte(128 - 37.797 * r - 74.203 * g + 112.0 * b);
  uint8_t v = byte(128 + 112.0 * r - 93.786 * g - 18.214 * b);
  // Rows are stepped by linesize, which can exceed the width because of alignment padding.
  for (int row = 0; row < frame->height; ++row)
    std::fill_n(frame->data[0] + row * frame->linesize[0], frame->width, y);
  // In 4:2:0 the chroma planes have half the width and height, 32 by 18 for a 64 by 36 picture, so
  // even sizes are expected.
  for (int row = 0; row < frame->height / 2; ++row) {
    std::fill_n(frame->data[1] + row * frame->linesize[1], frame->width / 2, u);
    std::fill_n(frame->data[2] + row * frame->linesize[2], frame->width / 2, v);
  }
}

}  // namespace

std::vector<SDL_Color> distinctColours() {
  return {{220, 40, 40, 255},  {40, 200, 40, 255},  {40, 60, 220, 255},  {220, 220, 40, 255},
          {210, 40, 210, 255}, {40, 210, 210, 255}, {240, 140, 30, 255}, {120, 30, 200, 255},
          {30, 120, 60, 255},  {235, 235, 235, 255}};
}

void writeTestMovie(const std::filesystem::path& file, const TestMovie& movie) {
  AVFormatContext* output = nullptr;
  check(avformat_alloc_output_context2(&output, nullptr, "matroska", file.c_str()), "container");
  // Declared before the encoders, so it is destroyed after them. It holds a reference to the
  // pointer and closes the file only if it was opened.
  struct Closer {
    AVFormatContext*& output;
    ~Closer() {
      if (output->pb != nullptr) avio_closep(&output->pb);
      avformat_free_context(output);
    }
  } closer{output};

  Encoder video;
  open(video, output, AV_CODEC_ID_MPEG4, [&](AVCodecContext* c) {
    c->width = movie.width;
    c->height = movie.height;
    // One tick is one picture, which lets the loop use the colour's index as the timestamp.
    c->time_base = {1, movie.framesPerSecond};
    c->framerate = {movie.framesPerSecond, 1};
    c->pix_fmt = AV_PIX_FMT_YUV420P;
    // Each picture is a key frame, no B-frames reorder them, and the fixed low quantiser keeps the
    // colours close to those asked for.
    c->gop_size = 1;
    c->max_b_frames = 0;
    c->qmin = c->qmax = 2;
  });
  Encoder sound;
  if (movie.withSound)
    open(sound, output, AV_CODEC_ID_PCM_S16LE, [](AVCodecContext* c) {
      c->sample_rate = 44100;
      c->sample_fmt = AV_SAMPLE_FMT_S16;
      av_channel_layout_default(&c->ch_layout, 2);
      c->time_base = {1, 44100};
    });

  check(avio_open(&output->pb, file.c_str(), AVIO_FLAG_WRITE), "open file");
  check(avformat_write_header(output, nullptr), "header");

  AVFrame* picture = av_frame_alloc();
  picture->format = AV_PIX_FMT_YUV420P;
  picture->width = movie.width;
  picture->height = movie.height;
  check(av_frame_get_buffer(picture, 0), "picture buffer");
  AVFrame* samples = av_frame_alloc();
  // At 10 pictures a second this is 4410 samples for each picture.
  const int samplesPerPicture = 44100 / movie.framesPerSecond;
  if (movie.withSound) {
    samples->format = AV_SAMPLE_FMT_S16;
    samples->sample_rate = 44100;
    av_channel_layout_default(&samples->ch_layout, 2);
    samples->nb_samples = samplesPerPicture;
    check(av_frame_get_buffer(samples, 0), "sound buffer");
  }
  for (std::size_t i = 0; i < movie.colours.size(); ++i) {
    // The encoder may still hold a reference to the previous picture's buffer; this makes a
    // private copy in that case, before it is overwritten.
    check(av_frame_make_writable(picture), "picture");
    fillPicture(picture, movie.colours[i]);
    picture->pts = static_cast<int64_t>(i);
    write(output, video, picture);
    if (movie.withSound) {
      check(av_frame_make_writable(samples), "sound");
      auto* out = reinterpret_cast<int16_t*>(samples->data[0]);
      for (int s = 0; s < samplesPerPicture; ++s) {
        // Time counts from the start of the movie, not of the chunk, so the sine runs on without a
        // jump: at 10 pictures a second, picture 1 starts at 4410 / 44100 = 0.1 s.
        double t = static_cast<double>(static_cast<int>(i) * samplesPerPicture + s) / 44100;
        auto value = static_cast<int16_t>(12000 * std::sin(2 * std::numbers::pi * 440 * t));
        out[2 * s] = out[2 * s + 1] = value;
      }
      samples->pts = static_cast<int64_t>(i) * samplesPerPicture;
      write(output, sound, samples);
    }
  }
  write(output, video, nullptr);
  if (movie.withSound) write(output, sound, nullptr);
  av_frame_free(&picture);
  av_frame_free(&samples);
  check(av_write_trailer(output), "trailer");
}

}  // namespace sdl_testing
