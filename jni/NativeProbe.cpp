// A read-only view of the game's state for the shell's round-trip test, as
// "key=value" lines. Not called by the shell itself.
#include <jni.h>

#include <cstdio>
#include <string>

#include "app/GameConfig.hpp"
#include "app/Utf8.hpp"
#include "stage/core/Dictionary.hpp"
#include "stage/core/String.hpp"
#include "stage/input/AccelerometerDispatcher.hpp"
#include "stage/input/TouchDispatcher.hpp"
#include "stage/scene/Director.hpp"
#include "stage/scene/Scene.hpp"

namespace {

std::string describe() {
    std::string out;
    const auto line = [&out](const std::string& key, const std::string& value) {
        out += key + "=" + value + "\n";
    };
    const auto flag = [](bool b) { return std::string(b ? "true" : "false"); };

    GameConfig* config = GameConfig::shareConfig();
    line("score", std::to_string(config->getScore()));
    line("removeAd", flag(config->getIsRemoveAD()));
    line("hidden", flag(config->getIsHidden()));
    line("showGameKey", flag(config->getIsShowGameKey()));
    line("dmScore", std::to_string(config->getDMScore()));
    line("chinese", flag(config->getIsLanguageChinese()));
    const stage::Array* versions = config->getMoreVersion();
    line("moreVersion.count", std::to_string(versions->count()));
    for (std::size_t i = 0; i < versions->count(); ++i) {
        const auto* record = dynamic_cast<const stage::Dictionary*>(versions->objectAtIndex(i));
        const auto* name = record ? record->objectForKeyAs<stage::String>("name") : nullptr;
        const auto* url = record ? record->objectForKeyAs<stage::String>("url") : nullptr;
        line("moreVersion." + std::to_string(i) + ".name", name ? name->getString() : "");
        line("moreVersion." + std::to_string(i) + ".url", url ? url->getString() : "");
    }

    stage::Director& director = stage::Director::shared();
    line("animating", flag(director.isAnimating()));
    line("paused", flag(director.isPaused()));
    line("scene", flag(director.getRunningScene() != nullptr));
    line("winSize", std::to_string(static_cast<int>(director.getWinSize().width)) + "x" +
                        std::to_string(static_cast<int>(director.getWinSize().height)));
    const stage::TouchList down = director.touchDispatcher().touchesDown();
    line("touches", std::to_string(down.size()));
    if (!down.empty()) {
        const stage::Vec2 at = down.front()->getLocation();
        line("touch0", std::to_string(static_cast<int>(at.x)) + "," + std::to_string(static_cast<int>(at.y)));
    }
    const stage::Acceleration& a = director.accelerometer().last();
    char accel[96];
    std::snprintf(accel, sizeof accel, "%.3f,%.3f,%.3f", a.x, a.y, a.z);
    line("accel", accel);
    return out;
}

}  // namespace

extern "C" JNIEXPORT jstring JNICALL Java_com_Marlowtide_Knotwork_test_NativeProbe_gameState(JNIEnv* env,
                                                                                             jclass) {
    // UTF-16, not modified UTF-8: the records may hold any character.
    const std::u16string text = Utf8::toUtf16(describe());
    return env->NewString(reinterpret_cast<const jchar*>(text.data()), static_cast<jsize>(text.size()));
}
