#include "NativeHost.hpp"

#if KNOTWORK_JNI_GL
#include <EGL/egl.h>
#endif

#include "JavaShell.hpp"
#include "app/GameApp.hpp"
#include "app/JniUtil.hpp"
#include "stage/core/Log.hpp"
#include "stage/input/AccelerometerDispatcher.hpp"
#include "stage/input/KeypadDispatcher.hpp"
#include "stage/platform/SettingsStore.hpp"
#include "stage/resources/FileSystem.hpp"
#include "stage/resources/FontLibrary.hpp"
#include "stage/scene/Director.hpp"

NativeHost& NativeHost::shared() {
    static NativeHost host;
    return host;
}

void NativeHost::setContext(const std::string& writableDir, const std::string& resourceDir,
                            const std::string& language) {
    if (isRunning()) {
        stage::log("native context: the game already runs, the new context is ignored");
        return;
    }
    platform_.setLanguage(NativePlatform::languageOf(language));
    if (!resourceDir.empty()) stage::FileSystem::shared().setResourceRoot(resourceDir);
    if (!writableDir.empty()) {
        platform_.setWritablePath(writableDir);
        settings_ = std::make_unique<stage::FileSettingsStore>(platform_.writablePath());
        stage::SettingsStore::setShared(settings_.get());
    }
    contextSet_ = true;
    deliverHeld();
}

void NativeHost::notify(std::function<void()> deliver) {
    if (contextSet_ || app_) {
        deliver();
        return;
    }
    held_.push_back(std::move(deliver));
}

void NativeHost::deliverHeld() {
    std::vector<std::function<void()>> held;
    held.swap(held_);
    for (const auto& deliver : held) deliver();
}

void NativeHost::installServices() {
    // The shipped Chinese face holds only the game's own characters; anything else (a
    // text the shell sends) is drawn from the phone's own CJK face.
    for (const char* face : {"/system/fonts/NotoSansCJK-Regular.ttc", "/system/fonts/NotoSansSC-Regular.otf",
                             "/system/fonts/DroidSansFallback.ttf"}) {
        if (stage::FileSystem::shared().exists(face)) {
            stage::FontLibrary::shared().setFallbackFace("fzktjt.ttf", face);
            break;
        }
    }
    stage::Director& director = stage::Director::shared();
    director.setPlatform(&platform_);
    if (!director.renderer()) director.setRenderer(&recorder_);
    director.setAudioPlayer(&audio_);
    if (!settings_)
        stage::log("native init: no writable folder from the shell, settings are kept in memory only");
    if (JavaShell::shared().hasCallJni())
        JniUtil::setReceiver([](const std::string& json) { JavaShell::shared().callJni(json); });
}

void NativeHost::useCurrentContext(int width, int height) {
#if KNOTWORK_JNI_GL
    if (eglGetCurrentContext() == EGL_NO_CONTEXT) {
        if (!gl_ && !toldNoContext_) {
            stage::log("native init: no GL context is current; frames are recorded, not drawn");
            toldNoContext_ = true;
        }
        return;
    }
    if (!gl_) {
        if (!pixels_) pixels_ = std::make_unique<stage::SdlPixelSources>();
        auto gl = std::make_unique<stage::GlRenderer>(pixels_->images(), pixels_->glyphs());
        if (!gl->isReady()) {
            stage::log("native init: the GL renderer cannot start; frames are recorded, not drawn");
            return;
        }
        gl_ = gl.release();
        stage::log("native init: drawing with OpenGL ES 2 on %s", gl_->glRendererName().c_str());
    } else if (gl_->hasLostContext()) {
        // The shell made a new context (the old one went with its surface): the old
        // names are invalid, so the pictures and labels load again into this one.
        stage::log("native init: a new GL context; pictures and labels load again");
        gl_->contextLost();
    }
    gl_->setOutput(width, height);
    // A surface that keeps its picture across swaps (the shell asked for
    // EGL_SWAP_BEHAVIOR_PRESERVED_BIT) needs no frame drawn again that changes nothing.
    EGLint behaviour = 0;
    const bool preserved = eglQuerySurface(eglGetCurrentDisplay(), eglGetCurrentSurface(EGL_DRAW),
                                           EGL_SWAP_BEHAVIOR, &behaviour) == EGL_TRUE &&
                           behaviour == EGL_BUFFER_PRESERVED;
    gl_->setSkipUnchangedFrames(preserved);
    if (preserved) stage::log("native init: the surface keeps its picture; unchanged frames are not drawn");
    stage::Director::shared().setRenderer(gl_);
#else
    (void)width;
    (void)height;
#endif
}

void NativeHost::init(int width, int height) {
    useCurrentContext(width, height);
    stage::Director& director = stage::Director::shared();
    const stage::Size frame{static_cast<float>(width), static_cast<float>(height)};
    // A surface made again (turned, or back from the background) may have another
    // size: the running screen keeps its layout, the picture is fitted to the new one.
    if (director.hasView() || app_) {
        if (width > 0 && height > 0 && !(director.getFrameSize() == frame)) director.setFrameSize(frame);
        return;
    }
    installServices();
    if (!held_.empty()) {
        stage::log("native init: %zu notification(s) came before any context; delivered now", held_.size());
        contextSet_ = true;
        deliverHeld();
    }
    director.setFrameSize(frame);
    app_ = new GameApp();
    app_->run();
}

bool NativeHost::renderFrame() {
    if (!app_) return false;
    stage::Director::shared().mainLoop();
#if KNOTWORK_JNI_GL
    if (gl_ && stage::Director::shared().renderer() == gl_) return !gl_->lastFrameSkipped();
#endif
    return true;
}

std::vector<stage::TouchDispatcher::Point> NativeHost::toDesign(
    const std::vector<stage::TouchDispatcher::Point>& pixels, Phase phase) {
    const stage::Viewport view = stage::Director::frameViewport(stage::Director::shared().getFrameSize());
    std::vector<stage::TouchDispatcher::Point> design;
    design.reserve(pixels.size());
    for (const auto& p : pixels) {
        // A finger that comes down in a band beside the picture touches nothing, to
        // its end; one that slides off the picture stays on its edge.
        if (phase == Phase::Began) {
            if (view.toDesign(p.location)) {
                inBand_.erase(p.id);
            } else {
                inBand_.insert(p.id);
                continue;
            }
        } else if (inBand_.count(p.id)) {
            if (phase == Phase::Ended) inBand_.erase(p.id);
            continue;
        }
        design.push_back({p.id, view.clampToVisible(view.toDesignUnclamped(p.location))});
    }
    return design;
}

void NativeHost::touchesBegan(const std::vector<stage::TouchDispatcher::Point>& pixels) {
    if (!app_) return;
    const auto design = toDesign(pixels, Phase::Began);
    if (!design.empty()) stage::Director::shared().touchDispatcher().began(design);
}

void NativeHost::touchesMoved(const std::vector<stage::TouchDispatcher::Point>& pixels) {
    if (!app_) return;
    const auto design = toDesign(pixels, Phase::Moved);
    if (!design.empty()) stage::Director::shared().touchDispatcher().moved(design);
}

void NativeHost::touchesEnded(const std::vector<stage::TouchDispatcher::Point>& pixels) {
    if (!app_) return;
    const auto design = toDesign(pixels, Phase::Ended);
    if (!design.empty()) stage::Director::shared().touchDispatcher().ended(design);
}

void NativeHost::touchesCancelled(const std::vector<stage::TouchDispatcher::Point>& pixels) {
    if (!app_) return;
    const auto design = toDesign(pixels, Phase::Ended);
    if (!design.empty()) stage::Director::shared().touchDispatcher().cancelled(design);
}

void NativeHost::accelerometer(double x, double y, double z, double timestampSeconds) {
    if (!app_) return;
    // The framework's sample is the direction of gravity in g: the opposite of what
    // the sensor measures.
    stage::Acceleration sample;
    sample.x = -x / kStandardGravity;
    sample.y = -y / kStandardGravity;
    sample.z = -z / kStandardGravity;
    sample.timestamp = timestampSeconds;
    stage::Director::shared().accelerometer().deliver(sample);
}

bool NativeHost::keyDown(int keyCode) {
    if (!app_) return false;
    if (keyCode == kKeyBack) {
        stage::Director::shared().keypadDispatcher().backClicked();
        return true;
    }
    if (keyCode == kKeyMenu) {
        stage::Director::shared().keypadDispatcher().menuClicked();
        return true;
    }
    return false;
}

void NativeHost::pause() {
    if (!app_) return;
    // Fingers down when the app leaves never come up: end them now.
    stage::Director::shared().touchDispatcher().cancelAll();
    inBand_.clear();
    app_->didEnterBackground();
}

void NativeHost::resume() {
    if (app_) app_->willEnterForeground();
}
