// CommandLine: the options of the `knotwork` program.
//
//     knotwork [--lang zh|en] [--data-dir DIR] [--headless] [--size WxH]
//              [--script FILE] [--trace FILE] [--screenshots DIR] [--seed N]
//              [--level N] [--renderer gl|sdl] [--resources DIR] [--record FILE]
//              [--verbose] [--help] [--version]
//
// Values may follow as the next argument or after '=' (--size=800x400). A bad option
// gives an error text; the program prints it and exits with code 2.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace knotwork {

struct DesktopOptions {
    std::string language;  // as given; empty: from the environment's locale
    std::string dataDir;   // settings and the writable folder
    bool headless = false;
    int width = 1340;
    int height = 640;
    std::string scriptPath;
    std::string tracePath;
    std::string recordPath;  // the session written as a script
    bool verbose = false;    // every log line on the terminal too
    std::string screenshotDir;
    std::optional<unsigned> seed;
    std::optional<int> level;
    // "gl": the OpenGL ES 2 renderer; "sdl": SDL's renderer; empty: the default
    // (usesGlRenderer).
    std::string renderer;
    // The resources' folder; empty: searched for (ResourceSearch).
    std::string resourceDir;
    bool help = false;
    bool version = false;
};

struct CommandLine {
    DesktopOptions options;
    std::string error;  // empty when the arguments were good

    [[nodiscard]] bool ok() const { return error.empty(); }
};

// Whether the run draws with the GL renderer. A window does by default: on Mesa's
// llvmpipe it drew level 1's frame in about 0.7 of the time SDL's renderer took in
// most runs of bench/gl_frame_bench (the two are close; rerun it where it matters).
// A headless run draws only the frames it captures and keeps SDL's software renderer
// by default, whose pictures are the reference. Where GL cannot start (or the build
// has none), SDL's renderer draws instead.
[[nodiscard]] bool usesGlRenderer(const DesktopOptions& options);
// `args` without the program name.
[[nodiscard]] CommandLine parseCommandLine(const std::vector<std::string>& args);
// $XDG_DATA_HOME/knotwork, else $HOME/.local/share/knotwork.
[[nodiscard]] std::string defaultDataDir();
// What --help prints: the options, the script commands and the key table.
[[nodiscard]] std::string usageText();

}  // namespace knotwork
