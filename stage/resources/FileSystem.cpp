/*
 * Joins asset names to one process-wide root; exists and readFile both go through fullPath, so
 * they agree on where a name points.
 */
#include "stage/resources/FileSystem.hpp"

#include <sys/stat.h>
#include <fstream>
#include <sstream>

namespace stage {

FileSystem& FileSystem::shared() {
    static FileSystem fs;
    return fs;
}

// Trailing slashes go, since fullPath adds its own, but a lone "/" stays.
void FileSystem::setResourceRoot(std::string root) {
    while (root.size() > 1 && root.back() == '/') root.pop_back();
    root_ = root.empty() ? "." : std::move(root);
}

std::string FileSystem::fullPath(const std::string& name) const {
    if (!name.empty() && name.front() == '/') return name;
    return root_ + "/" + name;
}

bool FileSystem::exists(const std::string& name) const {
    struct stat st {};
    // A directory does not count as existing.
    return ::stat(fullPath(name).c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::optional<std::string> FileSystem::readFile(const std::string& name) const {
    std::ifstream in(fullPath(name), std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream out;
    out << in.rdbuf();
    // An empty file gives an empty string, not nullopt.
    return out.str();
}

}  // namespace stage
