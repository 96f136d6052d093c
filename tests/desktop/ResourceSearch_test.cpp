// Where the program looks for its resources, and what it says when they are not there.
#include "desktop/ResourceSearch.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "Subprocess.hpp"

namespace {

namespace fs = std::filesystem;
using knotwork::ResourceSearch;

// Checks the resource search at two levels. The table test compares only the list of candidate
// folders built from a named folder, the name of what set it, the program's path and a
// colon-separated list of data folders. The fixture tests build real folder trees under a root of
// their own, run the search on them, and check both the folder chosen and the reasons kept for
// those passed over.
struct OrderCase {
    const char* what;
    ResourceSearch::Where where;
    std::vector<std::string> expected;
};

TEST(ResourceSearch, TriesTheFoldersInOrder) {
    // The expected lists are exact, order included. With the program at /usr/bin/knotwork, the
    // prefix already gives /usr/share/knotwork, so the default data folders add only
    // /usr/local/share/knotwork. In the row with repeats, "share" and "./here" are relative and
    // "::" holds an empty entry; both spellings of /usr/share come to the folder the prefix gave,
    // which leaves two candidates.
    const std::vector<OrderCase> cases = {
        {"a named folder is the only one tried",
         {"/opt/res", "--resources", "/usr/games/knotwork", "/a:/b"},
         {"/opt/res"}},
        {"the build tree, the prefix, then the data folders",
         {"", "", "/home/p/game/bin/knotwork", "/x/share:/y/share/"},
         {"/home/p/game/bin/resources", "/home/p/game/share/knotwork", "/x/share/knotwork",
          "/y/share/knotwork"}},
        {"no XDG_DATA_DIRS: the base directory rules' default",
         {"", "", "/usr/bin/knotwork", ""},
         {"/usr/bin/resources", "/usr/share/knotwork", "/usr/local/share/knotwork"}},
        {"relative and empty data folders are skipped, repeats tried once",
         {"", "", "/usr/bin/knotwork", "share::/usr/share:./here:/usr/share/"},
         {"/usr/bin/resources", "/usr/share/knotwork"}},
        {"the program unknown: only the data folders", {"", "", "", "/d"}, {"/d/knotwork"}},
    };
    for (const OrderCase& c : cases) EXPECT_EQ(ResourceSearch::candidates(c.where), c.expected) << c.what;
}

class ResourceFolders : public ::testing::Test {
  protected:
    // A folder of its own for each test: ctest runs them side by side.
    void SetUp() override {
        root_ = desktoptest::freshFolder(std::string("resource_search_") +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
    }

    // A folder holding `files` (each one byte) under the fixture's root.
    std::string folder(const std::string& name, const std::vector<std::string>& files) {
        const fs::path dir = fs::path(root_) / name;
        fs::create_directories(dir);
        // The temporary stream closes at the end of the statement, so the byte is on disk before a
        // search looks for it.
        for (const std::string& f : files) std::ofstream(dir / f) << "x";
        return dir.string();
    }
    // A program path in `prefix`/bin: the search looks around it.
    std::string programIn(const std::string& prefix) {
        // Only the bin folder is made, not the program in it: the tests need just its path.
        fs::create_directories(fs::path(root_) / prefix / "bin");
        return (fs::path(root_) / prefix / "bin" / "knotwork").string();
    }

    std::string root_;
    // The order matters to the expected messages: a folder holding only sheet.plist is reported
    // for texts.plist.
    const std::vector<std::string> required_ = {"sheet.plist", "texts.plist"};
};

TEST_F(ResourceFolders, TakesTheFirstFolderThatHoldsEverything) {
    const std::string program = programIn("prefix");
    folder("prefix/bin/resources", {"sheet.plist"});  // the build tree, half cleaned
    const std::string installed = folder("prefix/share/knotwork", required_);
    // Complete as well, so the check on the root shows that the prefix comes before the data
    // folders.
    const std::string system = folder("system/knotwork", required_);
    const auto found = ResourceSearch::find({"", "", program, root_ + "/system"}, required_);
    ASSERT_TRUE(found.ok()) << found.message();
    EXPECT_EQ(found.root, installed);
    // Only folders rejected before the match are listed, here the build tree's; the assertion also
    // guards the index below.
    ASSERT_EQ(found.tried.size(), 1u);
    EXPECT_EQ(found.tried[0].why, "texts.plist: No such file or directory");
}

TEST_F(ResourceFolders, FallsBackToTheDataFolders) {
    const std::string system = folder("system/knotwork", required_);
    const auto found =
        ResourceSearch::find({"", "", programIn("empty"), "/nowhere:" + root_ + "/system"}, required_);
    ASSERT_TRUE(found.ok()) << found.message();
    EXPECT_EQ(found.root, system);
}

TEST_F(ResourceFolders, AWrongNamedFolderIsReportedNotReplaced) {
    const std::string program = programIn("prefix");
    // This folder would satisfy the search if a bad named folder let it go on.
    folder("prefix/share/knotwork", required_);
    const std::string named = folder("named", {"sheet.plist"});
    const auto found = ResourceSearch::find({named, "KNOTWORK_RESOURCES", program, ""}, required_);
    EXPECT_FALSE(found.ok());
    ASSERT_EQ(found.tried.size(), 1u);
    EXPECT_EQ(found.tried[0].why, "named by KNOTWORK_RESOURCES: texts.plist: No such file or directory");
}

TEST_F(ResourceFolders, AFileThatCannotBeReadIsNoResource) {
    const std::string dir = folder("odd", {"sheet.plist"});
    // The name exists, so a check for existence alone would accept it.
    fs::create_directory(fs::path(dir) / "texts.plist");  // a folder where a file should be
    EXPECT_EQ(ResourceSearch::problemWith(dir, required_), "texts.plist: not a file");
    std::ofstream(root_ + "/plain") << "x";
    EXPECT_EQ(ResourceSearch::problemWith(root_ + "/plain", required_), "not a folder");
    EXPECT_EQ(ResourceSearch::problemWith(root_ + "/absent", required_), "no such folder");
}

TEST_F(ResourceFolders, TheMessageNamesEveryFolderTried) {
    const std::string program = programIn("bare");
    // Only bare/bin exists, so all three candidates fail, and each must have its own indented line
    // with the reason.
    const auto found = ResourceSearch::find({"", "", program, root_ + "/none"}, required_);
    ASSERT_FALSE(found.ok());
    const std::string message = found.message();
    for (const std::string& f :
         {root_ + "/bare/bin/resources", root_ + "/bare/share/knotwork", root_ + "/none/knotwork"})
        EXPECT_NE(message.find("\n  " + f + " (no such folder)"), std::string::npos) << message;
    EXPECT_NE(message.find("--resources DIR"), std::string::npos);
}

}  // namespace
