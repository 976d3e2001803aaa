// platform/sdl/movie_decoder.h — reads a video file with FFmpeg: its pictures, decoded forward to the
// time asked for, and its sound, converted to the mixer's format. Everything runs on the caller's thread
// (FFmpeg may use worker threads of its own inside a codec). FFmpeg is called through the functions of
// an FfmpegLibrary, which must outlive the decoder.
#pragma once

#include <cstdint>
#include <deque>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/sdl/sound_format.h"

struct AVCodecContext;
struct AVFormatContext;
struct AVFrame;
struct AVPacket;
struct SwrContext;
struct SwsContext;

namespace platform::sdl {

class FfmpegLibrary;

// Frees what FFmpeg made, through the library that made it.
struct FfmpegDeleter {
  const FfmpegLibrary* ffmpeg = nullptr;
  void operator()(AVFormatContext* p) const;
  void operator()(AVCodecContext* p) const;
  void operator()(AVFrame* p) const;
  void operator()(AVPacket* p) const;
  void operator()(SwsContext* p) const;
  void operator()(SwrContext* p) const;
};

class MovieError : public std::runtime_error {
 public:
  explicit MovieError(const std::string& reason) : std::runtime_error(reason) {}
};

class MovieDecoder {
 public:
  // Opens the file and decodes its first picture; throws MovieError with the reason when it cannot.
  // Sound is decoded only when `sound` is valid and the file has a sound track.
  MovieDecoder(const FfmpegLibrary& ffmpeg, const std::filesystem::path& file, SoundFormat sound);
  ~MovieDecoder();
  MovieDecoder(const MovieDecoder&) = delete;
  MovieDecoder& operator=(const MovieDecoder&) = delete;

  int width() const { return width_; }
  int height() const { return height_; }
  // The picture to show, SDL_PIXELFORMAT_BGRA32, width() × 4 bytes a row.
  const std::vector<std::uint8_t>& picture() const { return pixels_; }

  // Decodes forward to the last picture at or before `seconds` of movie time; true when the picture
  // changed. Past the last picture, the last one stays.
  bool advanceTo(double seconds);
  // No picture follows the one shown.
  bool ended() const { return videoEnded_ && !hasPending_; }
  // The file's own length until the end is reached; then the later of that and the last picture's end
  // (a container's length may stop at the last picture's start). 0 while unknown.
  double duration() const;

  bool hasSound() const { return soundIndex_ >= 0; }
  // Why the file's sound track is not played, when it has one that cannot be decoded.
  const std::string& soundProblem() const { return soundProblem_; }
  // Movie time of the next sound sample readSound() gives.
  double soundTime() const { return soundTime_; }
  // Appends the sound up to `seconds` of movie time to `out`, in the sound format.
  void readSound(double seconds, std::vector<std::uint8_t>& out);

  // Back to the start for another round; false when the file cannot seek (then the last picture stays).
  bool rewind();

  using Deleter = FfmpegDeleter;

 private:
  using PacketPtr = std::unique_ptr<AVPacket, Deleter>;

  void openSound(SoundFormat sound);
  PacketPtr nextPacket(int stream);
  bool decodePicture(AVFrame& frame);
  double pictureTime(const AVFrame& frame) const;
  void convertPicture(const AVFrame& frame);
  void convertSound(const AVFrame* frame, std::vector<std::uint8_t>& out);

  const FfmpegLibrary& ff_;
  std::unique_ptr<AVFormatContext, Deleter> format_{nullptr, {&ff_}};
  std::unique_ptr<AVCodecContext, Deleter> video_{nullptr, {&ff_}};
  std::unique_ptr<AVCodecContext, Deleter> sound_{nullptr, {&ff_}};
  std::unique_ptr<AVFrame, Deleter> shown_;
  std::unique_ptr<AVFrame, Deleter> pending_;
  std::unique_ptr<AVFrame, Deleter> soundFrame_;
  std::unique_ptr<SwsContext, Deleter> scaler_{nullptr, {&ff_}};
  std::unique_ptr<SwrContext, Deleter> resampler_{nullptr, {&ff_}};
  // Packets read for one stream while looking for the other's.
  std::deque<PacketPtr> videoPackets_;
  std::deque<PacketPtr> soundPackets_;

  int videoIndex_ = -1;
  int soundIndex_ = -1;
  SoundFormat soundFormat_;
  std::string soundProblem_;
  int width_ = 0;
  int height_ = 0;
  double fileDuration_ = 0;
  double frameInterval_ = 1.0 / 25;
  std::vector<std::uint8_t> pixels_;
  int scalerSource_ = -1;  // the pixel format the scaler was made for, with its colour range
  bool scalerFullRange_ = false;

  bool demuxEnded_ = false;
  bool videoFlushed_ = false;
  bool videoEnded_ = false;
  bool hasPending_ = false;
  bool hasPicture_ = false;
  double lastPictureEnd_ = 0;

  bool soundFlushed_ = false;
  bool soundEnded_ = false;
  bool soundStarted_ = false;
  double soundTime_ = 0;
  std::vector<std::uint8_t> converted_;
};

}  // namespace platform::sdl
