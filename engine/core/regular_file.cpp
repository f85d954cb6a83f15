#include "engine/core/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace vt {

namespace {

// What a file that is not a regular one is, in the words of a log line.
std::string kindOf(mode_t mode) {
  if (S_ISREG(mode)) return "";
  if (S_ISDIR(mode)) return "a folder";
  if (S_ISFIFO(mode)) return "a FIFO";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
  if (S_ISSOCK(mode)) return "a socket";
  if (S_ISLNK(mode)) return "a symbolic link";
  return "not a regular file";
}

std::string systemReason(int error) {
  switch (error) {
    case ENOENT: return "missing";
    case EISDIR: return "a folder";
    case ELOOP: return "a symbolic link";
    default: return std::string("cannot be opened (") + std::strerror(error) + ")";
  }
}

// As notRegularFile, with the system's error of a failed look-up in `systemError` (else 0).
std::string lookUp(const std::string& path, Links links, int& systemError) {
  struct stat st {};
  const int r = links == Links::Refuse ? ::lstat(path.c_str(), &st) : ::stat(path.c_str(), &st);
  systemError = r == 0 ? 0 : errno;
  return r == 0 ? kindOf(st.st_mode) : systemReason(systemError);
}

}  // namespace

std::string notRegularFile(const std::string& path, Links links) {
  int ignored = 0;
  return lookUp(path, links, ignored);
}

namespace {

// openRegularFile, with what the open file's own look-up said in `st`.
int openChecked(const std::string& path, int flags, Links links, std::string& error, struct stat& st) {
  // Checked before opening: opening a FIFO for reading, or some devices, can wait for ever.
  int lookUpError = 0;
  error = lookUp(path, links, lookUpError);
  if (!error.empty() && !(lookUpError == ENOENT && (flags & O_CREAT))) {
    errno = lookUpError;
    return -1;
  }
  error.clear();
  // O_NONBLOCK in case the entry was swapped for a FIFO since the check; O_NOFOLLOW so a link
  // planted since the check is not followed either.
  const int fd = ::open(path.c_str(), flags | O_CLOEXEC | O_NONBLOCK | (links == Links::Refuse ? O_NOFOLLOW : 0), 0644);
  if (fd < 0) {
    const int saved = errno;
    error = systemReason(saved);
    errno = saved;
    return -1;
  }
  const bool statted = ::fstat(fd, &st) == 0;
  if (!statted || !S_ISREG(st.st_mode)) {
    error = statted ? kindOf(st.st_mode) : std::string("cannot be opened (") + std::strerror(errno) + ")";
    ::close(fd);
    errno = 0;
    return -1;
  }
  return fd;
}

}  // namespace

int openRegularFile(const std::string& path, int flags, Links links, std::string& error) {
  struct stat st {};
  return openChecked(path, flags, links, error, st);
}

std::optional<std::string> readRegularFile(const std::string& path, size_t maxBytes, std::string& error, Links links) {
  struct stat st {};
  const int fd = openChecked(path, O_RDONLY, links, error, st);
  if (fd < 0) return std::nullopt;
  auto fail = [&](std::string why) -> std::optional<std::string> {
    error = std::move(why);
    ::close(fd);
    return std::nullopt;
  };
  const std::string tooLarge = "larger than " + std::to_string(maxBytes) + " bytes";
  if (static_cast<unsigned long long>(st.st_size) > maxBytes) return fail(tooLarge);
  // The size said is a hint: the file may grow while it is read, so the read stops one byte past
  // the limit whatever the size was.
  std::string text(static_cast<size_t>(st.st_size) + 1, '\0');
  size_t got = 0;
  for (;;) {
    if (got == text.size()) {
      if (text.size() > maxBytes) return fail(tooLarge);
      text.resize(std::min(maxBytes + 1, text.size() * 2 + 4096));
    }
    const ssize_t n = ::read(fd, text.data() + got, text.size() - got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return fail(std::string("cannot be read (") + std::strerror(errno) + ")");
    if (n == 0) break;
    got += static_cast<size_t>(n);
  }
  ::close(fd);
  if (got > maxBytes) {
    error = tooLarge;
    return std::nullopt;
  }
  text.resize(got);
  return text;
}

}  // namespace vt
