// TempFolder: a fresh folder under /tmp for one test, removed with all it holds when
// the object goes; and the whole-file reads and writes that file tests make in it.
//
//     TempFolder folder_{"stage-plist"};
//     const std::string path = folder_.path() + "/bad.plist";
//     TempFolder::write(path, "<plist>");
//     EXPECT_EQ(TempFolder::read(path), "<plist>");
#pragma once

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <system_error>

class TempFolder {
  public:
    // "/tmp/<prefix>-XXXXXX" made unique; path() is empty when it cannot be made.
    explicit TempFolder(const std::string& prefix) {
        std::string pattern = "/tmp/" + prefix + "-XXXXXX";
        if (::mkdtemp(pattern.data())) path_ = pattern;
    }
    ~TempFolder() {
        std::error_code ignored;
        if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    [[nodiscard]] const std::string& path() const { return path_; }

    // The file's bytes ("" when it cannot be read).
    [[nodiscard]] static std::string read(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream out;
        out << in.rdbuf();
        return out.str();
    }
    static void write(const std::string& path, const std::string& bytes) {
        std::ofstream(path, std::ios::binary) << bytes;
    }

  private:
    std::string path_;
};
