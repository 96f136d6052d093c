// Easing curves: their values, their exact ends, and what an eased drop covers.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "stage/actions/Actions.hpp"
#include "stage/math/Easing.hpp"
#include "stage/scene/Scene.hpp"
#include "stage/testkit/TestStage.hpp"

using namespace stage;

namespace {

// One point on a curve: f(t) must give expected. The name is also used as the test's name.
struct CurveCase {
    const char* name;
    std::function<float(float)> f;
    float t;
    float expected;
};

class EasingCurves : public ::testing::TestWithParam<CurveCase> {};

TEST_P(EasingCurves, GiveTheDefinedValue) {
    const CurveCase& c = GetParam();
    // The curves work in float, so a small tolerance is needed here; only the two ends are held to
    // exact equality, in EasingEnds.
    EXPECT_NEAR(c.f(c.t), c.expected, 1e-5) << c.name << " at " << c.t;
}

// The expected values of the back curves are computed from the library's own constant, so they
// follow it if it changes.
const float s = kBackOvershoot;

INSTANTIATE_TEST_SUITE_P(
    Cases, EasingCurves,
    ::testing::Values(
        // A 0.8 s drop at 0.4 s and 0.6 s: 1/8 and 27/64 of the way.
        CurveCase{"in_rate_3_half", [](float x) { return easeIn(x, 3); }, 0.5f, 1.0f / 8},
        CurveCase{"in_rate_3_three_quarters", [](float x) { return easeIn(x, 3); }, 0.75f, 27.0f / 64},
        CurveCase{"in_rate_6", [](float x) { return easeIn(x, 6); }, 0.5f, 1.0f / 64},
        CurveCase{"out_rate_3", [](float x) { return easeOut(x, 3); }, 0.125f, 0.5f},
        CurveCase{"out_rate_6", [](float x) { return easeOut(x, 6); }, 1.0f / 64, 0.5f},
        CurveCase{"back_in_dips_below_zero", [](float x) { return easeBackIn(x); }, 0.5f,
                  0.25f * ((s + 1) * 0.5f - s)},
        CurveCase{"back_in_formula", [](float x) { return easeBackIn(x); }, 0.8f,
                  0.64f * ((s + 1) * 0.8f - s)},
        CurveCase{"back_out_overshoots", [](float x) { return easeBackOut(x); }, 0.5f,
                  1 - 0.25f * ((s + 1) * 0.5f - s)},
        CurveCase{"back_out_formula", [](float x) { return easeBackOut(x); }, 0.3f,
                  0.49f * ((s + 1) * -0.7f + s) + 1}),
    [](const ::testing::TestParamInfo<CurveCase>& p) { return std::string(p.param.name); });

struct EndsCase {
    const char* name;
    std::function<float(float)> f;
};

class EasingEnds : public ::testing::TestWithParam<EndsCase> {};

// Compared without tolerance, because an eased action must start and finish exactly on its end
// values. The cases include a rate below one, 0.7.
TEST_P(EasingEnds, AreExactlyZeroAndOne) {
    const EndsCase& c = GetParam();
    EXPECT_EQ(c.f(0), 0.0f) << c.name;
    EXPECT_EQ(c.f(1), 1.0f) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Cases, EasingEnds,
                         ::testing::Values(EndsCase{"in_3", [](float x) { return easeIn(x, 3); }},
                                           EndsCase{"in_0_7", [](float x) { return easeIn(x, 0.7f); }},
                                           EndsCase{"out_6", [](float x) { return easeOut(x, 6); }},
                                           EndsCase{"back_in", [](float x) { return easeBackIn(x); }},
                                           EndsCase{"back_out", [](float x) { return easeBackOut(x); }}),
                         [](const ::testing::TestParamInfo<EndsCase>& p) {
                             return std::string(p.param.name);
                         });

// The back-out drop sinks about a tenth below its end before it settles on it.
TEST(EasingShapes, BackOutPeaksAboutTenPercentPastTheEnd) {
    float peak = 0;
    // The cast comes before the division because i / 1000 in integers would be 0 for every i below
    // 1000 and the peak would be missed.
    for (int i = 0; i <= 1000; ++i) peak = std::max(peak, easeBackOut(static_cast<float>(i) / 1000));
    EXPECT_NEAR(peak, 1.1f, 0.01f);
}

// ease wraps a plain move in the easing action under test, so each case goes through the action
// classes and not just the curve functions.
struct DropCase {
    const char* name;
    std::function<ActionInterval*(ActionInterval*)> ease;
    float at;        // seconds into a 0.8 s drop of 640
    float fraction;  // of the way covered
};

class EasedDrop : public ::testing::TestWithParam<DropCase> {
  protected:
    testkit::TestStage stage;
};

TEST_P(EasedDrop, CoversTheEasedShareOfItsWay) {
    const DropCase& c = GetParam();
    Scene* scene = Scene::create();
    Node* stone = Node::create();
    stone->setPosition({100, 640});
    scene->addChild(stone);
    stage.run(scene);
    // The move covers 640 in 0.8 s, so at 0.4 s the linear share is 0.5 and an ease-in of rate 3
    // turns it into 1/8.
    stone->runAction(c.ease(MoveTo::create(0.8f, {100, 0})));
    // The first step only starts the action, and time is counted from there. If it counted, the
    // 0.4 s case would stand at 0.45 s and cover about 0.178 of the way, not 0.125.
    stage.step(0.05f);
    stage.runFor(c.at, 0.05f);
    // The stone falls from 640 towards 0, so the difference is the distance covered: for 1/8 it is
    // 80, with the stone at 560.
    EXPECT_NEAR(640 - stone->getPositionY(), 640 * c.fraction, 0.05f) << c.name;
}

// The last case runs to 1.0 s, past the 0.8 s duration, to show that the stone rests on its end
// after overshooting it.
INSTANTIATE_TEST_SUITE_P(
    Cases, EasedDrop,
    ::testing::Values(
        DropCase{"in_3_at_0_4", [](ActionInterval* a) { return EaseIn::create(a, 3); }, 0.4f, 1.0f / 8},
        DropCase{"in_3_at_0_6", [](ActionInterval* a) { return EaseIn::create(a, 3); }, 0.6f, 27.0f / 64},
        DropCase{"out_3_at_0_1", [](ActionInterval* a) { return EaseOut::create(a, 3); }, 0.1f, 0.5f},
        DropCase{"back_in_at_0_4", [](ActionInterval* a) { return EaseBackIn::create(a); }, 0.4f,
                 0.25f * ((s + 1) * 0.5f - s)},
        DropCase{"back_out_at_0_4", [](ActionInterval* a) { return EaseBackOut::create(a); }, 0.4f,
                 1 - 0.25f * ((s + 1) * 0.5f - s)},
        DropCase{"back_out_lands", [](ActionInterval* a) { return EaseBackOut::create(a); }, 1.0f, 1}),
    [](const ::testing::TestParamInfo<DropCase>& p) { return std::string(p.param.name); });

}  // namespace
