/*
 * Maps asset names to absolute paths under one root and reads files with a size bound. Every read
 * follows the same path: open without blocking, check kind and size on the open descriptor, then
 * allocate and read. readFile resolves its name against the root first, while the static functions
 * take the path as given. Failure is nullopt, with the reason stored in `why` when the caller
 * passed one.
 */
#include "stage/resources/FileSystem.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

namespace stage {

FileSystem& FileSystem::shared() {
    static FileSystem fs;
    return fs;
}

void FileSystem::setResourceRoot(std::string root) {
    while (root.size() > 1 && root.back() == '/') root.pop_back();
    // An empty root means the current folder, and being relative it is made absolute below. A lone
    // "/" survives the trimming above because of the size check.
    if (root.empty()) root = ".";
    // Held absolute: a full path handed on (a label's face, a sound) and joined to the
    // root again by whoever opens it must still name the same file.
    if (root.front() != '/') {
        // With "/home/game" as the working folder, "assets/" ends up as "/home/game/assets". When
        // getcwd fails, for example on a path that does not fit the buffer, the root stays
        // relative.
        std::vector<char> here(4096);
        if (::getcwd(here.data(), here.size())) root = std::string(here.data()) + "/" + root;
    }
    root_ = std::move(root);
}

std::string FileSystem::fullPath(const std::string& name) const {
    if (!name.empty() && name.front() == '/') return name;
    return root_ + "/" + name;
}

bool FileSystem::exists(const std::string& name) const {
    // stat follows links, so a link to a plain file counts as existing, while a folder does not.
    struct stat st {};
    return ::stat(fullPath(name).c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::optional<std::string> FileSystem::readFile(const std::string& name, std::uint64_t limit) const {
    return readPlainFile(fullPath(name), limit);
}

namespace {

void say(std::string* why, std::string text) {
    if (why) *why = std::move(text);
}

// Checks the opened file: a plain one, of at most `limit` bytes.
std::optional<std::uint64_t> checkedSize(int fd, std::uint64_t limit, std::string* why) {
    // Asking the descriptor and not the path means the file checked is the very one read later,
    // even if the name is pointed elsewhere in between.
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        say(why, std::strerror(errno));
        return std::nullopt;
    }
    if (!S_ISREG(st.st_mode)) {
        say(why, S_ISDIR(st.st_mode) ? "a folder, not a file" : "not a plain file");
        return std::nullopt;
    }
    // Converted only after the plain-file check, so the size compared with the limit is a real
    // file length.
    const auto size = static_cast<std::uint64_t>(st.st_size);
    if (size > limit) {
        say(why, std::to_string(size) + " bytes, more than the " + std::to_string(limit) +
                     " such a file may have");
        return std::nullopt;
    }
    return size;
}

// O_NONBLOCK: a pipe or device planted under the name must not stall the open.
int openForReading(const std::string& path, std::string* why) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) say(why, std::strerror(errno));
    return fd;
}

}  // namespace

std::optional<std::uint64_t> FileSystem::plainFileSize(const std::string& path, std::uint64_t limit,
                                                       std::string* why) {
    const int fd = openForReading(path, why);
    if (fd < 0) return std::nullopt;
    // The result is held in a variable so that the descriptor is closed whether the check passed
    // or not.
    const auto size = checkedSize(fd, limit, why);
    ::close(fd);
    return size;
}

namespace {

// Shared by the string and byte-vector readers; Bytes needs a (count, value) constructor, data(),
// size() and resize(). An empty file gives an empty value, not nullopt, so callers can tell it
// from a failure.
template <class Bytes>
std::optional<Bytes> readWhole(const std::string& path, std::uint64_t limit, std::string* why) {
    const int fd = openForReading(path, why);
    if (fd < 0) return std::nullopt;
    const auto size = checkedSize(fd, limit, why);
    std::optional<Bytes> bytes;
    if (size) {
        // What fstat said, checked; a file that grows meanwhile is read as far as that.
        Bytes data(static_cast<std::size_t>(*size), 0);
        std::size_t got = 0;
        bool failed = false;
        while (got < data.size()) {
            const ssize_t n = ::read(fd, data.data() + got, data.size() - got);
            // A signal interrupted the read before any byte arrived; the same range is asked for
            // again.
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) {
                say(why, std::strerror(errno));
                failed = true;
                break;
            }
            // The file ended before the size fstat gave, so it shrank meanwhile; what was read is
            // kept and the buffer is cut to it below.
            if (n == 0) break;
            got += static_cast<std::size_t>(n);
        }
        // After a read error the partial bytes are dropped, so a caller never takes a fragment for
        // the file.
        if (!failed) {
            data.resize(got);
            bytes = std::move(data);
        }
    }
    ::close(fd);
    return bytes;
}

}  // namespace

std::optional<std::string> FileSystem::readPlainFile(const std::string& path, std::uint64_t limit,
                                                     std::string* why) {
    return readWhole<std::string>(path, limit, why);
}

std::optional<std::vector<std::uint8_t>> FileSystem::readPlainBytes(const std::string& path,
                                                                    std::uint64_t limit, std::string* why) {
    return readWhole<std::vector<std::uint8_t>>(path, limit, why);
}

}  // namespace stage
