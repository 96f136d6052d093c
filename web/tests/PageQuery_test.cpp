/*
 * Checks how the page's query is parsed into a language, a level, a trace switch and a list of
 * problems. A table of queries checks the values and the number of problems, and a separate test
 * checks the wording.
 */
#include "web/PageQuery.hpp"

#include <gtest/gtest.h>

namespace knotwork::web {
namespace {

// One query and what it should give; an empty language means that none was accepted.
struct QueryCase {
    const char* query;
    const char* language;
    int level;  // 0: none
    bool trace;
    std::size_t problems;
};

class PageQueryCases : public testing::TestWithParam<QueryCase> {};

TEST_P(PageQueryCases, ReadsTheWordsTheGameKnows) {
    const QueryCase& c = GetParam();
    // The last level is passed in, which is why 26 is accepted in the table and 27 is refused.
    const PageQuery q = parsePageQuery(c.query, 26);
    EXPECT_EQ(q.language, c.language);
    // A missing level reads as 0 here, which cannot be mistaken for a real one because levels
    // start at 1.
    EXPECT_EQ(q.level.value_or(0), c.level);
    EXPECT_EQ(q.trace, c.trace);
    EXPECT_EQ(q.problems.size(), c.problems);
}

// The problem count separates refused from ignored: "lang=fr" counts one, while the unknown words
// and empty parts of the last row count none.
INSTANTIATE_TEST_SUITE_P(Queries, PageQueryCases,
                         testing::Values(QueryCase{"", "", 0, false, 0}, QueryCase{"?", "", 0, false, 0},
                                         QueryCase{"?lang=zh&level=15&trace=1", "zh", 15, true, 0},
                                         QueryCase{"lang=en", "en", 0, false, 0},  // without the '?'
                                         QueryCase{"?trace", "", 0, true, 0},  // a bare word switches it on
                                         QueryCase{"?trace=0&trace=1", "", 0, true, 0},  // the last word wins
                                         QueryCase{"?level=26", "", 26, false, 0},       // the ending
                                         QueryCase{"?level=0", "", 0, false, 1},         // levels start at 1
                                         QueryCase{"?level=27", "", 0, false, 1},        // past the last
                                         QueryCase{"?level=-3", "", 0, false, 1},        // no signs
                                         QueryCase{"?level=99999999999", "", 0, false, 1},  // no overflow
                                         QueryCase{"?level=1e1", "", 0, false, 1},  // whole numbers only
                                         QueryCase{"?lang=fr", "", 0, false, 1},  // only the game's languages
                                         QueryCase{"?lang=%7A%68", "zh", 0, false, 0},  // escapes are decoded
                                         QueryCase{"?lang=z%h", "", 0, false, 1},  // a broken escape is kept
                                         QueryCase{"?&&x=1&fbclid=abc&level=3", "", 3, false, 0}));

TEST(PageQuery, NamesTheWordItCouldNotFollow) {
    const PageQuery q = parsePageQuery("?level=40&lang=de", 26);
    // An ASSERT, because the lines below index into the list and must not run if it is shorter.
    // Problems are expected in the query's order.
    ASSERT_EQ(q.problems.size(), 2u);
    EXPECT_NE(q.problems[0].find("level=40"), std::string::npos);
    EXPECT_NE(q.problems[0].find("1 to 26"), std::string::npos);
    EXPECT_NE(q.problems[1].find("lang=de"), std::string::npos);
}

}  // namespace
}  // namespace knotwork::web
