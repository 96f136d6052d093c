// The trace: JSON strings that stay valid whatever the text, one object a line with
// "t" and "ev", and sounds reported only when they really started.
#include <gtest/gtest.h>

#include <cstdio>

#include "desktop/Json.hpp"
#include "desktop/ObservedAudioPlayer.hpp"
#include "desktop/Trace.hpp"
#include "stage/platform/RecordingAudioPlayer.hpp"

namespace {

using knotwork::jsonString;

// Checks the trace from the single string up to whole sessions: the escaping done by jsonString,
// the lines a Trace writes, and the sounds that reach it through ObservedAudioPlayer and the
// shared event observer. The fixture holds a temporary file and a clock value that a test sets by
// hand, so the times in the expected lines are known beforehand. A test sends its events first and
// then calls lines(), which reads the same file back from its start.
TEST(Json, StringsAreEscaped) {
    // Each byte that is not part of valid UTF-8 becomes one U+FFFD, which is EF BF BD: the cut
    // sequence E8 BF gives two of them, the encoded surrogate ED A0 80 three. The explicit length
    // 5 keeps the 'x' behind the NUL, which a plain literal would lose.
    const std::pair<std::string, std::string> cases[] = {
        {"plain", "\"plain\""},
        {"say \"hi\"", "\"say \\\"hi\\\"\""},
        {"back\\slash", "\"back\\\\slash\""},
        {"a\nb\tc\rd", "\"a\\nb\\tc\\rd\""},
        {std::string("nul\0x", 5), "\"nul\\u0000x\""},
        {"\x1b[1m", "\"\\u001b[1m\""},
        {"进入后台", "\"进入后台\""},
        {"\xF0\x9F\x98\x80", "\"\xF0\x9F\x98\x80\""},
        {"bad \xFF byte", "\"bad \xEF\xBF\xBD byte\""},
        {"cut \xE8\xBF", "\"cut \xEF\xBF\xBD\xEF\xBF\xBD\""},
        {"overlong \xC0\xAF", "\"overlong \xEF\xBF\xBD\xEF\xBF\xBD\""},
        {"surrogate \xED\xA0\x80", "\"surrogate \xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\""},
    };
    for (const auto& [text, json] : cases) EXPECT_EQ(jsonString(text), json);
}

class TraceTest : public ::testing::Test {
  protected:
    // tmpfile opens for both writing and reading, which lines() relies on, and the file is gone
    // once it is closed.
    void SetUp() override { out = std::tmpfile(); }
    // Runs after the test body, when the Trace objects local to it are already destroyed, so none
    // of them outlives the file.
    void TearDown() override { std::fclose(out); }
    std::vector<std::string> lines() {
        std::fflush(out);
        // A stream open for both directions needs a flush or a repositioning between writing and
        // reading.
        std::rewind(out);
        std::vector<std::string> result;
        // A line of more than 4095 bytes would come back in pieces; those written here are far
        // shorter.
        char buf[4096];
        while (std::fgets(buf, sizeof buf, out)) {
            std::string line(buf);
            // The line end is dropped so that the expected strings can be written without it.
            if (!line.empty() && line.back() == '\n') line.pop_back();
            result.push_back(line);
        }
        return result;
    }
    std::FILE* out = nullptr;
    // In seconds. The first test's clock reads it anew for each event, so a change applies to the
    // events after it.
    double now = 0;
};

TEST_F(TraceTest, EveryEventIsOneLineWithTimeAndName) {
    knotwork::Trace trace(out, [this] { return now; });
    trace.scene("MainScene");
    // Times are written with three decimals, so this one shows as 1.235.
    now = 1.23456;
    trace.dialog("ModalLayer4GameWin");
    trace.win(5);
    trace.over(6);
    trace.score(160, 10);
    // The message is itself JSON but is carried as a string: its quotes come out escaped, not as a
    // nested object.
    trace.bridge(R"({"group":"ad","func":"show","attr":""})");
    trace.sound("common_click.mp3", false);
    trace.messageBox("未解锁", "此关卡还没有解锁");
    trace.hint("Look closer.\n(press S to shake)");
    trace.write("winsize -> width :1340.000000  height:640.000000");
    now = 10;
    trace.quit();
    // The hint's line break comes out as a backslash and an n, so the event stays on one line.
    // That row uses the delimiter j because its text contains )" and would end a plain raw string
    // early.
    EXPECT_EQ(lines(),
              (std::vector<std::string>{
                  R"({"t":0.000,"ev":"scene","name":"MainScene"})",
                  R"({"t":1.235,"ev":"dialog","name":"ModalLayer4GameWin"})",
                  R"({"t":1.235,"ev":"win","level":5})",
                  R"({"t":1.235,"ev":"over","level":6})",
                  R"({"t":1.235,"ev":"score","value":160,"delta":10})",
                  R"({"t":1.235,"ev":"bridge","json":"{\"group\":\"ad\",\"func\":\"show\",\"attr\":\"\"}"})",
                  R"({"t":1.235,"ev":"sound","file":"common_click.mp3","loop":false})",
                  R"({"t":1.235,"ev":"msgbox","title":"未解锁","text":"此关卡还没有解锁"})",
                  R"j({"t":1.235,"ev":"hint","text":"Look closer.\n(press S to shake)"})j",
                  R"({"t":1.235,"ev":"log","text":"winsize -> width :1340.000000  height:640.000000"})",
                  R"({"t":10.000,"ev":"quit"})",
              }));
}

TEST_F(TraceTest, LogLinesAreAlsoPassedOn) {
    struct Keep : stage::LogSink {
        void write(const std::string& line) override { got.push_back(line); }
        // The prefix is added here, so the result shows which of the two methods the trace called.
        void warning(const std::string& line) override { got.push_back("warning: " + line); }
        std::vector<std::string> got;
    } keep;
    // keep is declared before the trace that points to it and is therefore destroyed after it.
    knotwork::Trace trace(
        out, [] { return 0.0; }, &keep);
    trace.write("车头损坏");
    trace.warning("audio: cannot load \"x.mp3\"");
    // A warning stays one, so that a quiet terminal still shows it.
    EXPECT_EQ(keep.got, (std::vector<std::string>{"车头损坏", "warning: audio: cannot load \"x.mp3\""}));
    EXPECT_EQ(lines().size(), 2u);
}

TEST_F(TraceTest, OnlySoundsThatStartedAreReported) {
    knotwork::Trace trace(out, [] { return 0.0; });
    // The observer is shared by the whole process. The old one is put back before this test ends,
    // or the pointer to the local trace would dangle.
    stage::EventObserver* old = stage::setEventObserver(&trace);
    // Starts nothing for "missing.mp3"; a recorder for the rest.
    struct Picky : stage::RecordingAudioPlayer {
        unsigned playEffect(const std::string& f, bool loop) override {
            // 0 is the answer for an effect that did not start.
            return f == "missing.mp3" ? 0 : RecordingAudioPlayer::playEffect(f, loop);
        }
        void playMusic(const std::string& f, bool loop) override {
            // A new track replaces the old one even when it cannot start.
            if (f == "missing.mp3")
                stopMusic(false);
            else
                RecordingAudioPlayer::playMusic(f, loop);
        }
    } inner;
    knotwork::ObservedAudioPlayer audio(inner);
    // The exact handle does not matter here, just that it is not 0.
    EXPECT_GE(audio.playEffect("stone_roll.mp3", true), 1u);
    EXPECT_EQ(audio.playEffect("missing.mp3", false), 0u);
    audio.playMusic("entireBG.mp3", true);
    // entireBG.mp3 is playing at this point and Picky stops it, so no music is left playing after
    // the call and no line may appear for it.
    audio.playMusic("missing.mp3", true);
    stage::setEventObserver(old);
    EXPECT_EQ(lines(), (std::vector<std::string>{
                           R"({"t":0.000,"ev":"sound","file":"stone_roll.mp3","loop":true})",
                           R"({"t":0.000,"ev":"sound","file":"entireBG.mp3","loop":true})",
                       }));
}

}  // namespace
