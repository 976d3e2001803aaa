#include "platform/replace_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <system_error>

namespace platform {
namespace fs = std::filesystem;

namespace {

// The kernel's own bound on links followed in one path.
constexpr int kMostLinks = 40;

std::string systemMessage(int error) {
  return std::error_code(error, std::generic_category()).message();
}

bool writeAll(int fd, std::string_view text) {
  while (!text.empty()) {
    const ssize_t wrote = ::write(fd, text.data(), text.size());
    if (wrote < 0 && errno == EINTR) continue;
    if (wrote <= 0) {
      if (wrote == 0) errno = ENOSPC;
      return false;
    }
    text.remove_prefix(static_cast<std::size_t>(wrote));
  }
  return true;
}

// The process's id tells it from other processes, the count from its own earlier files; O_EXCL makes
// sure of both.
int createTemporary(const fs::path& target, fs::path& temporary) {
  static std::atomic<unsigned> count{0};
  for (int attempt = 0; attempt < 100; ++attempt) {
    temporary = target;
    temporary += "." + std::to_string(::getpid()) + "-" + std::to_string(count++) + ".new";
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  errno = EEXIST;
  return -1;
}

// The rename itself on disk too, where the system lets a folder be synced.
void syncFolder(const fs::path& folder) {
  const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  (void)::fsync(fd);
  ::close(fd);
}

}  // namespace

fs::path linkTarget(const fs::path& file) {
  fs::path at = file;
  for (int hops = 0; hops < kMostLinks; ++hops) {
    std::error_code error;
    if (!fs::is_symlink(fs::symlink_status(at, error))) return at;
    const fs::path to = fs::read_symlink(at, error);
    if (error) return at;
    at = to.is_absolute() ? to : at.parent_path() / to;
  }
  return at;
}

bool replaceFile(const fs::path& file, std::string_view text, std::string& reason) {
  const fs::path target = linkTarget(file);
  fs::path temporary;
  const int fd = createTemporary(target, temporary);
  if (fd < 0) {
    reason = "cannot create " + temporary.string() + ": " + systemMessage(errno);
    return false;
  }
  // The file keeps the permissions it was given.
  struct stat old {};
  if (::stat(target.c_str(), &old) == 0) (void)::fchmod(fd, old.st_mode & 07777);
  const bool written = writeAll(fd, text) && ::fsync(fd) == 0;
  const int writeError = errno;
  const bool closed = ::close(fd) == 0;
  if (!written || !closed) {
    reason = "cannot write " + temporary.string() + ": " + systemMessage(written ? errno : writeError);
    ::unlink(temporary.c_str());
    return false;
  }
  if (::rename(temporary.c_str(), target.c_str()) != 0) {
    reason = "cannot replace " + target.string() + ": " + systemMessage(errno);
    ::unlink(temporary.c_str());
    return false;
  }
  syncFolder(target.parent_path());
  return true;
}

}  // namespace platform
