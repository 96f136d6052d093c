/*
 * Turns the argument list into a set of options or a single error text, and works out the defaults
 * that depend on the build or the environment. Parsing goes left to right: flags are set directly,
 * while options with a value go through a table of functions that check and store it. The first
 * problem ends the parse, so a result with an error can hold options stored before it, and callers
 * must ask ok() first. An option given twice keeps its last value.
 */
#include "desktop/CommandLine.hpp"

#include <cstdlib>
#include <functional>
#include <map>

#include "desktop/DesktopKeys.hpp"
#include "desktop/Numbers.hpp"

namespace knotwork {

namespace {

// Both numbers must lie in 1 to 16384, which also makes the casts to int lossless. The outputs are
// written only after both pass, so a refused size leaves the caller's values as they were:
// "1340x640" gives 1340 and 640, while "0x640" changes nothing.
bool parseSize(const std::string& text, int* width, int* height) {
    const auto x = text.find('x');
    if (x == std::string::npos) return false;
    const auto w = parseInteger(text.substr(0, x)), h = parseInteger(text.substr(x + 1));
    if (!w || !h || *w <= 0 || *h <= 0 || *w > 16384 || *h > 16384) return false;
    *width = static_cast<int>(*w);
    *height = static_cast<int>(*h);
    return true;
}

}  // namespace

CommandLine parseCommandLine(const std::vector<std::string>& args) {
    CommandLine result;
    DesktopOptions& o = result.options;
    // Options that take a value: how to store it; an error text when it is bad.
    const std::map<std::string, std::function<std::string(const std::string&)>> valued = {
        {"--lang",
         [&](const std::string& v) {
             o.language = v;
             return v == "zh" || v == "en" ? std::string() : "--lang wants zh or en, not '" + v + "'";
         }},
        {"--data-dir",
         [&](const std::string& v) {
             o.dataDir = v;
             return v.empty() ? std::string("--data-dir wants a folder") : std::string();
         }},
        {"--size",
         [&](const std::string& v) {
             return parseSize(v, &o.width, &o.height)
                        ? std::string()
                        : "--size wants WxH in pixels (like 1340x640), not '" + v + "'";
         }},
        {"--script",
         [&](const std::string& v) { return (o.scriptPath = v).empty() ? "--script wants a file" : ""; }},
        {"--record",
         [&](const std::string& v) { return (o.recordPath = v).empty() ? "--record wants a file" : ""; }},
        {"--trace",
         [&](const std::string& v) { return (o.tracePath = v).empty() ? "--trace wants a file" : ""; }},
        {"--screenshots",
         [&](const std::string& v) {
             // Assigns and tests in one step: only an empty value is refused, and whether the
             // folder exists is not looked at here.
             return (o.screenshotDir = v).empty() ? "--screenshots wants a folder" : "";
         }},
        {"--seed",
         [&](const std::string& v) {
             const auto n = parseInteger(v);
             // The upper bound is the largest 32-bit value, so the cast to unsigned keeps the
             // number: 4294967295 is taken, 4294967296 is refused.
             if (!n || *n < 0 || *n > 0xFFFFFFFFLL)
                 return "--seed wants a whole number from 0, not '" + v + "'";
             o.seed = static_cast<unsigned>(*n);
             return std::string();
         }},
        {"--level",
         [&](const std::string& v) {
             const auto n = parseInteger(v);
             if (!n || *n < 1 || *n > 26)
                 return "--level wants a level number from 1 to 26 (26 is the ending), not '" + v + "'";
             o.level = static_cast<int>(*n);
             return std::string();
         }},
        {"--resources",
         [&](const std::string& v) {
             return (o.resourceDir = v).empty() ? "--resources wants a folder" : "";
         }},
        {"--renderer",
         [&](const std::string& v) {
             // Checked before storing, and an empty value is refused too, so an empty renderer in
             // a good result means the option was not given. usesGlRenderer() relies on that.
             if (v != "gl" && v != "sdl") return "--renderer wants gl or sdl, not '" + v + "'";
             o.renderer = v;
             return std::string();
         }},
    };
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string name = args[i], value;
        bool hasValue = false;
        // Splits at the first '=' only, so "--data-dir=/a=b" gives the value "/a=b". hasValue
        // records that an '=' was there even when nothing follows it: "--lang=" is then refused by
        // its own check rather than taking the next argument.
        if (const auto eq = name.find('='); name.rfind("--", 0) == 0 && eq != std::string::npos) {
            value = name.substr(eq + 1);
            name = name.substr(0, eq);
            hasValue = true;
        }
        if (name == "--headless" || name == "--help" || name == "--version" || name == "-h" ||
            name == "--verbose") {
            if (hasValue) {
                result.error = name + " takes no value";
                return result;
            }
            if (name == "--headless") o.headless = true;
            if (name == "--verbose") o.verbose = true;
            if (name == "--help" || name == "-h") o.help = true;
            if (name == "--version") o.version = true;
            continue;
        }
        auto it = valued.find(name);
        if (it == valued.end()) {
            result.error = name.rfind("-", 0) == 0 ? "unknown option '" + name + "'"
                                                   : "unexpected argument '" + name + "'";
            return result;
        }
        if (!hasValue) {
            if (i + 1 >= args.size()) {
                result.error = name + " needs a value";
                return result;
            }
            // Moving i past the value keeps the loop from reading it as an option. The next
            // argument is taken whatever it looks like, so in "--seed -5" the -5 reaches the
            // seed's own check and is refused there.
            value = args[++i];
        }
        if (std::string e = it->second(value); !e.empty()) {
            result.error = e;
            return result;
        }
    }
    return result;
}

bool usesGlRenderer(const DesktopOptions& options) {
    // An explicit choice wins over the default, also in a headless run or a build without
    // KNOTWORK_GL.
    if (!options.renderer.empty()) return options.renderer == "gl";
#ifdef KNOTWORK_GL
    return !options.headless;
#else
    return false;
#endif
}

std::string defaultDataDir() {
    // XDG_DATA_HOME counts only as an absolute path; a relative or empty one falls through to
    // HOME. With HOME unset or empty the result is "./.local/share/knotwork", below the current
    // folder.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg == '/')
        return std::string(xdg) + "/knotwork";
    const char* home = std::getenv("HOME");
    return std::string(home && *home ? home : ".") + "/.local/share/knotwork";
}

// The numbers here are typed by hand and must follow the code: 1340x640 is the default in
// DesktopOptions and 26 the limit checked for --level. The key table is appended from
// desktopKeys(), so it needs no upkeep here.
std::string usageText() {
    return "Usage: knotwork [options]\n"
           "Plays Knotwork in a window, or headless and scripted.\n"
           "\n"
           "Options:\n"
           "  --lang zh|en        language (default: from LC_ALL, LC_MESSAGES or LANG)\n"
           "  --data-dir DIR      settings and saved files (default: $XDG_DATA_HOME/knotwork\n"
           "                      or ~/.local/share/knotwork)\n"
           "  --headless          no window and no sound; 1/60 s per frame, as fast as it can\n"
           "  --size WxH          window or headless size in pixels (default 1340x640)\n"
           "  --script FILE       play the commands in FILE (see below)\n"
           "  --trace FILE        write what happens as JSON lines to FILE\n"
           "  --record FILE       write what you do as a script to FILE (play it again with\n"
           "                      --script FILE and the options its first lines name)\n"
           "  --verbose           show every log line here too (they are always in\n"
           "                      knotwork.log in the data folder)\n"
           "  --screenshots DIR   where `shot NAME` writes NAME.png (default: screenshots/\n"
           "                      beside the program in its build tree, else .)\n"
           "  --seed N            seed the game's random numbers\n"
           "  --level N           start in level N (26 is the ending)\n"
           "  --renderer gl|sdl   draw with OpenGL ES 2 or with SDL's renderer (default:\n"
           "                      gl in a window, sdl headless)\n"
           "  --resources DIR     the game's resources (default: $KNOTWORK_RESOURCES, else\n"
           "                      resources/ beside the program, ../share/knotwork from it,\n"
           "                      then knotwork/ in $XDG_DATA_DIRS)\n"
           "  --help, --version\n"
           "\n"
           "Script commands (one a line, # starts a comment; design units, origin at the\n"
           "bottom left, y up; times in seconds):\n"
           "  wait T | tap X Y | down|move|up|cancel ID X Y | drag X1 Y1 X2 Y2 T\n"
           "  pinch AX1 AY1 AX2 AY2 BX1 BY1 BX2 BY2 T | accel X Y Z | shake T\n"
           "  key back|menu|confirm | background | foreground | notify NAME [ARG] | shot NAME | quit\n"
           "\n"
           "Keys and mouse (H shows this over the game):\n" +
           desktopKeys().helpText();
}

}  // namespace knotwork
