// The resources' manifest: the build's lines read back, the CRC the build computes,
// and each damaged file told once, with what is wrong with it.
#include "stage/resources/ResourceManifest.hpp"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "TempFolder.hpp"
#include "stage/core/Crc32.hpp"

using namespace stage;

namespace {

std::uint32_t crcOf(const std::string& bytes) {
    return crc32(bytes.data(), bytes.size());
}

// One manifest line for a file holding `bytes`: the CRC as eight zero-padded hex digits, the size
// in decimal, then the name. The buffer's ninth byte is for the terminator.
std::string line(const std::string& name, const std::string& bytes) {
    char crc[9];
    std::snprintf(crc, sizeof crc, "%08x", crcOf(bytes));
    return std::string(crc) + " " + std::to_string(bytes.size()) + " " + name + "\n";
}

TEST(ResourceManifest, ReadsTheBuildsLinesAndRefusesWhatIsNotOne) {
    EXPECT_EQ(crcOf("123456789"), 0xCBF43926u) << "zlib's CRC-32, as the build computes it";
    std::map<std::string, ResourceManifest::Entry> entries;
    // Also covers a header ending in \r\n, an empty line between entries, a size of 0 and a name
    // with a space in it.
    ASSERT_TRUE(ResourceManifest::parse(
        std::string(ResourceManifest::kHeader) + "\r\n0000abcd 12 a.png\n\nffffffff 0 common_ failure.mp3\n",
        &entries));
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries["a.png"].crc, 0xabcdu);
    EXPECT_EQ(entries["a.png"].size, 12u);
    EXPECT_EQ(entries.count("common_ failure.mp3"), 1u) << "a name runs to the line's end";
    // In turn: empty text, a wrong header, a CRC that is not hex, a missing size, a name that
    // climbs out of the folder and an absolute path.
    for (const char* bad : {"", "other 1\n0000abcd 12 a.png\n", "knotwork-resources 1 crc32\nxyz 12 a.png\n",
                            "knotwork-resources 1 crc32\n0000abcd a.png\n",
                            "knotwork-resources 1 crc32\n0000abcd 12 ../outside\n",
                            "knotwork-resources 1 crc32\n0000abcd 12 /etc/passwd\n"})
        EXPECT_FALSE(ResourceManifest::parse(bad, &entries)) << bad;
}

TEST(ResourceManifest, EachDamagedFileIsToldOnceWithWhatIsWrong) {
    TempFolder folder("stage-manifest");
    const std::string root = folder.path();
    const std::string good = "a picture's bytes", sound = "a sound's bytes", sheet = "<plist/>";
    // The manifest describes intact files, while the folder gets one good file, one cut short, one
    // absent, one replaced by a directory and one with altered bytes.
    TempFolder::write(root + "/manifest.txt", std::string(ResourceManifest::kHeader) + "\n" +
                                                  line("good.png", good) + line("cut.plist", sheet) +
                                                  line("gone.mp3", sound) + line("folder.png", good) +
                                                  line("flipped.png", good));
    TempFolder::write(root + "/good.png", good);
    TempFolder::write(root + "/cut.plist", sheet.substr(0, 3));
    ::mkdir((root + "/folder.png").c_str(), 0755);
    std::string flipped = good;
    // One bit changes and the length does not, so only the CRC can tell.
    flipped[3] ^= 1;
    TempFolder::write(root + "/flipped.png", flipped);

    ResourceManifest manifest;
    // One element per call of the listener, so its size counts the calls and each element holds
    // what that call reported.
    std::vector<std::vector<ResourceManifest::Damage>> told;
    ASSERT_TRUE(manifest.load(root));
    // Runs before a listener is set, so the findings have to be kept until setListener hands them
    // over. flipped.png is not among the names passed.
    manifest.checkAtStart({"good.png"});
    manifest.setListener([&](const std::vector<ResourceManifest::Damage>& found) { told.push_back(found); });
    ASSERT_EQ(told.size(), 1u) << "what was found before the listener, told to it";
    std::map<std::string, std::string> what;
    // Keyed by name, so the order of the report does not matter.
    for (const auto& d : told[0]) what[d.name] = d.what;
    EXPECT_EQ(what.size(), 3u);
    EXPECT_EQ(what["cut.plist"], "3 bytes where the build made 8");
    EXPECT_EQ(what["gone.mp3"], "missing");
    EXPECT_NE(what["folder.png"].find("folder"), std::string::npos) << what["folder.png"];
    EXPECT_EQ(what.count("flipped.png"), 0u) << "its size is right: its hash waits for its first load";

    // Of these five calls only the first for flipped.png may report: good.png matches, cut.plist
    // was told at the start, the repeat is already known and unlisted.png has no entry to compare
    // with.
    for (const char* name : {"good.png", "cut.plist", "flipped.png", "flipped.png", "unlisted.png"})
        manifest.verify(root + "/" + name);
    ASSERT_EQ(told.size(), 2u);
    ASSERT_EQ(told[1].size(), 1u);
    EXPECT_EQ(told[1][0].name, "flipped.png");
    EXPECT_EQ(told[1][0].what, "its bytes are not the ones the build made");
    // This time flipped.png is named, yet its damage was told through verify, so the listener
    // stays quiet.
    manifest.checkAtStart({"good.png", "flipped.png"});
    EXPECT_EQ(told.size(), 2u) << "nothing told twice";
}

// x.png does not exist in the folder, yet it is not reported: without entries there is nothing to
// hold it against.
TEST(ResourceManifest, WithoutAManifestNothingIsChecked) {
    TempFolder folder("stage-no-manifest");
    ResourceManifest manifest;
    EXPECT_FALSE(manifest.load(folder.path()));
    EXPECT_FALSE(manifest.isLoaded());
    EXPECT_TRUE(manifest.checkAtStart({"x.png"}).empty());
}

}  // namespace
