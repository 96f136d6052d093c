// Runs a program to its end and gives back its exit code, stdout and stderr (for the
// tests that drive the real `knotwork` binary).
#pragma once

#include <cstdio>
#include <string>
#include <vector>

namespace desktoptest {

struct Result {
    int code = -1;  // the exit code, or 128 + signal
    std::string out;
    std::string err;
};

// `env` entries ("NAME=value") are added to this process's environment.
Result run(const std::vector<std::string>& argv, const std::vector<std::string>& env = {});

std::string readFile(const std::string& path);
// Everything written to `file` so far (it is read from its start).
std::string readAll(std::FILE* file);
std::vector<std::string> readLines(const std::string& path);
// A fresh, empty folder under the test output folder.
std::string freshFolder(const std::string& name);

// Starts Xvfb on a display it picks itself (-displayfd); stops it at the end. The
// display is empty where there is no Xvfb.
class Xvfb {
  public:
    explicit Xvfb(const std::string& screen = "1600x900x24");
    ~Xvfb();
    Xvfb(const Xvfb&) = delete;
    Xvfb& operator=(const Xvfb&) = delete;
    [[nodiscard]] const std::string& display() const { return display_; }

  private:
    int pid_ = -1;
    std::string display_;
};

}  // namespace desktoptest
