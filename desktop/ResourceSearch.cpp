/*
 * Looks for the resources by testing folders in order until one has every required file.
 * fromEnvironment gathers the option, the variables and the program's path into a Where;
 * candidates builds the folder list from that alone, without touching the disk; find runs
 * problemWith on each folder. Failures collect in Found::tried, which message() prints. In the
 * checks an empty string means that nothing is wrong.
 */
#include "desktop/ResourceSearch.hpp"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>

namespace knotwork {

namespace {

namespace fs = std::filesystem;

// Works on the text only: /opt/game/bin/../share/knotwork becomes /opt/game/share/knotwork, and
// symbolic links are not resolved. The trailing slash goes so that equal folders compare equal in
// candidates; "/" itself stays.
std::string normal(const fs::path& p) {
    std::string s = p.lexically_normal().string();
    if (s.size() > 1 && s.back() == '/') s.pop_back();
    return s;
}

std::vector<std::string> splitColons(const std::string& text) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (start <= text.size()) {
        // npos is the largest size_t, so min turns "no more colons" into the end of the text;
        // start then becomes size + 1 and ends the loop. "/a::/b" gives "/a", "" and "/b".
        const std::size_t end = std::min(text.find(':', start), text.size());
        parts.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return parts;
}

// Whether `path` is a regular file whose first byte can be read (a folder opened as a
// file, or one the player may not read, is not).
std::string unreadable(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return std::strerror(errno);
    if (!S_ISREG(st.st_mode)) return "not a file";
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> f(std::fopen(path.c_str(), "rb"), std::fclose);
    if (!f) return std::strerror(errno);
    char byte = 0;
    // An empty file passes, as it has no byte to read.
    if (st.st_size > 0 && std::fread(&byte, 1, 1, f.get()) != 1) return "cannot be read";
    return {};
}

}  // namespace

ResourceSearch::Where ResourceSearch::fromEnvironment(const std::string& option) {
    Where where;
    if (!option.empty()) {
        where.named = option;
        where.namedBy = "--resources";
    } else if (const char* env = std::getenv("KNOTWORK_RESOURCES"); env && *env) {
        where.named = env;
        where.namedBy = "KNOTWORK_RESOURCES";
    }
    std::error_code ec;
    const fs::path self = fs::read_symlink("/proc/self/exe", ec);
    // If the link cannot be read, program stays empty and candidates leaves out the two folders
    // near the program.
    if (!ec) where.program = self.string();
    if (const char* dirs = std::getenv("XDG_DATA_DIRS")) where.xdgDataDirs = dirs;
    return where;
}

std::vector<std::string> ResourceSearch::candidates(const Where& where) {
    if (!where.named.empty()) return {where.named};
    std::vector<std::string> folders;
    const auto add = [&folders](const std::string& folder) {
        // A repeat keeps its first place: for /usr/bin/knotwork, both ../share/knotwork and the
        // default /usr/share give /usr/share/knotwork, tried and reported once.
        for (const std::string& f : folders)
            if (f == folder) return;
        folders.push_back(folder);
    };
    if (!where.program.empty()) {
        const fs::path dir = fs::path(where.program).parent_path();
        add(normal(dir / "resources"));
        add(normal(dir / ".." / "share" / "knotwork"));
    }
    const std::string dirs = where.xdgDataDirs.empty() ? "/usr/local/share:/usr/share" : where.xdgDataDirs;
    for (const std::string& dir : splitColons(dirs))
        if (!dir.empty() && dir.front() == '/') add(normal(fs::path(dir) / "knotwork"));
    return folders;
}

std::string ResourceSearch::problemWith(const std::string& folder, const std::vector<std::string>& required) {
    struct stat st {};
    if (::stat(folder.c_str(), &st) != 0) return errno == ENOENT ? "no such folder" : std::strerror(errno);
    if (!S_ISDIR(st.st_mode)) return "not a folder";
    for (const std::string& name : required)
        if (std::string why = unreadable((fs::path(folder) / name).string()); !why.empty())
            return name + ": " + why;
    return {};
}

ResourceSearch::Found ResourceSearch::find(const Where& where, const std::vector<std::string>& required) {
    Found found;
    for (const std::string& folder : candidates(where)) {
        std::string why = problemWith(folder, required);
        if (!where.named.empty() && !why.empty()) why = "named by " + where.namedBy + ": " + why;
        if (why.empty()) {
            found.root = folder;
            return found;
        }
        // Reached only on failure, so when no folder fits, root is still empty and ok() is false.
        found.tried.push_back({folder, std::move(why)});
    }
    return found;
}

std::string ResourceSearch::Found::message() const {
    std::string text = "cannot find the game's resources (pictures, sounds, texts); looked in:";
    for (const Tried& t : tried) text += "\n  " + t.folder + " (" + t.why + ")";
    text +=
        "\nReinstall the game, or name the resources' folder with --resources DIR or the KNOTWORK_RESOURCES "
        "variable.";
    return text;
}

}  // namespace knotwork
