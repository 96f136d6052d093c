/*
 * Calls the static functions the game uses to talk to its shell and compares the exact JSON that
 * arrives in the fixture's list of sent commands, along with the log lines. Most tests replace the
 * level lookup with one that recognises a fake layer, so sharing for help can be tried inside and
 * outside a level; the last test puts the real lookup back. Coins, visit flags and game events are
 * checked where a function changes them without sending anything, or besides sending.
 */
#include "app/CommonInterface.hpp"

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "AppFixture.hpp"
#include "app/BridgeCommand.hpp"
#include "app/GameEvents.hpp"
#include "levels/framework/GameSceneTemplate.hpp"
#include "levels/framework/LevelControler.hpp"
#include "stage/scene/Layer.hpp"
#include "stage/scene/Scene.hpp"

namespace {

// A layer that the level lookup counts as a level: the services are tested apart from
// the levels' art and rules.
class FakeLevel : public stage::Layer {
  public:
    static FakeLevel* create(int tag) {
        auto* level = stage::makeAutoreleased<FakeLevel>();
        level->tag_ = tag;
        return level;
    }
    int tag_ = 0;
};

}  // namespace

class CommonInterfaceTest : public AppFixture {
  protected:
    // Fills just the third hook, which receives a layer and answers with its tag if it is a
    // FakeLevel and with nothing otherwise. A null layer also gives nothing, because dynamic_cast
    // passes null through.
    CommonInterfaceTest() {
        LevelLookup::install({nullptr, nullptr, [](stage::Node* layer) -> std::optional<int> {
                                  auto* level = dynamic_cast<FakeLevel*>(layer);
                                  return level ? std::optional<int>(level->tag_) : std::nullopt;
                              }});
    }
    // Makes the level the first child of the running scene, which is the place where sharing for
    // help looks for it.
    void enterLevel(int tag) {
        stage::Scene* scene = stage::Scene::create();
        scene->addChild(FakeLevel::create(tag));
        stage.run(scene);
    }
    // Runs send and returns the single command it produced. Earlier commands are dropped first, so
    // the count belongs to this call alone. A wrong count does not stop the test, hence the guard
    // against calling back() on an empty list.
    std::string sentOnly(const std::function<void()>& send) {
        sent.clear();
        send();
        EXPECT_EQ(sent.size(), 1u);
        return sent.empty() ? "" : sent.back();
    }
};

TEST_F(CommonInterfaceTest, CommandTextsWithTheirLogLines) {
    struct Case {
        std::function<void()> send;
        const char* text;
        // Null where the test expects no particular log line of the function's own.
        const char* logLine;
    };
    const std::vector<Case> cases = {
        {[] { CommonInterface::adWallShow(7); }, R"({"group":"ad", "func":"openAdWall", "attr":{}})",
         "展示广告墙"},
        {CommonInterface::checkAdWallScore, R"({"group":"ad", "func":"checkAdWallScore", "attr":{}})",
         "检查积分广告墙"},
        {CommonInterface::adScreenShow, R"({"group":"ad", "func":"openAdFullScreen", "attr":{}})",
         "展示插屏广告"},
        {CommonInterface::adGameStartScreenAdShow,
         R"({"group":"ad", "func":"adGameStartScreenAdShow", "attr":{}})", "展示插屏广告"},
        {CommonInterface::adVideo, R"({"group":"ad", "func":"open17bi", "attr":{}})", "播放视频广告"},
        {CommonInterface::goMoreGameAddress, R"({"group":"about", "func":"otherMoreGameAddress", "attr":{}})",
         "小关卡：更多游戏推荐,(备注：不是最后那个板块的，是一直在小关卡的。)"},
        {CommonInterface::goStartGameShowGameKey, R"({"group":"about", "func":"newGameAddress", "attr":{}})",
         nullptr},
        {CommonInterface::feedback, R"({"group":"about", "func":"feedback", "attr":{}})", nullptr},
        {CommonInterface::commentUs, R"({"group":"about", "func":"comment", "attr":{}})", nullptr},
        {CommonInterface::aboutUs, R"({"group":"about", "func":"about", "attr":{}})", nullptr},
    };
    for (const Case& c : cases) {
        stage.clearLog();
        EXPECT_EQ(sentOnly(c.send), c.text);
        if (c.logLine) {
            EXPECT_TRUE(stage.logged(c.logLine)) << c.text;
        }
        // These two lines frame the delivery of each command: the first reports that the receiving
        // function exists, the second that the call is over. The second has to be the very last
        // line, so nothing may be logged after it.
        EXPECT_TRUE(stage.logged("jni->com/Marlowtide/Knotwork/utils/JniUtils/callJni:此函数存在")) << c.text;
        EXPECT_EQ(stage.logLines().back(), "jni-java函数执行完毕") << c.text;
    }
}

TEST_F(CommonInterfaceTest, VideoOffersBecomeFullScreenAdsWhileHidden) {
    config().setIsHidden(true);
    EXPECT_EQ(sentOnly(CommonInterface::adVideo), R"({"group":"ad", "func":"openAdFullScreen", "attr":{}})");
    // Switching the flag back shows that it is read on each call and not remembered from the first
    // one.
    config().setIsHidden(false);
    EXPECT_EQ(sentOnly(CommonInterface::adVideo), R"({"group":"ad", "func":"open17bi", "attr":{}})");
}

TEST_F(CommonInterfaceTest, PassOfTheCurrentLevelCarriesABareTag) {
    // The level is written straight to the store, past the config's setters, and has to come out
    // as the JSON number 7 without quotes.
    store.setIntegerForKey("key_current_level", 7);
    EXPECT_EQ(sentOnly(CommonInterface::statisticalPassLevel),
              R"({"group":"umeng", "func":"pass", "attr":{"tag":7}})");
}

TEST_F(CommonInterfaceTest, ShareOutsideALevel) {
    // Pairs each function with the func name it must send. The two do not follow one pattern, as
    // weixinfriendShare and "weixin_circle" show, so the names are spelled out.
    const std::vector<std::pair<std::function<void(bool)>, const char*>> networks = {
        {CommonInterface::twitterShare, "twitter"},
        {CommonInterface::faceBookShare, "facebook"},
        {CommonInterface::weiboShare, "sina_weibo"},
        {CommonInterface::qzoneShare, "qzone"},
        {CommonInterface::tencentweiboShare, "tencent_weibo"},
        {CommonInterface::weixinfriendShare, "weixin_circle"},
        {CommonInterface::douBanShare, "douban"},
    };
    stage::Scene* screen = stage::Scene::create();  // a screen that is not a level
    screen->addChild(stage::Layer::create());
    stage.run(screen);
    for (const auto& [share, network] : networks) {
        // A plain share works from any screen and carries no levelTag.
        EXPECT_EQ(sentOnly([&] { share(false); }),
                  std::string(R"({"group":"share", "func":")") + network + R"(", "attr":{"isHelp":false}})");
        // Cleared by hand because sentOnly would demand exactly one command, and here none may be
        // sent.
        sent.clear();
        share(true);
        EXPECT_TRUE(sent.empty()) << "a help request outside a level sends nothing: " << network;
    }
    EXPECT_TRUE(stage.logged("share for help outside a level: nothing sent"));
}

TEST_F(CommonInterfaceTest, ShareForHelpInALevel) {
    enterLevel(12);
    EXPECT_EQ(sentOnly([] { CommonInterface::qzoneShare(true); }),
              R"({"group":"share", "func":"qzone", "attr":{"isHelp":true, "levelTag":12}})");
    // The flag adds isPassAll between isHelp and levelTag; while it is off the member is left out
    // instead of being sent as false.
    config().setIsPassAllLevelShareHelp(true);
    EXPECT_EQ(
        sentOnly([] { CommonInterface::qzoneShare(true); }),
        R"({"group":"share", "func":"qzone", "attr":{"isHelp":true, "isPassAll":true, "levelTag":12}})");
    // The level is still running and the flag is still on, yet a plain share mentions neither.
    EXPECT_EQ(sentOnly([] { CommonInterface::qzoneShare(false); }),
              R"({"group":"share", "func":"qzone", "attr":{"isHelp":false}})");
}

TEST_F(CommonInterfaceTest, HelpNeedsTheLevelAsTheScenesFirstChild) {
    stage::Scene* scene = stage::Scene::create();
    scene->addChild(stage::Layer::create());
    // The level is present, but in second place. The plain layer in front of it is the one
    // examined, so no help request goes out.
    scene->addChild(FakeLevel::create(3));
    stage.run(scene);
    sent.clear();
    CommonInterface::weiboShare(true);
    EXPECT_TRUE(sent.empty());

    // With no children at all there is no first child to examine, and the request has to end
    // quietly.
    stage.run(stage::Scene::create());
    CommonInterface::weiboShare(true);
    EXPECT_TRUE(sent.empty()) << "a scene without children";
}

TEST_F(CommonInterfaceTest, MoreVersionUrlIsAnEscapedJsonString) {
    // The list is flat, a name followed by its address, so entry n has its address in field 2n + 1
    // counted from 0: entry 0 reads field 1 and entry 1 reads field 3. The second address holds
    // quotes, a backslash and a tab to exercise the escaping.
    config().setMoreVersion("plain|https://a.example/x?y=1|tricky|https://b.example/\"q\"\\path\t");
    EXPECT_EQ(sentOnly([] { CommonInterface::goMoreVresion(0); }),
              R"({"group":"about", "func":"forward", "attr":{"url":"https://a.example/x?y=1"}})");
    const std::string tricky = sentOnly([] { CommonInterface::goMoreVresion(1); });
    EXPECT_EQ(tricky,
              R"({"group":"about", "func":"forward", "attr":{"url":"https://b.example/\"q\"\\path\t"}})");
    // Reading the command back proves that the escapes stand for the original address, character
    // by character.
    const auto back = BridgeCommand::parse(tricky);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->stringAttr("url"), "https://b.example/\"q\"\\path\t");
}

TEST_F(CommonInterfaceTest, MoreVersionOutsideTheListSendsNothing) {
    CommonInterface::goMoreVresion(0);
    EXPECT_TRUE(stage.logged("goMoreVresion: no entry 0 in the more-versions list of 0, nothing sent"));
    config().setMoreVersion("one|https://one.example");
    // One pair makes 0 the sole valid index, so 1 lies just past the end and -1 just before the
    // start.
    CommonInterface::goMoreVresion(1);
    CommonInterface::goMoreVresion(-1);
    EXPECT_TRUE(sent.empty());
}

TEST_F(CommonInterfaceTest, WithoutAShellTheCommandIsDroppedAndLogged) {
    // A null receiver stands for a missing shell. The log then says that the function does not
    // exist, but the closing line still follows.
    JniUtil::setReceiver(nullptr);
    CommonInterface::feedback();
    EXPECT_TRUE(stage.logged("jni->com/Marlowtide/Knotwork/utils/JniUtils/callJni:此函数不存在"));
    EXPECT_EQ(stage.logLines().back(), "jni-java函数执行完毕");
}

TEST_F(CommonInterfaceTest, SuccessfulShareEarnsFiveCoins) {
    // Zeroed first so that the 5 read below must come from this share. A new player has 150 coins,
    // which gives 155.
    config().setScoreChange(0);
    CommonInterface::successShare();
    EXPECT_EQ(config().getScore(), 155);
    EXPECT_EQ(config().getScoreChange(), 5);
    EXPECT_TRUE(stage.logged("分享成功"));
    EXPECT_TRUE(sent.empty());
}

TEST_F(CommonInterfaceTest, RatingAndNewGameLinksStartAVisit) {
    // Both calls raise a flag that marks the player as away on a visit; GameApp looks at these
    // flags when the game returns to the foreground.
    CommonInterface::commentUs();
    EXPECT_TRUE(config().getIsCommentLink());
    CommonInterface::goStartGameShowGameKey();
    EXPECT_TRUE(config().getIsDownNewGame());
}

TEST_F(CommonInterfaceTest, QuietOperationsSendNothing) {
    CommonInterface::gameingShowGoodComment();
    CommonInterface::showLOL();
    CommonInterface::statisticalTips();
    CommonInterface::statisticalSkip();
    EXPECT_TRUE(sent.empty());
    EXPECT_TRUE(stage.logged("游戏中，过关弹出好评"));
}

TEST_F(CommonInterfaceTest, EveryCommandAndCoinChangeReachesTheGameEvents) {
    struct Recorder : GameEvents {
        std::vector<std::string> commands;
        std::vector<std::pair<int, int>> scores;
        void bridge(const std::string& json) override { commands.push_back(json); }
        void score(int value, int delta) override { scores.emplace_back(value, delta); }
    } recorder;
    // Touched before the recorder is installed, so that nothing the first use of the settings may
    // report ends up in the recordings compared below.
    config();
    GameEvents* previous = setGameEvents(&recorder);
    JniUtil::setReceiver(nullptr);  // also undeliverable commands are seen
    CommonInterface::feedback();
    CommonInterface::successShare();
    // The recorder is a local object held by plain pointer, so the previous listener has to be
    // back before this test returns.
    setGameEvents(previous);
    EXPECT_EQ(recorder.commands,
              std::vector<std::string>{R"({"group":"about", "func":"feedback", "attr":{}})"});
    // The pair is the new total and the change: 150 + 5 = 155, and 5.
    EXPECT_EQ(recorder.scores, (std::vector<std::pair<int, int>>{{155, 5}}));
}

TEST_F(CommonInterfaceTest, ShareForHelpInARealLevel) {
    // The level registry answers the level questions once it exists.
    LevelControler::purgeControler();
    // Undoes the fake lookup installed by the fixture's constructor; without this a
    // GameSceneTemplate would not count as a level.
    LevelLookup::restoreDefaults();
    ASSERT_NE(LevelControler::shareControler(), nullptr);
    GameSceneTemplate* level = GameSceneTemplate::create();
    level->setLevelTag(12);
    stage::Scene* scene = stage::Scene::create();
    scene->addChild(level);
    stage.run(scene);

    EXPECT_EQ(sentOnly([] { CommonInterface::weixinfriendShare(true); }),
              R"({"group":"share", "func":"weixin_circle", "attr":{"isHelp":true, "levelTag":12}})");
    // Drops the registry again so that it does not carry over into later tests.
    LevelControler::purgeControler();
}
