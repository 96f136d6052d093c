#include "stage/platform/FileSettingsStore.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string_view>

#include "stage/core/Log.hpp"

namespace stage {

namespace {

constexpr std::string_view kHeader = "stage-settings 1";
constexpr std::string_view kHeaderPrefix = "stage-settings ";
constexpr std::string_view kChecksumPrefix = "checksum ";
constexpr int kMaxDamagedCopies = 100;

std::uint64_t fnv1a64(std::string_view bytes) {
    std::uint64_t h = 0xcbf29ce484222325ULL;
    for (const char c : bytes) {
        h ^= static_cast<unsigned char>(c);
        h *= 0x100000001b3ULL;
    }
    return h;
}

std::string hex64(std::uint64_t v) {
    static const char digits[] = "0123456789abcdef";
    std::string out(16, '0');
    for (int i = 15; i >= 0; --i, v >>= 4) out[static_cast<std::size_t>(i)] = digits[v & 15];
    return out;
}

bool needsEscape(unsigned char c) {
    return c == '%' || c == '=' || c < 0x20 || c == 0x7F;
}

std::string escape(const std::string& raw) {
    static const char digits[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(raw.size());
    for (const char ch : raw) {
        const auto c = static_cast<unsigned char>(ch);
        if (needsEscape(c)) {
            out += '%';
            out += digits[c >> 4];
            out += digits[c & 15];
        } else {
            out += ch;
        }
    }
    return out;
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

bool unescape(std::string_view text, std::string* out) {
    out->clear();
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c == '%') {
            if (i + 2 >= text.size()) return false;
            const int hi = hexDigit(text[i + 1]), lo = hexDigit(text[i + 2]);
            if (hi < 0 || lo < 0) return false;
            *out += static_cast<char>(hi * 16 + lo);
            i += 2;
        } else if (needsEscape(c)) {
            return false;
        } else {
            *out += static_cast<char>(c);
        }
    }
    return true;
}

bool fail(std::string* error, std::size_t line, const char* what) {
    if (error) *error = what + std::string(" at line ") + std::to_string(line);
    return false;
}

bool writeAll(int fd, const std::string& text) {
    const char* p = text.data();
    std::size_t left = text.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    return true;
}

// Creates `folder` and its missing parents.
void makeFolders(const std::string& folder) {
    for (std::size_t at = 1; at <= folder.size(); ++at) {
        if (at == folder.size() || folder[at] == '/') ::mkdir(folder.substr(0, at).c_str(), 0755);
    }
}

std::string errnoText() {
    return std::strerror(errno);
}

// Not through FileSystem: that resolves relative names against the asset root,
// and this path is in the writable folder.
std::optional<std::string> readWholeFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream out;
    out << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return out.str();
}

}  // namespace

FileSettingsStore::FileSettingsStore(const std::string& folder, const std::string& fileName)
    : folder_(folder.empty() ? "." : folder) {
    while (folder_.size() > 1 && folder_.back() == '/') folder_.pop_back();
    path_ = folder_ + "/" + fileName;
    load();
}

std::optional<FileSettingsStore::Entries> FileSettingsStore::parse(const std::string& text,
                                                                   std::string* error) {
    const std::string_view all(text);
    const std::size_t headerEnd = all.find('\n');
    const std::string_view header = all.substr(0, headerEnd);
    if (header != kHeader) {
        const bool otherVersion = header.substr(0, kHeaderPrefix.size()) == kHeaderPrefix;
        fail(error, 1, otherVersion ? "unknown version" : "not a settings file");
        return std::nullopt;
    }
    // The checksum line closes the file; a cut anywhere removes or breaks it.
    std::size_t lines = 1;
    for (const char c : all) lines += c == '\n';
    if (all.back() != '\n') {
        fail(error, lines, "truncated (no line end)");
        return std::nullopt;
    }
    const std::size_t lastStart = all.rfind('\n', all.size() - 2) + 1;
    const std::string_view last = all.substr(lastStart, all.size() - 1 - lastStart);
    const std::size_t lastLine = lines - 1;
    if (lastStart <= headerEnd || last.substr(0, kChecksumPrefix.size()) != kChecksumPrefix) {
        fail(error, lastLine, "truncated (no checksum line)");
        return std::nullopt;
    }
    if (last.substr(kChecksumPrefix.size()) != hex64(fnv1a64(all.substr(0, lastStart)))) {
        fail(error, lastLine, "checksum mismatch");
        return std::nullopt;
    }

    Entries entries;
    std::size_t lineNumber = 2;
    std::string key, value;
    for (std::size_t at = headerEnd + 1; at < lastStart; ++lineNumber) {
        const std::size_t end = all.find('\n', at);
        const std::string_view line = all.substr(at, end - at);
        at = end + 1;
        const std::size_t eq = line.find('=');
        if (eq == std::string_view::npos) {
            fail(error, lineNumber, "entry without '='");
            return std::nullopt;
        }
        if (!unescape(line.substr(0, eq), &key) || !unescape(line.substr(eq + 1), &value)) {
            fail(error, lineNumber, "bad character or escape");
            return std::nullopt;
        }
        if (!entries.emplace(key, value).second) {
            fail(error, lineNumber, "key set twice");
            return std::nullopt;
        }
    }
    return entries;
}

std::string FileSettingsStore::serialize(const Entries& entries) {
    std::string text(kHeader);
    text += '\n';
    for (const auto& [key, value] : entries) {
        text += escape(key);
        text += '=';
        text += escape(value);
        text += '\n';
    }
    const std::uint64_t sum = fnv1a64(text);
    text += kChecksumPrefix;
    text += hex64(sum);
    text += '\n';
    return text;
}

void FileSettingsStore::load() {
    // A temporary file left by a write that was cut short holds nothing we need:
    // the file it was meant to replace is still whole.
    ::unlink((path_ + ".tmp").c_str());
    struct stat st {};
    if (::stat(path_.c_str(), &st) != 0 && (errno == ENOENT || errno == ENOTDIR)) return;
    const auto text = S_ISREG(st.st_mode) ? readWholeFile(path_) : std::nullopt;
    if (!text) {
        log("settings: cannot read \"%s\"; starting from defaults", path_.c_str());
        return;
    }
    std::string error;
    if (auto entries = parse(*text, &error)) {
        entries_ = std::move(*entries);
        return;
    }
    // Keep the damaged file for a post-mortem, never over an earlier one.
    std::string aside = path_ + ".damaged";
    for (int n = 2; n <= kMaxDamagedCopies && ::access(aside.c_str(), F_OK) == 0; ++n)
        aside = path_ + ".damaged." + std::to_string(n);
    if (::rename(path_.c_str(), aside.c_str()) == 0) {
        log("settings: \"%s\" is damaged (%s); kept as \"%s\", starting from defaults", path_.c_str(),
            error.c_str(), aside.c_str());
    } else {
        log("settings: \"%s\" is damaged (%s) and could not be moved aside (%s); starting from defaults",
            path_.c_str(), error.c_str(), errnoText().c_str());
    }
}

bool FileSettingsStore::getBoolForKey(const std::string& key, bool defaultValue) const {
    const auto found = entries_.find(key);
    if (found == entries_.end()) return defaultValue;
    if (found->second == "true") return true;
    if (found->second == "false") return false;
    return defaultValue;
}

int FileSettingsStore::getIntegerForKey(const std::string& key, int defaultValue) const {
    const auto found = entries_.find(key);
    if (found == entries_.end()) return defaultValue;
    const std::string& text = found->second;
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) return defaultValue;
    return value;
}

void FileSettingsStore::setBoolForKey(const std::string& key, bool value) {
    set(key, value ? "true" : "false");
}

void FileSettingsStore::setIntegerForKey(const std::string& key, int value) {
    set(key, std::to_string(value));
}

void FileSettingsStore::set(const std::string& key, std::string value) {
    auto [at, inserted] = entries_.try_emplace(key, value);
    if (!inserted) {
        if (at->second == value) return;
        at->second = std::move(value);
    }
    dirty_ = true;
}

bool FileSettingsStore::flush() {
    if (!dirty_) return true;
    std::string error;
    if (!writeAtomically(serialize(entries_), &error)) {
        // One line per run of failures: a full disk must not flood the log on
        // every setter.
        if (!failing_) log("settings: cannot write \"%s\": %s", path_.c_str(), error.c_str());
        failing_ = true;
        return false;
    }
    dirty_ = false;
    failing_ = false;
    return true;
}

bool FileSettingsStore::writeAtomically(const std::string& text, std::string* error) const {
    const std::string temp = path_ + ".tmp";
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0 && errno == ENOENT) {
        makeFolders(folder_);
        fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    }
    if (fd < 0) {
        *error = "open " + temp + ": " + errnoText();
        return false;
    }
    const bool written = writeAll(fd, text) && ::fsync(fd) == 0;
    const std::string writeError = errnoText();
    if (::close(fd) != 0 || !written) {
        *error = "write " + temp + ": " + (written ? errnoText() : writeError);
        ::unlink(temp.c_str());
        return false;
    }
    if (::rename(temp.c_str(), path_.c_str()) != 0) {
        *error = "rename: " + errnoText();
        ::unlink(temp.c_str());
        return false;
    }
    // The rename is durable only once the folder's entry is on disk. Some file
    // systems cannot sync a folder (EINVAL); the rename still stands there.
    const int dir = ::open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        const bool synced = ::fsync(dir) == 0 || errno == EINVAL;
        const std::string syncError = errnoText();
        ::close(dir);
        if (!synced) {
            *error = "sync folder: " + syncError;
            return false;
        }
    }
    return true;
}

}  // namespace stage
