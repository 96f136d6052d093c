// The real program on a resource folder that was damaged after the build: sheets cut
// or emptied, a sheet naming a folder, a file gone. It starts, runs and quits under
// the sanitizers, and tells the player by name which file to set right (reinstall).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "Subprocess.hpp"

namespace {

using namespace desktoptest;
namespace fs = std::filesystem;

const std::string kProgram = KNOTWORK_PROGRAM;
const std::string kResources = KNOTWORK_RESOURCES;

// A copy of the program beside a resource folder of its own (the program looks for
// "resources" beside itself): every built file linked in, then `damage` applied.
class DamagedInstall {
  public:
    explicit DamagedInstall(const std::string& name) : dir_(freshFolder("damaged-" + name)) {
        fs::create_hard_link(kProgram, dir_ + "/knotwork");
        fs::create_directory(dir_ + "/resources");
        for (const auto& entry : fs::directory_iterator(kResources))
            fs::create_symlink(entry.path(), dir_ + "/resources/" + entry.path().filename().string());
        std::ofstream(dir_ + "/s.script") << "wait 0.5\ntap 670 300\nwait 0.5\nquit\n";
    }
    // Replaces a resource with these bytes.
    void write(const std::string& name, const std::string& bytes) {
        fs::remove(resource(name));
        std::ofstream(resource(name), std::ios::binary) << bytes;
    }
    [[nodiscard]] std::string original(const std::string& name) const {
        return readFile(kResources + "/" + name);
    }
    [[nodiscard]] std::string resource(const std::string& name) const { return dir_ + "/resources/" + name; }
    [[nodiscard]] Result play(const std::string& language = "en") const {
        return run({dir_ + "/knotwork", "--headless", "--lang", language, "--script", dir_ + "/s.script",
                    "--data-dir", dir_ + "/data", "--trace", dir_ + "/trace.jsonl"});
    }
    [[nodiscard]] std::string trace() const { return readFile(dir_ + "/trace.jsonl"); }

  private:
    std::string dir_;
};

bool sanitizerSpoke(const Result& r) {
    return r.err.find("Sanitizer") != std::string::npos || r.err.find("runtime error") != std::string::npos;
}

// The title's two sheets damaged as an interrupted copy or a bad disk leaves them.
TEST(DamagedResources, ATitleSheetCutEmptiedOrNamingAFolderAbortsNothingAndIsToldByName) {
    const struct {
        const char* name;
        const char* sheet;
        int keep;  // bytes of the original kept; -1: a sheet naming a folder
    } cases[] = {
        {"EmptyTitleSheet", "main_scene.plist", 0},
        {"CutSharedSheet", "game_resoure.plist", 300},
        {"TitleSheetNamingAFolder", "main_scene.plist", -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DamagedInstall install(c.name);
        const std::string original = install.original(c.sheet);
        if (c.keep >= 0) {
            install.write(c.sheet, original.substr(0, static_cast<std::size_t>(c.keep)));
        } else {
            // As long as the original, so that only its hash gives it away.
            std::string folder = original;
            const std::size_t at = folder.find("<key>texture</key>");
            ASSERT_NE(at, std::string::npos);
            const std::size_t from = folder.find("<string>", at) + 8, to = folder.find("</string>", from);
            folder.replace(from, to - from, "." + std::string(to - from - 1, '/'));  // "./////": the folder
            install.write(c.sheet, folder);
        }
        const Result r = install.play();
        EXPECT_EQ(r.code, 0) << r.err;
        EXPECT_FALSE(sanitizerSpoke(r)) << r.err;
        EXPECT_NE(r.err.find(std::string("\"") + c.sheet + "\" is damaged"), std::string::npos) << r.err;
        EXPECT_NE(r.err.find("reinstall"), std::string::npos) << r.err;
        EXPECT_NE(install.trace().find(std::string(R"("ev":"msgbox")")), std::string::npos)
            << "told in the game";
    }
}

// A cut level sheet left every level unwinnable with one log line as the only sign.
TEST(DamagedResources, ACutLevelSheetOrAMissingSoundIsToldByNameInThePlayersLanguage) {
    for (const char* language : {"en", "zh"}) {
        SCOPED_TRACE(language);
        DamagedInstall install(std::string("level-sheet-") + language);
        install.write("game_scene.plist", install.original("game_scene.plist").substr(0, 1000));
        fs::remove(install.resource("car_run.mp3"));
        const Result r = install.play(language);
        EXPECT_EQ(r.code, 0) << r.err;
        EXPECT_FALSE(sanitizerSpoke(r)) << r.err;
        for (const char* name : {"game_scene.plist", "car_run.mp3"})
            EXPECT_NE(r.err.find(std::string("\"") + name + "\" is damaged"), std::string::npos) << name;
        const std::string trace = install.trace();
        const std::size_t box = trace.find(R"("ev":"msgbox")");
        ASSERT_NE(box, std::string::npos);
        const std::string line = trace.substr(box, trace.find('\n', box) - box);
        EXPECT_NE(line.find("game_scene.plist"), std::string::npos) << line;
        EXPECT_NE(line.find(std::string(language) == "zh" ? "重新安装" : "Reinstall"), std::string::npos)
            << line;
        EXPECT_EQ(trace.find(R"("ev":"msgbox")", box + 1), std::string::npos) << "told once";
    }
}

// A file damaged in place, its size unchanged: found by its hash when first loaded.
TEST(DamagedResources, AFileDamagedInPlaceIsFoundWhenItIsFirstLoaded) {
    DamagedInstall install("in-place");
    std::string picture = install.original("level_select.png");
    picture[picture.size() / 2] = static_cast<char>(picture[picture.size() / 2] ^ 0x40);
    install.write("level_select.png", picture);
    const Result r = install.play();
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_NE(r.err.find("\"level_select.png\" is damaged (its bytes"), std::string::npos) << r.err;
}

TEST(DamagedResources, AnIntactInstallSaysNothing) {
    DamagedInstall install("intact");
    const Result r = install.play();
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.err.find("is damaged"), std::string::npos) << r.err;
    EXPECT_EQ(install.trace().find(R"("ev":"msgbox")"), std::string::npos);
}

}  // namespace
