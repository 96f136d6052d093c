/*
 * Compares installed files with a parsed list of sizes and CRCs, and passes on what differs.
 * load() fills the table, checkAtStart() walks all of it, and verify() takes one name when that
 * file is wanted; both judge a file through examine() and hand damage to report(). Two sets carry
 * the memory between calls: names whose hash matched and names already told, and either one spares
 * a file another hash. One mutex guards this state and is released before a listener runs.
 */
#include "stage/resources/ResourceManifest.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <charconv>
#include <optional>
#include <string_view>

#include "stage/core/Crc32.hpp"
#include "stage/resources/FileSystem.hpp"

namespace stage {

namespace {

// The largest a listed file may be: the largest bound of any kind.
constexpr std::uint64_t kLargestFile = FileLimits::kFont;

// Hashes the file in pieces; nullopt when it cannot be read through.
std::optional<std::uint32_t> crcOfFile(const std::string& path) {
    // O_NONBLOCK keeps the open from waiting for a writer if the path is a FIFO, and O_CLOEXEC
    // keeps the descriptor out of programs the process starts.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    std::array<std::uint8_t, 1 << 16> buffer{};
    std::uint32_t crc = 0;
    for (;;) {
        const ssize_t n = ::read(fd, buffer.data(), buffer.size());
        if (n < 0) {
            ::close(fd);
            return std::nullopt;
        }
        if (n == 0) break;
        // The running value goes back in as the seed, so the pieces hash as one stream whatever
        // length each read returns.
        crc = crc32(buffer.data(), static_cast<std::size_t>(n), crc);
    }
    ::close(fd);
    return crc;
}

}  // namespace

ResourceManifest& ResourceManifest::shared() {
    static ResourceManifest manifest;
    return manifest;
}

// A line "0000ffff 12 a b.png" gives crc 65535, size 12 and the name "a b.png". One bad line fails
// the whole text, with the entries before it left in the map, so callers must heed the result. A
// name listed twice keeps its later entry.
bool ResourceManifest::parse(const std::string& text, std::map<std::string, Entry>* entries) {
    entries->clear();
    std::string_view rest(text);
    const auto line = [&rest]() {
        const std::size_t end = rest.find('\n');
        std::string_view l = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        if (!l.empty() && l.back() == '\r') l.remove_suffix(1);
        return l;
    };
    if (line() != kHeader) return false;
    while (!rest.empty()) {
        const std::string_view l = line();
        if (l.empty()) continue;
        // "<crc, 8 hex digits> <size> <name>"; the name runs to the line's end.
        Entry entry;
        const char* at = l.data();
        const char* end = l.data() + l.size();
        auto [afterCrc, crcError] = std::from_chars(at, end, entry.crc, 16);
        if (crcError != std::errc() || afterCrc == end || *afterCrc != ' ') return false;
        auto [afterSize, sizeError] = std::from_chars(afterCrc + 1, end, entry.size);
        if (sizeError != std::errc() || afterSize == end || *afterSize != ' ' || afterSize + 1 == end)
            return false;
        const std::string name(afterSize + 1, end);
        // Names are later joined to the root, so an absolute one, or one with ".." anywhere in it
        // (even "a..b.png"), is refused.
        if (name.front() == '/' || name.find("..") != std::string::npos) return false;
        (*entries)[name] = entry;
    }
    return true;
}

bool ResourceManifest::load(const std::string& root) {
    std::lock_guard<std::mutex> lock(mutex_);
    // The entries are tested too, because a failed load leaves them empty and has to be tried
    // again.
    if (root == root_ && !entries_.empty()) return true;
    root_.clear();
    entries_.clear();
    hashed_.clear();
    reported_.clear();
    pending_.clear();
    const auto text = FileSystem::readPlainFile(root + "/" + kFileName, FileLimits::kText);
    std::map<std::string, Entry> entries;
    if (!text || !parse(*text, &entries) || entries.empty()) return false;
    root_ = root;
    entries_ = std::move(entries);
    return true;
}

bool ResourceManifest::isLoaded() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return !entries_.empty();
}

void ResourceManifest::setListener(Listener listener) {
    std::vector<Damage> pending;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        listener_ = std::move(listener);
        if (listener_) pending.swap(pending_);
    }
    // Runs with the mutex released: it is not recursive, and a listener that called isLoaded() or
    // verify() would otherwise deadlock.
    if (!pending.empty()) listener_(pending);
}

// Reads root_, so the caller must hold the mutex. The cheap tests come first, and a file of the
// wrong size is not hashed.
std::string ResourceManifest::examine(const std::string& name, const Entry& entry, bool hash) const {
    const std::string path = root_ + "/" + name;
    struct stat st {};
    // Asked separately so that an absent file is told as "missing" and not by the reason
    // plainFileSize() gives.
    if (::stat(path.c_str(), &st) != 0) return "missing";
    std::string why;
    const auto size = FileSystem::plainFileSize(path, kLargestFile, &why);
    if (!size) return why;
    if (*size != entry.size)
        return std::to_string(*size) + " bytes where the build made " + std::to_string(entry.size);
    if (!hash) return {};
    const auto crc = crcOfFile(root_ + "/" + name);
    if (!crc) return "cannot be read";
    if (*crc != entry.crc) return "its bytes are not the ones the build made";
    return {};
}

std::vector<ResourceManifest::Damage> ResourceManifest::checkAtStart(
    const std::vector<std::string>& hashNow) {
    std::vector<Damage> found;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        for (const auto& [name, entry] : entries_) {
            if (reported_.count(name)) continue;
            bool hash = false;
            for (const std::string& wanted : hashNow) hash = hash || wanted == name;
            hash = hash && !hashed_.count(name);
            std::string what = examine(name, entry, hash);
            // A file that passed by size alone is not marked, which leaves its hash to verify().
            if (hash && what.empty()) hashed_.insert(name);
            if (!what.empty()) found.push_back({name, std::move(what)});
        }
    }
    report(found);
    return found;
}

void ResourceManifest::verify(const std::string& name) {
    std::vector<Damage> found;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (entries_.empty()) return;
        // A name the game asks for, or the same under the resource folder's path.
        std::string relative = name;
        // With the root "/res", "/res/a.png" becomes "a.png", the form the manifest's keys and
        // both sets use.
        if (relative.rfind(root_ + "/", 0) == 0) relative = relative.substr(root_.size() + 1);
        const auto entry = entries_.find(relative);
        if (entry == entries_.end() || hashed_.count(relative) || reported_.count(relative)) return;
        std::string what = examine(relative, entry->second, /*hash=*/true);
        if (what.empty()) {
            hashed_.insert(relative);
            return;
        }
        found.push_back({relative, std::move(what)});
    }
    report(found);
}

void ResourceManifest::report(const std::vector<Damage>& found) {
    if (found.empty()) return;
    Listener listener;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Names are marked before the listener is called, so a listener that loads the damaged
        // file again does not get a second report of it.
        for (const Damage& d : found) reported_.insert(d.name);
        listener = listener_;
        if (!listener) pending_.insert(pending_.end(), found.begin(), found.end());
    }
    if (listener) listener(found);
}

}  // namespace stage
