#include "stage/platform/FileSettingsStore.hpp"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <map>
#include <string_view>

#include "stage/core/Log.hpp"
#include "stage/resources/FileLimits.hpp"

namespace stage {

namespace {

constexpr std::string_view kHeader = "stage-settings 1";
constexpr std::string_view kHeaderPrefix = "stage-settings ";
constexpr std::string_view kChecksumPrefix = "checksum ";
constexpr int kMaxDamagedCopies = 100;
// A settings file is a few hundred bytes; anything this large is not one.
constexpr long long kMaxFileBytes = static_cast<long long>(FileLimits::kSettings);

std::uint64_t fnv1a64(std::string_view bytes) {
    std::uint64_t h = 0xcbf29ce484222325ULL;
    for (const char c : bytes) {
        // Without the cast, a byte of 0x80 or more could be sign-extended and disturb the upper
        // bits of the hash.
        h ^= static_cast<unsigned char>(c);
        h *= 0x100000001b3ULL;
    }
    return h;
}

// Fills from the last digit back, so leading zeros stay: 255 gives "00000000000000ff". parse()
// compares checksums as text, so the width and the lower case are part of the file format.
std::string hex64(std::uint64_t v) {
    static const char digits[] = "0123456789abcdef";
    std::string out(16, '0');
    for (int i = 15; i >= 0; --i, v >>= 4) out[static_cast<std::size_t>(i)] = digits[v & 15];
    return out;
}

// These bytes would break the format: '%' starts an escape, '=' splits key from value and a line
// feed ends an entry. Bytes from 0x80 up pass unchanged, so UTF-8 text does too.
bool needsEscape(unsigned char c) {
    return c == '%' || c == '=' || c < 0x20 || c == 0x7F;
}

std::string escape(const std::string& raw) {
    static const char digits[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(raw.size());
    for (const char ch : raw) {
        const auto c = static_cast<unsigned char>(ch);
        // Each half of the byte becomes one digit: '=' is 0x3D, so "a=b" is written as "a%3Db".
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

// Reverses escape(), but strictly: a raw byte that escape() would have encoded is refused, so a
// second '=' in a line fails here. On false, *out may hold part of the text.
bool unescape(std::string_view text, std::string* out) {
    out->clear();
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c == '%') {
            // Both digits must lie inside the text: at i = 0, "%3D" (size 3) passes and "%3" (size
            // 2) does not.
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

// write() may take fewer bytes than asked, so the loop continues from where it stopped. On false,
// errno still tells the cause and part of the text may already be in the file.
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
    // Starting at 1 skips the empty name before a leading '/': "/a/b" makes "/a", then "/a/b". The
    // result of mkdir() is ignored because a folder may exist already; a real failure shows when
    // the caller opens its file.
    for (std::size_t at = 1; at <= folder.size(); ++at) {
        if (at == folder.size() || folder[at] == '/') ::mkdir(folder.substr(0, at).c_str(), 0755);
    }
}

// Must be called before close(), unlink() or the like can change errno.
std::string errnoText() {
    return std::strerror(errno);
}

// This process's own temporary names for `path`: "<path>.tmp.<pid>", then
// "<path>.tmp.<pid>.2" and on. Another process never writes, renames or removes
// them, nor this one another's.
std::string temporaryName(const std::string& path, int attempt) {
    std::string name = path + ".tmp." + std::to_string(::getpid());
    if (attempt > 1) name += "." + std::to_string(attempt);
    return name;
}

// Creates a temporary file for `path` afresh (never through a link, never over
// something already there, whatever it is) and gives its descriptor (-1 and errno
// when none could be made) and name.
int createTemporary(const std::string& path, std::string* name) {
    const int flags = O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC;
    constexpr int kAttempts = 16;
    for (int attempt = 1; attempt <= kAttempts; ++attempt) {
        *name = temporaryName(path, attempt);
        const int fd = ::open(name->c_str(), flags, 0644);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

}  // namespace

// Trailing separators go, except for a lone "/", so "save" and "save/" give the same path_. That
// matters because heldLocks() is keyed by this text. An empty folder means the current one.
FileSettingsStore::FileSettingsStore(const std::string& folder, const std::string& fileName)
    : folder_(folder.empty() ? "." : folder) {
    while (folder_.size() > 1 && folder_.back() == '/') folder_.pop_back();
    path_ = folder_ + "/" + fileName;
    load();
}

std::optional<FileSettingsStore::Entries> FileSettingsStore::parse(const std::string& text,
                                                                   std::string* error) {
    // A save copied through another system may come back with CR LF line ends or
    // without the last line's end; it is the same save. The checksum is over the text
    // as serialize() writes it, so it is checked after this. (A raw CR is never part
    // of an entry: serialize() writes it as %0D.)
    std::string normal;
    normal.reserve(text.size() + 1);
    for (std::size_t i = 0; i < text.size(); ++i)
        if (text[i] != '\r' || i + 1 >= text.size() || text[i + 1] != '\n') normal += text[i];
    if (!normal.empty() && normal.back() == '\r') normal.pop_back();
    if (!normal.empty() && normal.back() != '\n') normal += '\n';
    const std::string_view all(normal);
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
    struct stat st {};
    if (::stat(folder_.c_str(), &st) != 0) return;  // a first start: the folder comes with the first save
    switch (const Lock lock = holdLock()) {
        case Lock::Held:
            removeLeftovers();
            break;
        case Lock::InUse:
        case Lock::Blocked:
            // Read what is saved, write nothing.
            noteLockTrouble(lock);
            break;
        case Lock::NoFolder:
            break;  // the first save says why it cannot write here
    }

    std::string reason;
    switch (readGeneration(path_, &reason)) {
        case Read::Good:
            return;
        case Read::Missing:
            if (readGeneration(previousPath(), &reason) == Read::Good)
                warn("settings: \"%s\" is missing; using the previous save \"%s\"", path_.c_str(),
                     previousPath().c_str());
            return;
        case Read::Unreadable:
            // Never replace what we could not read: it may be the player's whole progress.
            noteTrouble(SaveTrouble::CannotRead, ("cannot be read (" + reason +
                                                  "); it is left as it is and "
                                                  "nothing is saved this time")
                                                     .c_str());
            return;
        case Read::Damaged:
            break;
    }
    const std::string kept = keepAside(path_);
    std::string previousReason;
    const Read previous = readGeneration(previousPath(), &previousReason);
    const bool previousGood = previous == Read::Good;
    if (previous == Read::Damaged)
        warn("settings: the previous save \"%s\" is damaged too (%s); %s", previousPath().c_str(),
             previousReason.c_str(), keepAside(previousPath()).c_str());
    warn("settings: \"%s\" is damaged (%s); %s; %s", path_.c_str(), reason.c_str(), kept.c_str(),
         previousGood ? ("using the previous save \"" + previousPath() + "\"").c_str()
                      : "starting from defaults");
}

FileSettingsStore::Read FileSettingsStore::readGeneration(const std::string& path, std::string* reason) {
    // O_NONBLOCK keeps open() from waiting on a named pipe without a writer; the S_ISREG test then
    // turns the pipe away.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        if (errno == ENOENT) return Read::Missing;
        *reason = errnoText();
        return Read::Unreadable;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        *reason = S_ISDIR(st.st_mode) ? "a folder stands where the file should be" : "not a plain file";
        ::close(fd);
        return Read::Unreadable;
    }
    // Tested before the buffer is allocated. Damaged, not Unreadable, so load() moves the file
    // aside and saving goes on.
    if (st.st_size > kMaxFileBytes) {
        ::close(fd);
        *reason = "larger than " + std::to_string(kMaxFileBytes) + " bytes";
        return Read::Damaged;
    }
    std::string text(static_cast<std::size_t>(st.st_size), '\0');
    std::size_t got = 0;
    while (got < text.size()) {
        const ssize_t n = ::read(fd, text.data() + got, text.size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            *reason = errnoText();
            ::close(fd);
            return Read::Unreadable;
        }
        // The file became shorter after fstat(); the text is cut to what was read and parse()
        // judges it.
        if (n == 0) break;
        got += static_cast<std::size_t>(n);
    }
    ::close(fd);
    text.resize(got);
    auto entries = parse(text, reason);
    if (!entries) return Read::Damaged;
    // A generation that fails to read or parse does not get here, so it leaves entries_ and
    // lastSaved_ untouched.
    entries_ = std::move(*entries);
    lastSaved_ = std::move(text);
    return Read::Good;
}

std::string FileSettingsStore::keepAside(const std::string& path) {
    // Keep the damaged file for a post-mortem, never over an earlier one.
    std::string aside = path + ".damaged";
    // The first copy has no number and the second is ".damaged.2". With a limit of 100 the last is
    // ".damaged.100"; n = 101 gives up.
    for (int n = 2; ::access(aside.c_str(), F_OK) == 0; ++n) {
        if (n > kMaxDamagedCopies)
            return std::to_string(kMaxDamagedCopies) +
                   " damaged copies are kept already, so this one is not kept and the next save replaces it";
        aside = path + ".damaged." + std::to_string(n);
    }
    if (::rename(path.c_str(), aside.c_str()) != 0)
        return "it could not be moved aside (" + errnoText() + ")";
    return "kept as \"" + aside + "\"";
}

std::string FileSettingsStore::previousPath() const {
    return path_ + ".prev";
}

void FileSettingsStore::noteTrouble(SaveTrouble trouble, const char* what) {
    // Acts on a change of state alone, so a save that keeps failing in the same way is logged and
    // reported once.
    if (trouble_ == trouble) return;
    trouble_ = trouble;
    if (trouble == SaveTrouble::None) {
        log("settings: \"%s\" is saved again", path_.c_str());
    } else {
        log("settings: \"%s\" %s", path_.c_str(), what);
    }
    reportTrouble(trouble);
}

bool FileSettingsStore::getBoolForKey(const std::string& key, bool defaultValue) const {
    const auto found = entries_.find(key);
    if (found == entries_.end()) return defaultValue;
    if (found->second == "true") return true;
    if (found->second == "false") return false;
    // A number is an int key asked as a bool: the other type, not a damaged value.
    int number = 0;
    const std::string& text = found->second;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), number);
    // "12" gives the default quietly, while "12x" gives it with a warning.
    if (ec != std::errc() || end != text.data() + text.size()) warnUnreadable(key, text, "not true or false");
    return defaultValue;
}

int FileSettingsStore::getIntegerForKey(const std::string& key, int defaultValue) const {
    const auto found = entries_.find(key);
    if (found == entries_.end()) return defaultValue;
    const std::string& text = found->second;
    int value = 0;
    // from_chars() reports overflow, and comparing `end` catches trailing text: "12x" stops at the
    // x and yields the default.
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) {
        if (text != "true" && text != "false") warnUnreadable(key, text, "not a whole number in range");
        return defaultValue;
    }
    return value;
}

void FileSettingsStore::warnUnreadable(const std::string& key, const std::string& value,
                                       const char* why) const {
    // insert() fails for a key already in the set, which limits the log to one line per key until
    // set() clears it.
    if (!warned_.insert(key).second) return;
    log("settings: %s is \"%s\", %s; using the default", key.c_str(), value.substr(0, 40).c_str(), why);
}

void FileSettingsStore::setBoolForKey(const std::string& key, bool value) {
    set(key, value ? "true" : "false");
}

void FileSettingsStore::setIntegerForKey(const std::string& key, int value) {
    set(key, std::to_string(value));
}

void FileSettingsStore::set(const std::string& key, std::string value) {
    warned_.erase(key);
    // try_emplace() gets a copy, so `value` is still whole for the comparison and the move below.
    // An equal value leaves dirty_ alone and causes no write.
    auto [at, inserted] = entries_.try_emplace(key, value);
    if (!inserted) {
        if (at->second == value) return;
        at->second = std::move(value);
    }
    dirty_ = true;
}

bool FileSettingsStore::flush() {
    if (inBatch() || !dirty_) return true;
    if (trouble_ == SaveTrouble::CannotRead) return false;
    const Lock lock = holdLock();
    if (lock == Lock::NoFolder) {
        noteTrouble(SaveTrouble::CannotWrite, ("cannot be written: " + lockProblem_).c_str());
        return false;
    }
    if (lock != Lock::Held) {
        noteLockTrouble(lock);
        return false;
    }
    std::string error;
    if (!writeAtomically(serialize(entries_), &error)) {
        noteTrouble(SaveTrouble::CannotWrite, ("cannot be written: " + error).c_str());
        return false;
    }
    dirty_ = false;
    if (trouble_ != SaveTrouble::None) noteTrouble(SaveTrouble::None, "");
    return true;
}

bool FileSettingsStore::writeAtomically(const std::string& text, std::string* error) {
    std::string temp;
    int fd = createTemporary(path_, &temp);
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
    // The good file becomes the previous generation (a second name for the same
    // bytes), so one damaged file never costs more than the last change.
    const std::string previous = previousPath();
    const std::string previousTemp = temporaryName(previous, 1);
    if (::link(path_.c_str(), previousTemp.c_str()) == 0) {
        if (::rename(previousTemp.c_str(), previous.c_str()) != 0) ::unlink(previousTemp.c_str());
    } else if (errno != ENOENT && !lastSaved_.empty()) {
        // No hard links here: write the previous generation out in full.
        std::string previousWritten;
        const int pfd = createTemporary(previous, &previousWritten);
        if (pfd >= 0) {
            const bool ok = writeAll(pfd, lastSaved_) && ::fsync(pfd) == 0;
            ::close(pfd);
            if (!ok || ::rename(previousWritten.c_str(), previous.c_str()) != 0)
                ::unlink(previousWritten.c_str());
        }
    }
    if (::rename(temp.c_str(), path_.c_str()) != 0) {
        *error = "rename: " + errnoText();
        ::unlink(temp.c_str());
        return false;
    }
    lastSaved_ = text;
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

// --- the folder's lock ---
// One lock file per folder, held for the process's life by POSIX record locks:
// they belong to the process, so two stores of one process on one folder share it,
// and a killed process drops it. Those locks also drop when any descriptor of the
// file closes, hence one shared descriptor per path.

namespace {

// One open lock file, shared by `users` stores; the last of them to go closes it.
struct HeldLock {
    int fd;
    int users;
};

// Never destroyed: a store kept in a static may close after the other statics.
std::map<std::string, HeldLock>& heldLocks() {
    static auto* locks = new std::map<std::string, HeldLock>;
    return *locks;
}

}  // namespace

// Held, or why not. Whatever stands at the lock's path that cannot be opened and
// locked (a link, a folder, a file of another user) holds the folder as surely as
// another copy would: two copies that both went ahead would save over each other.
FileSettingsStore::Lock FileSettingsStore::holdLock() {
    if (holdsLock_) return Lock::Held;
    const std::string lockPath = path_ + ".lock";
    auto& locks = heldLocks();
    if (auto held = locks.find(lockPath); held != locks.end()) {
        ++held->second.users;
        holdsLock_ = true;
        return Lock::Held;
    }
    const int flags = O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;
    int fd = ::open(lockPath.c_str(), flags, 0644);
    if (fd < 0 && errno == ENOENT) {
        makeFolders(folder_);
        fd = ::open(lockPath.c_str(), flags, 0644);
    }
    if (fd < 0) {
        const int openError = errno;
        struct stat st {};
        if (::lstat(lockPath.c_str(), &st) != 0) {
            // Nothing there and nothing can be made: the folder cannot be written.
            lockProblem_ = "open " + lockPath + ": " + std::strerror(openError);
            return Lock::NoFolder;
        }
        lockProblem_ = (S_ISLNK(st.st_mode) ? "a link stands at \"" + lockPath + "\""
                        : S_ISDIR(st.st_mode)
                            ? "a folder stands at \"" + lockPath + "\""
                            : "\"" + lockPath + "\" cannot be opened (" + std::strerror(openError) + ")");
        return Lock::Blocked;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        lockProblem_ = "\"" + lockPath + "\" is not a plain file";
        ::close(fd);
        return Lock::Blocked;
    }
    struct flock lock {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    if (::fcntl(fd, F_SETLK, &lock) != 0) {
        const bool heldElsewhere = errno == EACCES || errno == EAGAIN;
        lockProblem_ = "\"" + lockPath + "\" cannot be locked (" + errnoText() + ")";
        ::close(fd);
        return heldElsewhere ? Lock::InUse : Lock::Blocked;
    }
    locks[lockPath] = {fd, 1};
    holdsLock_ = true;
    return Lock::Held;
}

void FileSettingsStore::noteLockTrouble(Lock lock) {
    if (lock == Lock::InUse) {
        noteTrouble(SaveTrouble::InUse, "is in use by another copy of the game; this one saves nothing");
    } else {
        noteTrouble(
            SaveTrouble::LockBlocked,
            ("cannot be locked: " + lockProblem_ + "; this copy saves nothing until it is removed").c_str());
    }
}

// Only the holder of the lock writes, so with the lock held every temporary file
// beside the save is one a cut write left behind; the file it was meant to replace
// is still whole.
void FileSettingsStore::removeLeftovers() const {
    const std::string::size_type slash = path_.rfind('/');
    const std::string base = path_.substr(slash + 1);
    DIR* dir = ::opendir(folder_.c_str());
    if (!dir) return;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        for (const std::string& stem : {base + ".tmp", base + ".prev.tmp"}) {
            if (name == stem || name.rfind(stem + ".", 0) == 0) ::unlink((folder_ + "/" + name).c_str());
        }
    }
    ::closedir(dir);
}

// Writes nothing, so changes must be flushed before. Closing the descriptor drops the process's
// lock, hence the wait for the last user; the lock file itself stays in the folder.
FileSettingsStore::~FileSettingsStore() {
    if (!holdsLock_) return;
    auto& locks = heldLocks();
    const auto held = locks.find(path_ + ".lock");
    if (held == locks.end() || --held->second.users > 0) return;
    ::close(held->second.fd);
    locks.erase(held);
}

}  // namespace stage
