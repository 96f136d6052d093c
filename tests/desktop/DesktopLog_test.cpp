// The desktop's log: every line in knotwork.log, kept to a bounded size with one older
// generation; warnings on the terminal always, other lines only when asked.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "Subprocess.hpp"
#include "desktop/DesktopLog.hpp"

namespace {

using knotwork::DesktopLog;

TEST(DesktopLog, EveryLineIsKeptAndTheTerminalShowsWarningsUnlessVerbose) {
    for (const bool verbose : {false, true}) {
        SCOPED_TRACE(verbose ? "verbose" : "quiet");
        const std::string dir = desktoptest::freshFolder(verbose ? "log_verbose" : "log_quiet");
        // An unnamed temporary file stands in for the terminal, so what the log prints there can
        // be read back.
        std::FILE* terminal = std::tmpfile();
        {
            // The inner block ends the log's life before either file is read, so the checks don't
            // depend on when it flushes.
            DesktopLog log(dir, verbose, terminal);
            log.write("检查积分广告墙");
            log.warning("audio: cannot load \"x.mp3\"");
        }
        EXPECT_EQ(desktoptest::readFile(dir + "/knotwork.log"),
                  "检查积分广告墙\naudio: cannot load \"x.mp3\"\n");
        EXPECT_EQ(desktoptest::readAll(terminal), verbose ? "检查积分广告墙\naudio: cannot load \"x.mp3\"\n"
                                                          : "audio: cannot load \"x.mp3\"\n");
        // The test opened this stream and closes it; it is still used after the log is gone, so
        // the log must not close it.
        std::fclose(terminal);
    }
}

TEST(DesktopLog, AFullFileBecomesTheOlderGenerationAndANewOneStarts) {
    const std::string dir = desktoptest::freshFolder("log_rotation");
    const std::string line(999, 'x');  // 1000 bytes with its line break
    // Whole lines that fit in one file, rounded down: a limit of 2500 bytes would give 2.
    const long lines = DesktopLog::kMaxBytes / 1000;
    {
        DesktopLog log(dir, false, nullptr);
        // Enough to fill two files and begin a third, so the rotation has to replace an older
        // generation that already exists.
        for (long i = 0; i < 2 * lines + 10; ++i) log.write(line);
        log.write("the last line");
    }
    namespace fs = std::filesystem;
    EXPECT_LE(fs::file_size(dir + "/knotwork.log"), static_cast<std::uintmax_t>(DesktopLog::kMaxBytes));
    EXPECT_LE(fs::file_size(dir + "/knotwork.log.1"), static_cast<std::uintmax_t>(DesktopLog::kMaxBytes));
    // A file is set aside only when the next line would not fit, so less than one line's room is
    // left: with a limit of 2500, 2000 is above 1500.
    EXPECT_GT(fs::file_size(dir + "/knotwork.log.1"),
              static_cast<std::uintmax_t>(DesktopLog::kMaxBytes) - 1000);
    const std::string last = desktoptest::readFile(dir + "/knotwork.log");
    // 13 characters and the line break.
    EXPECT_EQ(last.substr(last.size() - 14), "the last line\n");
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 2)
        << "one older generation";

    // A run that finds a full file (an earlier run's) starts a new one.
    {
        std::FILE* full = std::fopen((dir + "/knotwork.log").c_str(), "w");
        for (long i = 0; i < DesktopLog::kMaxBytes; ++i) std::fputc('y', full);
        // Closed first, so that all the bytes are on disk when the log looks at the file's size.
        std::fclose(full);
        DesktopLog log(dir, false, nullptr);
        log.write("a new run");
    }
    EXPECT_EQ(fs::file_size(dir + "/knotwork.log.1"), static_cast<std::uintmax_t>(DesktopLog::kMaxBytes));
    EXPECT_EQ(desktoptest::readFile(dir + "/knotwork.log"), "a new run\n");
}

}  // namespace
