/*
 * Decodes a movie file into BGRA pictures and into sound in the mixer's format. advanceTo() and
 * readSound() each pull from their own decoder, and both get packets from nextPacket(), which
 * reads the one file and queues what belongs to the other stream. Pictures wait in pending_ until
 * they are due, then move to shown_ and are converted into pixels_. Sound goes through a resampler
 * made from its first frame, while soundTime_ counts what was handed out. rewind() must clear
 * queues, decoders and end flags together, or old data would mix with new.
 */
#include "platform/sdl/movie_decoder.h"

#include <algorithm>
#include <cmath>
#include <mutex>

#include "platform/sdl/ffmpeg_library.h"

namespace platform::sdl {
namespace {

std::string errorText(const FfmpegLibrary& ff, int code) {
  char text[AV_ERROR_MAX_STRING_SIZE] = {};
  ff.av_strerror(code, text, sizeof text);
  return text;
}

// FFmpeg writes its own complaints to stderr; the game says once, in its log, which file is broken.
void quietFfmpeg(const FfmpegLibrary& ff) {
  static std::once_flag once;
  std::call_once(once, [&ff] { ff.av_log_set_level(AV_LOG_QUIET); });
}

AVSampleFormat sampleFormatOf(SDL_AudioFormat format) {
  // These are all packed formats, with the channels interleaved in one plane, so convertSound()
  // needs just one target pointer. Anything else gives NONE, which openSound() refuses.
  switch (format) {
    case AUDIO_U8:
      return AV_SAMPLE_FMT_U8;
    case AUDIO_S16SYS:
      return AV_SAMPLE_FMT_S16;
    case AUDIO_S32SYS:
      return AV_SAMPLE_FMT_S32;
    case AUDIO_F32SYS:
      return AV_SAMPLE_FMT_FLT;
    default:
      return AV_SAMPLE_FMT_NONE;
  }
}

// The JPEG-range formats are the plain ones at full range, which is how the scaler wants to be told.
AVPixelFormat withoutJpegRange(AVPixelFormat format, bool& fullRange) {
  switch (format) {
    case AV_PIX_FMT_YUVJ420P:
      fullRange = true;
      return AV_PIX_FMT_YUV420P;
    case AV_PIX_FMT_YUVJ422P:
      fullRange = true;
      return AV_PIX_FMT_YUV422P;
    case AV_PIX_FMT_YUVJ444P:
      fullRange = true;
      return AV_PIX_FMT_YUV444P;
    case AV_PIX_FMT_YUVJ440P:
      fullRange = true;
      return AV_PIX_FMT_YUV440P;
    case AV_PIX_FMT_YUVJ411P:
      fullRange = true;
      return AV_PIX_FMT_YUV411P;
    default:
      // fullRange keeps the caller's value here, which came from the frame's own colour range.
      return format;
  }
}

// With a base of 1/90000, a value of 180000 gives 2 seconds.
double seconds(std::int64_t value, AVRational base) {
  return static_cast<double>(value) * av_q2d(base);
}

// A stream need not begin at time 0, so picture and sound times are measured from its start.
std::int64_t startOf(const AVStream& stream) {
  return stream.start_time != AV_NOPTS_VALUE ? stream.start_time : 0;
}

std::unique_ptr<AVCodecContext, MovieDecoder::Deleter> openCodec(const FfmpegLibrary& ff,
                                                                 const AVStream& stream,
                                                                 std::string& problem) {
  const AVCodec* codec = ff.avcodec_find_decoder(stream.codecpar->codec_id);
  if (codec == nullptr) {
    problem = std::string("no decoder for ") + ff.avcodec_get_name(stream.codecpar->codec_id);
    return nullptr;
  }
  std::unique_ptr<AVCodecContext, MovieDecoder::Deleter> context(ff.avcodec_alloc_context3(codec),
                                                                 MovieDecoder::Deleter{&ff});
  if (!context) {
    problem = "out of memory";
    return nullptr;
  }
  int status = ff.avcodec_parameters_to_context(context.get(), stream.codecpar);
  if (status >= 0) {
    // Set before the decoder opens, so that it knows the unit of the packets' time stamps.
    context->pkt_timebase = stream.time_base;
    // Let the codec pick its own worker threads: a large picture decoded on one core can outlast a frame.
    context->thread_count = 0;
    status = ff.avcodec_open2(context.get(), codec, nullptr);
  }
  if (status < 0) {
    problem = std::string("cannot open the ") + codec->name + " decoder: " + errorText(ff, status);
    return nullptr;
  }
  return context;
}

}  // namespace

// The call sets the pointer it is given to null; that is only this local copy, as the unique_ptr
// has already let go of its own.
void FfmpegDeleter::operator()(AVFormatContext* p) const {
  ffmpeg->avformat_close_input(&p);
}
void FfmpegDeleter::operator()(AVCodecContext* p) const {
  ffmpeg->avcodec_free_context(&p);
}
void FfmpegDeleter::operator()(AVFrame* p) const {
  ffmpeg->av_frame_free(&p);
}
void FfmpegDeleter::operator()(AVPacket* p) const {
  ffmpeg->av_packet_free(&p);
}
void FfmpegDeleter::operator()(SwsContext* p) const {
  ffmpeg->sws_freeContext(p);
}
void FfmpegDeleter::operator()(SwrContext* p) const {
  ffmpeg->swr_free(&p);
}

// Opens the file and its decoders and decodes the first picture, so a finished object has one to
// show. Trouble with the picture throws MovieError; trouble with the sound is left in
// soundProblem_ and does not stop the movie.
MovieDecoder::MovieDecoder(const FfmpegLibrary& ffmpeg, const std::filesystem::path& file, SoundFormat sound)
    : ff_(ffmpeg),
      shown_(ff_.av_frame_alloc(), {&ff_}),
      pending_(ff_.av_frame_alloc(), {&ff_}),
      soundFrame_(ff_.av_frame_alloc(), {&ff_}) {
  quietFfmpeg(ff_);
  if (!shown_ || !pending_ || !soundFrame_) throw MovieError("out of memory");
  AVFormatContext* opened = nullptr;
  // On failure FFmpeg frees what it allocated, so format_ takes ownership only after success.
  if (int status = ff_.avformat_open_input(&opened, file.c_str(), nullptr, nullptr); status < 0)
    throw MovieError(errorText(ff_, status));
  format_.reset(opened);
  if (int status = ff_.avformat_find_stream_info(format_.get(), nullptr); status < 0)
    throw MovieError("cannot read its streams: " + errorText(ff_, status));

  videoIndex_ = ff_.av_find_best_stream(format_.get(), AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
  if (videoIndex_ < 0) throw MovieError("it holds no picture");
  const AVStream& video = *format_->streams[videoIndex_];
  std::string problem;
  video_ = openCodec(ff_, video, problem);
  if (!video_) throw MovieError(problem);
  // r_frame_rate stands in when the average is unknown. A rate of 25/1 gives an interval of 0.04
  // seconds.
  AVRational rate = video.avg_frame_rate.num > 0 ? video.avg_frame_rate : video.r_frame_rate;
  if (rate.num > 0 && rate.den > 0) frameInterval_ = 1 / av_q2d(rate);
  // The container's length comes first, in microseconds: 2500000 gives 2.5 seconds. The video
  // stream's own length is the fallback.
  if (format_->duration != AV_NOPTS_VALUE && format_->duration > 0)
    fileDuration_ = seconds(format_->duration, AVRational{1, AV_TIME_BASE});  // AV_TIME_BASE_Q is C only
  else if (video.duration != AV_NOPTS_VALUE && video.duration > 0)
    fileDuration_ = seconds(video.duration, video.time_base);

  if (sound.valid()) openSound(sound);
  // Comes after openSound(), which settles soundIndex_; the demuxer then drops the streams nobody
  // reads.
  for (unsigned i = 0; i < format_->nb_streams; ++i)
    if (static_cast<int>(i) != videoIndex_ && static_cast<int>(i) != soundIndex_)
      format_->streams[i]->discard = AVDISCARD_ALL;

  advanceTo(0);
  if (!hasPicture_) throw MovieError("no picture in it can be decoded");
}

MovieDecoder::~MovieDecoder() = default;

void MovieDecoder::openSound(SoundFormat sound) {
  int index = ff_.av_find_best_stream(format_.get(), AVMEDIA_TYPE_AUDIO, -1, videoIndex_, nullptr, 0);
  if (index < 0) return;
  if (sampleFormatOf(sound.format) == AV_SAMPLE_FMT_NONE) {
    soundProblem_ = "the mixer plays a sample format movies are not converted to";
    return;
  }
  sound_ = openCodec(ff_, *format_->streams[index], soundProblem_);
  if (!sound_) return;
  // Set only once the decoder is open, so a sound stream that failed is discarded like the other
  // unused ones.
  soundIndex_ = index;
  soundFormat_ = sound;
}

double MovieDecoder::duration() const {
  // The file's stated length can fall short of its pictures: 10.0 stated and a last picture ending
  // at 10.04 give 10.04 once the movie has ended.
  return ended() ? std::max(fileDuration_, lastPictureEnd_) : fileDuration_;
}

MovieDecoder::PacketPtr MovieDecoder::nextPacket(int stream) {
  // Packets put aside earlier come first, as they precede everything still unread in the file.
  auto& wanted = stream == videoIndex_ ? videoPackets_ : soundPackets_;
  if (!wanted.empty()) {
    PacketPtr packet = std::move(wanted.front());
    wanted.pop_front();
    return packet;
  }
  while (!demuxEnded_) {
    PacketPtr packet(ff_.av_packet_alloc(), {&ff_});
    // A read error ends the movie where it is, as the end of the file does.
    if (!packet || ff_.av_read_frame(format_.get(), packet.get()) < 0) {
      demuxEnded_ = true;
      break;
    }
    if (packet->stream_index == stream) return packet;
    // Packets for the other decoder wait in its queue; once that stream has ended they are
    // dropped, or they would pile up unread.
    if (packet->stream_index == videoIndex_ && !videoEnded_)
      videoPackets_.push_back(std::move(packet));
    else if (packet->stream_index == soundIndex_ && !soundEnded_)
      soundPackets_.push_back(std::move(packet));
  }
  return nullptr;
}

bool MovieDecoder::decodePicture(AVFrame& frame) {
  for (;;) {
    // Asks for a picture before sending more, as one packet may yield none or several. EAGAIN
    // means the decoder needs another packet.
    int status = ff_.avcodec_receive_frame(video_.get(), &frame);
    if (status == 0) return true;
    if (status != AVERROR(EAGAIN) || videoFlushed_) return false;
    PacketPtr packet = nextPacket(videoIndex_);
    if (!packet) {
      // A null packet announces the end, and the decoder then hands out the pictures it was
      // holding back. videoFlushed_ keeps this from being sent twice.
      ff_.avcodec_send_packet(video_.get(), nullptr);
      videoFlushed_ = true;
      continue;
    }
    // A damaged packet is skipped: the decoder picks up again at the next one it can read.
    ff_.avcodec_send_packet(video_.get(), packet.get());
  }
}

double MovieDecoder::pictureTime(const AVFrame& frame) const {
  // A picture without a time stamp follows directly on the one before it; the first one gets 0.
  if (frame.best_effort_timestamp == AV_NOPTS_VALUE) return hasPicture_ ? lastPictureEnd_ : 0;
  const AVStream& stream = *format_->streams[videoIndex_];
  return seconds(frame.best_effort_timestamp - startOf(stream), stream.time_base);
}

// Passes over pictures up to `at` and converts only the last one due. With pictures at 0, 0.04 and
// 0.08 and `at` 0.05, the one at 0.04 is shown and the one at 0.08 stays in pending_ for a later
// call.
bool MovieDecoder::advanceTo(double at) {
  bool changed = false;
  while (!videoEnded_ || hasPending_) {
    if (!hasPending_) {
      if (!decodePicture(*pending_)) {
        videoEnded_ = true;
        break;
      }
      hasPending_ = true;
    }
    double time = pictureTime(*pending_);
    // The very first picture is taken whatever its time. hasPicture_ survives rewind(), so after
    // that a picture has to be due.
    if (hasPicture_ && time > at) break;
    // The move overwrites its target without releasing it, so the old picture's buffers have to be
    // let go first.
    ff_.av_frame_unref(shown_.get());
    ff_.av_frame_move_ref(shown_.get(), pending_.get());
    hasPending_ = false;
    hasPicture_ = true;
    changed = true;
    lastPictureEnd_ = std::max(lastPictureEnd_, time + frameInterval_);
  }
  if (changed) convertPicture(*shown_);
  return changed;
}

void MovieDecoder::convertPicture(const AVFrame& frame) {
  bool fullRange = frame.color_range == AVCOL_RANGE_JPEG;
  AVPixelFormat source = withoutJpegRange(static_cast<AVPixelFormat>(frame.format), fullRange);
  // A scaler fits one size, format and range, so a change in mid-movie needs a new one and a pixel
  // buffer to match.
  if (frame.width != width_ || frame.height != height_ || source != scalerSource_ ||
      fullRange != scalerFullRange_) {
    scaler_.reset(ff_.sws_getContext(frame.width, frame.height, source, frame.width, frame.height,
                                     AV_PIX_FMT_BGRA, SWS_BILINEAR, nullptr, nullptr, nullptr));
    if (scaler_) {
      const int* matrix =
          ff_.sws_getCoefficients(frame.colorspace == AVCOL_SPC_BT709 ? SWS_CS_ITU709 : SWS_CS_DEFAULT);
      // Output is full range. Brightness 0, and contrast and saturation at 1 << 16, which is 1.0
      // in 16.16 fixed point, leave the picture unaltered.
      ff_.sws_setColorspaceDetails(scaler_.get(), matrix, fullRange ? 1 : 0, matrix, 1, 0, 1 << 16, 1 << 16);
    }
    width_ = frame.width;
    height_ = frame.height;
    scalerSource_ = source;
    scalerFullRange_ = fullRange;
    pixels_.assign(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4, 0);
  }
  // If no scaler could be made, the pixels stay zero, and frames of the same kind do not try
  // again.
  if (!scaler_) return;
  std::uint8_t* planes[4] = {pixels_.data(), nullptr, nullptr, nullptr};
  // BGRA is one plane of 4 bytes a pixel: a width of 640 gives rows of 2560 bytes without padding.
  int pitches[4] = {width_ * 4, 0, 0, 0};
  ff_.sws_scale(scaler_.get(), frame.data, frame.linesize, 0, frame.height, planes, pitches);
}

void MovieDecoder::readSound(double until, std::vector<std::uint8_t>& out) {
  if (!hasSound()) return;
  // Frames are converted whole, so the sound may run past `until`: 1024 samples at 48000 a second
  // add about 0.021 seconds at a time.
  while (soundTime_ < until && !soundEnded_) {
    int status = ff_.avcodec_receive_frame(sound_.get(), soundFrame_.get());
    if (status == 0) {
      convertSound(soundFrame_.get(), out);
      ff_.av_frame_unref(soundFrame_.get());
      continue;
    }
    if (status == AVERROR(EAGAIN) && !soundFlushed_) {
      PacketPtr packet = nextPacket(soundIndex_);
      if (packet) {
        ff_.avcodec_send_packet(sound_.get(), packet.get());
      } else {
        ff_.avcodec_send_packet(sound_.get(), nullptr);
        soundFlushed_ = true;
      }
      continue;
    }
    // Both the end of the stream and a decoding error lead here.
    convertSound(nullptr, out);  // what the resampler still holds
    soundEnded_ = true;
    // nextPacket() queues no more sound once soundEnded_ is set, so what is already waiting goes
    // too.
    soundPackets_.clear();
  }
}

void MovieDecoder::convertSound(const AVFrame* frame, std::vector<std::uint8_t>& out) {
  if (frame != nullptr && !resampler_) {
    AVChannelLayout input{};
    // Some files give just a channel count, or none; the usual layout for that count is then
    // assumed, with mono as the least.
    if (frame->ch_layout.order == AV_CHANNEL_ORDER_UNSPEC || frame->ch_layout.nb_channels == 0)
      ff_.av_channel_layout_default(&input, std::max(frame->ch_layout.nb_channels, 1));
    else
      ff_.av_channel_layout_copy(&input, &frame->ch_layout);
    AVChannelLayout output{};
    ff_.av_channel_layout_default(&output, soundFormat_.channels);
    SwrContext* made = nullptr;
    int status = ff_.swr_alloc_set_opts2(
        &made, &output, sampleFormatOf(soundFormat_.format), soundFormat_.rate, &input,
        static_cast<AVSampleFormat>(frame->format), frame->sample_rate, 0, nullptr);
    resampler_.reset(made);
    ff_.av_channel_layout_uninit(&input);
    ff_.av_channel_layout_uninit(&output);
    // The status is tested first, as a failed allocation leaves no resampler to initialise.
    if (status < 0 || ff_.swr_init(resampler_.get()) < 0) {
      resampler_.reset();
      soundProblem_ = "its sound cannot be converted for the mixer";
      soundEnded_ = true;
      return;
    }
  }
  // A stream that ends without a single frame never made a resampler, so there is nothing to
  // drain.
  if (!resampler_) return;
  if (frame != nullptr && !soundStarted_) {
    // A sound track may begin after the picture does.
    const AVStream& stream = *format_->streams[soundIndex_];
    if (frame->best_effort_timestamp != AV_NOPTS_VALUE)
      soundTime_ = std::max(0.0, seconds(frame->best_effort_timestamp - startOf(stream), stream.time_base));
  }
  soundStarted_ = true;
  int inputSamples = frame != nullptr ? frame->nb_samples : 0;
  // An upper bound that includes samples held back from earlier frames. It sizes converted_, and
  // only the `made` samples really written are passed on.
  int room = ff_.swr_get_out_samples(resampler_.get(), inputSamples);
  if (room <= 0) return;
  converted_.resize(static_cast<std::size_t>(room) * static_cast<std::size_t>(soundFormat_.frameBytes()));
  std::uint8_t* target = converted_.data();
  // A null input drains the samples still held inside the resampler.
  int made = ff_.swr_convert(
      resampler_.get(), &target, room,
      frame != nullptr ? const_cast<const std::uint8_t**>(frame->extended_data) : nullptr, inputSamples);
  if (made <= 0) return;
  out.insert(out.end(), converted_.begin(),
             converted_.begin() + static_cast<std::ptrdiff_t>(made) * soundFormat_.frameBytes());
  // Counted in output samples: 960 at 48000 a second add 0.02 seconds.
  soundTime_ += static_cast<double>(made) / soundFormat_.rate;
}

bool MovieDecoder::rewind() {
  const AVStream& video = *format_->streams[videoIndex_];
  // If the video stream cannot seek to its start, the whole file is asked for a position at or
  // before 0. When both fail, the queues and flags stay as they were.
  if (ff_.av_seek_frame(format_.get(), videoIndex_, startOf(video), AVSEEK_FLAG_BACKWARD) < 0 &&
      ff_.avformat_seek_file(format_.get(), -1, INT64_MIN, 0, 0, 0) < 0)
    return false;
  // Drops buffered pictures and the end-of-stream state, so the decoder accepts packets again.
  ff_.avcodec_flush_buffers(video_.get());
  videoPackets_.clear();
  soundPackets_.clear();
  demuxEnded_ = false;
  videoFlushed_ = false;
  videoEnded_ = false;
  hasPending_ = false;
  // Only the waiting picture is dropped; shown_ stays until the first one after the seek is due.
  ff_.av_frame_unref(pending_.get());
  if (sound_) {
    ff_.avcodec_flush_buffers(sound_.get());
    soundFlushed_ = false;
    soundEnded_ = false;
    soundStarted_ = false;
    soundTime_ = 0;
    // The next frame makes a new resampler, so no samples from before the seek are heard.
    resampler_.reset();
  }
  return true;
}

}  // namespace platform::sdl
