// FileSystem: finds asset files by name under the resource root, and reads them:
// plain files only, each within its kind's bound (FileLimits).
//
//     FileSystem::shared().setResourceRoot("/path/to/resources");
//     std::string path = FileSystem::shared().fullPath("game_scene.plist");
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "stage/resources/FileLimits.hpp"

namespace stage {

class FileSystem {
  public:
    static FileSystem& shared();

    void setResourceRoot(std::string root);
    [[nodiscard]] const std::string& resourceRoot() const { return root_; }
    // An absolute name is returned as it is; otherwise the root joined with it.
    [[nodiscard]] std::string fullPath(const std::string& name) const;
    [[nodiscard]] bool exists(const std::string& name) const;
    // The whole file, when it is a plain file within `limit` bytes.
    [[nodiscard]] std::optional<std::string> readFile(const std::string& name,
                                                      std::uint64_t limit = FileLimits::kText) const;

    // The size of the plain file at `path` (a link is followed), when it is one of at
    // most `limit` bytes; nullopt and why otherwise (missing, a folder, a device, too large).
    [[nodiscard]] static std::optional<std::uint64_t> plainFileSize(const std::string& path,
                                                                    std::uint64_t limit,
                                                                    std::string* why = nullptr);
    // The bytes of such a file; nullopt and why when it is not one or cannot be read.
    [[nodiscard]] static std::optional<std::string> readPlainFile(const std::string& path,
                                                                  std::uint64_t limit,
                                                                  std::string* why = nullptr);
    [[nodiscard]] static std::optional<std::vector<std::uint8_t>> readPlainBytes(const std::string& path,
                                                                                 std::uint64_t limit,
                                                                                 std::string* why = nullptr);

  private:
    std::string root_ = ".";
};

}  // namespace stage
