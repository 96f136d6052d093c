// FileSystem: finds asset files by name under the resource root, and reads them.
//
//     FileSystem::shared().setResourceRoot("/path/to/resources");
//     std::string path = FileSystem::shared().fullPath("game_scene.plist");
#pragma once

#include <optional>
#include <string>

namespace stage {

class FileSystem {
  public:
    static FileSystem& shared();

    void setResourceRoot(std::string root);
    [[nodiscard]] const std::string& resourceRoot() const { return root_; }
    // An absolute name is returned as it is; otherwise the root joined with it.
    [[nodiscard]] std::string fullPath(const std::string& name) const;
    [[nodiscard]] bool exists(const std::string& name) const;
    [[nodiscard]] std::optional<std::string> readFile(const std::string& name) const;

  private:
    std::string root_ = ".";
};

}  // namespace stage
