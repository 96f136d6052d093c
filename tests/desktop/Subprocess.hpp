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
    void stop();

    int pid_ = -1;
    std::string display_;
};

// The environment of a sanitized run that draws with GL (in a window or headless):
// leak checking on, with tests/lsan.supp, and the GL libraries kept loaded to the end
// so that what the driver keeps is not taken for leaks. Empty without the sanitizers.
std::vector<std::string> leakCheckedGlEnvironment();
// The same as one "env NAME=value ..." prefix for a shell command line ("" without).
std::string leakCheckedGlPrefix();

}  // namespace desktoptest
