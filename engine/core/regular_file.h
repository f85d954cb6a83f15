#pragma once
// Every file the game reads (content, saves, settings, scripts, downloads kept in the data
// folder) is opened here, and only as a regular file of a bounded size. A FIFO, a device, a
// socket or a folder planted where a file belongs would otherwise hang a read for ever (a FIFO
// with no writer, a terminal) or feed it without end (/dev/zero, /dev/urandom): it is refused
// before it is opened, opened without waiting (O_NONBLOCK) in case it was swapped in between, and
// checked again on the open handle, so what is read is the file that was checked.
#include <cstddef>
#include <optional>
#include <string>

namespace vt {

// Whether a symbolic link where the file belongs is followed. Content may be installed as links
// (a package's shared files); what the game itself writes in its data folder never is, so a link
// planted there is refused rather than followed somewhere else.
enum class Links { Follow, Refuse };

// Empty when `path` names a regular file now; otherwise why not: "missing", "a folder", "a FIFO",
// "a device", "a socket", "a symbolic link" (with Links::Refuse), or the system's reason.
std::string notRegularFile(const std::string& path, Links links = Links::Follow);

// A descriptor for the regular file at `path`, opened with `flags` (O_RDONLY; O_RDWR | O_CREAT
// for a file the game keeps, created with mode 0644), close-on-exec and non-blocking. -1 with
// `error` set when it is not a regular file or cannot be opened; errno then holds the system's
// error of the look-up or the open (ENOENT: missing), or 0 when the file was refused for what it
// is.
int openRegularFile(const std::string& path, int flags, Links links, std::string& error);

// The whole of a regular file of at most `maxBytes`, or nothing with `error` saying why
// ("missing", "a FIFO", "larger than N bytes", ...). Never blocks on what it reads, never throws.
std::optional<std::string> readRegularFile(const std::string& path, size_t maxBytes, std::string& error,
                                           Links links = Links::Follow);

}  // namespace vt
