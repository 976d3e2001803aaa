/*
 * Reads a whole regular file into memory up to a size limit, and reports a failure as a kind with
 * a reason phrased to follow the file's name. readRegularFile() opens first, then checks type and
 * size on the open descriptor, then reads to the end. readContentFile() runs it with the default
 * limit and turns each failure into a ContentError.
 */
#include "platform/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "platform/content_error.h"

namespace platform {
namespace {

std::string kindOf(mode_t mode) {
  if (S_ISDIR(mode)) return "is a directory";
  if (S_ISFIFO(mode)) return "is a named pipe";
  if (S_ISSOCK(mode)) return "is a socket";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "is a device";
  return "is not a regular file";
}

std::string systemMessage(int error) {
  return std::error_code(error, std::generic_category()).message();
}

// Only whole mebibytes are shortened: 2097152 gives "2 MiB", 1500000 gives "1500000 bytes".
std::string sizeText(std::uintmax_t bytes) {
  if (bytes >= (1u << 20) && bytes % (1u << 20) == 0) return std::to_string(bytes >> 20) + " MiB";
  return std::to_string(bytes) + " bytes";
}

// Owns the descriptor, so that each early return closes it; a copy would close the same number
// twice.
class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return fd_; }

 private:
  int fd_;
};

FileText problem(FileText::Problem kind, std::string reason) {
  FileText out;
  out.problem = kind;
  out.reason = std::move(reason);
  return out;
}

FileText unreadable(int error) {
  FileText out = problem(FileText::Problem::Unreadable, "cannot be read (" + systemMessage(error) + ")");
  out.error = systemMessage(error);
  return out;
}

}  // namespace

FileText readRegularFile(const std::filesystem::path& file, std::uintmax_t limit) {
  // Without O_NONBLOCK, opening a pipe that no one writes to would wait for ever; a regular file reads
  // the same either way.
  const Descriptor fd(::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
  if (fd.get() < 0) {
    // Copied at once, because later library calls may change errno.
    const int error = errno;
    // ENOTDIR means that a parent in the path is not a directory, so the file counts as missing
    // too.
    if (error != ENOENT && error != ENOTDIR) return unreadable(error);
    FileText out = problem(FileText::Problem::Missing, "is not there");
    out.error = systemMessage(error);
    return out;
  }
  struct stat status {};
  // Asking the descriptor, not the path, keeps the answer about the file being read even if the
  // path is replaced meanwhile.
  if (::fstat(fd.get(), &status) != 0) return unreadable(errno);
  if (!S_ISREG(status.st_mode)) return problem(FileText::Problem::NotAFile, kindOf(status.st_mode));
  const std::string tooLarge = "is larger than " + sizeText(limit);
  if (static_cast<std::uintmax_t>(status.st_size) > limit)
    return problem(FileText::Problem::TooLarge, tooLarge);

  FileText out;
  out.text.reserve(static_cast<std::size_t>(status.st_size));
  char piece[1 << 16];
  for (;;) {
    const ssize_t got = ::read(fd.get(), piece, sizeof piece);
    if (got == 0) break;
    if (got < 0) {
      // A signal came before any data was read; the same read is tried again.
      if (errno == EINTR) continue;
      return unreadable(errno);
    }
    // The file may have grown since fstat(), so the limit is checked again before each piece is
    // added. A file of exactly `limit` bytes still passes.
    if (out.text.size() + static_cast<std::size_t>(got) > limit)
      return problem(FileText::Problem::TooLarge, tooLarge);
    out.text.append(piece, static_cast<std::size_t>(got));
  }
  return out;
}

std::string readContentFile(const std::filesystem::path& file, const std::string& cannotRead) {
  FileText read = readRegularFile(file);
  switch (read.problem) {
    case FileText::Problem::None:
      return std::move(read.text);
    case FileText::Problem::Missing:
      throw ContentError(file.string() + ": " + cannotRead);
    case FileText::Problem::Unreadable:
      // Takes the bare system message, since `reason` already says "cannot be read" and would
      // repeat the caller's wording.
      throw ContentError(file.string() + ": " + cannotRead + " (" + read.error + ")");
    case FileText::Problem::NotAFile:
    case FileText::Problem::TooLarge:
      break;
  }
  throw ContentError(file.string() + ": " + read.reason);
}

}  // namespace platform
