/*
 * Tests the counter that reports when enough accelerometer samples in a row have met a condition.
 * Each sample goes through the test given at construction: a pass raises the count, a failure sets
 * it back to zero, and add tells whether the run is complete.
 */
#include "stage/input/SampleRun.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using stage::Acceleration;
using stage::SampleRun;

// x readings in turn, and after each whether the run is complete ('y') or not ('.').
struct RunCase {
    const char* name;
    int needed;
    std::vector<double> xs;
    const char* complete;
};

TEST(SampleRun, CompleteOnlyAfterNeededSamplesInARowAndAgainAfterABreak) {
    // In the third row the 0 wipes out two good samples, so only the sixth sample, the third good
    // one after the break, completes the run.
    const RunCase cases[] = {
        {"three in a row", 3, {2, 2, 2}, "..y"},
        {"stays complete while they go on", 2, {2, 2, 2, 2}, ".yyy"},
        {"a failing sample starts the count again", 3, {2, 2, 0, 2, 2, 2}, ".....y"},
        {"a break after completion", 2, {2, 2, 0, 2}, ".y.."},
        {"exactly at the threshold fails", 1, {1, 1.0000001}, ".y"},
        {"one needed", 1, {0, 2, 0}, ".y."},
        {"none or less needed counts as one", 0, {0, 2}, ".y"},
    };
    for (const RunCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The comparison is strict, so a reading of exactly 1 breaks a run.
        SampleRun run(c.needed, [](const Acceleration& a) { return a.x > 1; });
        std::string got;
        for (double x : c.xs) got += run.add({x, 0, -1, 0}) ? 'y' : '.';
        EXPECT_EQ(got, c.complete);
    }
}

TEST(SampleRun, TheCountStopsAtWhatIsNeededAndResetStartsAgain) {
    SampleRun run(2, [](const Acceleration& a) { return a.z > 0.5; });
    // Far more samples than needed: the count must stay at 2 and not grow with them.
    for (int i = 0; i < 40000; ++i) run.add({0, 0, 1, 0});
    EXPECT_EQ(run.count(), 2) << "no overflow however long the phone lies face down";
    run.reset();
    EXPECT_FALSE(run.add({0, 0, 1, 0}));
    EXPECT_TRUE(run.add({0, 0, 1, 0}));
}

}  // namespace
