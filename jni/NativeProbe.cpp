// A view of the game's state for the shell's round-trip tests, as "key=value" lines,
// and what those tests need around it: a GL context on the calling thread standing in
// for the phone's surface, the pixels drawn into it, the SDL renderer's picture of the
// same frame, and a sound played through the game's sound gate. Not called by the
// shell itself.
#include <jni.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app/GameConfig.hpp"
#include "app/Utf8.hpp"
#include "app/VoiceUtil.hpp"
#include "stage/core/Dictionary.hpp"
#include "stage/core/EventObserver.hpp"
#include "stage/core/String.hpp"
#include "stage/input/AccelerometerDispatcher.hpp"
#include "stage/input/TouchDispatcher.hpp"
#include "stage/scene/Director.hpp"
#include "stage/scene/Scene.hpp"
#include "stage/scene/TransitionScene.hpp"

#if KNOTWORK_PROBE_GL
#include <GLES2/gl2.h>

#include "EglContext.hpp"
#include "stage/sdl/SdlRenderer.hpp"
#endif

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
    // The running screen's layer class ("MainScene"), through a transition to the new one.
    stage::Scene* scene = director.getRunningScene();
    if (auto* transition = dynamic_cast<stage::TransitionScene*>(scene)) scene = transition->getInScene();
    line("screen",
         scene && !scene->getChildren().empty() ? stage::className(*scene->getChildren().front()) : "");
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

jbyteArray bytesOf(JNIEnv* env, const std::vector<std::uint8_t>& bytes) {
    jbyteArray out = env->NewByteArray(static_cast<jsize>(bytes.size()));
    if (out)
        env->SetByteArrayRegion(out, 0, static_cast<jsize>(bytes.size()),
                                reinterpret_cast<const jbyte*>(bytes.data()));
    return out;
}

#if KNOTWORK_PROBE_GL
std::unique_ptr<gltest::EglContext>& context() {
    static std::unique_ptr<gltest::EglContext> egl;
    return egl;
}
#endif

}  // namespace

extern "C" {

// A GL ES 2 context current on the calling thread whose window is a `width` x
// `height` pbuffer; "" when made, else why not.
JNIEXPORT jstring JNICALL Java_com_Marlowtide_Knotwork_test_NativeProbe_openGlContext(JNIEnv* env, jclass,
                                                                                      jint width,
                                                                                      jint height) {
#if KNOTWORK_PROBE_GL
    context() = std::make_unique<gltest::EglContext>();
    const bool made = context()->open(width, height);
    const std::string error = made ? "" : context()->error();
    if (!made) context().reset();
    return env->NewStringUTF(error.c_str());
#else
    (void)width;
    (void)height;
    return env->NewStringUTF("this build has no GL renderer");
#endif
}

#if KNOTWORK_PROBE_GL
// The context and every GL object in it destroyed, as when the phone drops a surface.
JNIEXPORT void JNICALL Java_com_Marlowtide_Knotwork_test_NativeProbe_closeGlContext(JNIEnv*, jclass) {
    context().reset();
}

// The window's pixels: RGBA, top row first; null when they cannot be read.
JNIEXPORT jbyteArray JNICALL Java_com_Marlowtide_Knotwork_test_NativeProbe_glPicture(JNIEnv* env, jclass,
                                                                                     jint width,
                                                                                     jint height) {
    if (width <= 0 || height <= 0) return nullptr;
    const std::size_t row = static_cast<std::size_t>(width) * 4;
    std::vector<std::uint8_t> bottomUp(row * static_cast<std::size_t>(height));
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    if (glGetError() != GL_NO_ERROR) return nullptr;
    std::vector<std::uint8_t> rgba(bottomUp.size());
    for (int y = 0; y < height; ++y)
        std::copy_n(bottomUp.data() + static_cast<std::size_t>(height - 1 - y) * row, row,
                    rgba.data() + static_cast<std::size_t>(y) * row);
    return bytesOf(env, rgba);
}

// The frame on the stage now drawn again by the SDL software renderer, `width` x
// `height` pixels, RGBA top row first; the stage's renderer stays what it was.
JNIEXPORT jbyteArray JNICALL Java_com_Marlowtide_Knotwork_test_NativeProbe_sdlPicture(JNIEnv* env, jclass,
                                                                                      jint width,
                                                                                      jint height) {
    const std::unique_ptr<stage::SdlRenderer> software = stage::SdlRenderer::createOffscreen(width, height);
    if (!software) return nullptr;
    stage::Director& director = stage::Director::shared();
    stage::Renderer* drawing = director.renderer();
    director.setRenderer(software.get());
    director.drawScene();
    director.setRenderer(drawing);
    int w = 0, h = 0;
    const std::vector<std::uint8_t> rgba = software->readPixels(&w, &h);
    if (w != width || h != height) return nullptr;
    return bytesOf(env, rgba);
}
#endif

// Through the game's sound gate, as a screen plays it: the effect's id, 0 when muted.
JNIEXPORT jint JNICALL Java_com_Marlowtide_Knotwork_test_NativeProbe_playEffect(JNIEnv* env, jclass,
                                                                                jstring file, jboolean loop) {
    const char* name = env->GetStringUTFChars(file, nullptr);
    if (!name) return 0;
    const int id = VoiceUtil::playEffect(name, loop == JNI_TRUE);
    env->ReleaseStringUTFChars(file, name);
    return id;
}

JNIEXPORT void JNICALL Java_com_Marlowtide_Knotwork_test_NativeProbe_stopBackgroundMusic(JNIEnv*, jclass) {
    VoiceUtil::stopBackgroundMusic(false);
}

JNIEXPORT jstring JNICALL Java_com_Marlowtide_Knotwork_test_NativeProbe_gameState(JNIEnv* env, jclass) {
    // UTF-16, not modified UTF-8: the records may hold any character.
    const std::u16string text = Utf8::toUtf16(describe());
    return env->NewString(reinterpret_cast<const jchar*>(text.data()), static_cast<jsize>(text.size()));
}

}  // extern "C"
