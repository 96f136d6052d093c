// The functions the Java side calls: the library's load hook, the renderer's native
// methods and the shell's seven notifications. Each converts its Java arguments and
// hands over to NativeHost or ShellNotifications; all run on the render thread.
#include <jni.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "JavaShell.hpp"
#include "NativeHost.hpp"
#include "app/JniUtil.hpp"
#include "app/ShellNotifications.hpp"
#include "stage/core/Log.hpp"

namespace {

// JNI 1.4, the version the game was built against.
constexpr jint kJniVersion = 0x00010004;

// A null Java string and an empty one both come out as "", because jstringToChar returns null for
// either. The buffer it hands over is malloc'ed and belongs to the caller, hence the free after
// the copy. Text holding a zero character is cut there, since the copy reads a C string.
std::string stringOf(JNIEnv* env, jstring text) {
    char* bytes = JniUtil::jstringToChar(env, text);
    std::string out = bytes ? bytes : "";
    std::free(bytes);
    return out;
}

// Zips three parallel Java arrays into points. A null array or unequal lengths give an empty list,
// which the touch methods of NativeHost then pass on to nobody, so a damaged event is dropped
// whole instead of pairing a finger with another's position.
std::vector<stage::TouchDispatcher::Point> pointsOf(JNIEnv* env, jintArray ids, jfloatArray xs,
                                                    jfloatArray ys) {
    std::vector<stage::TouchDispatcher::Point> points;
    if (!ids || !xs || !ys) return points;
    const jsize n = env->GetArrayLength(ids);
    if (env->GetArrayLength(xs) != n || env->GetArrayLength(ys) != n) {
        stage::log("touches: %d ids but %d x and %d y positions, ignored", static_cast<int>(n),
                   static_cast<int>(env->GetArrayLength(xs)), static_cast<int>(env->GetArrayLength(ys)));
        return points;
    }
    std::vector<jint> id(static_cast<std::size_t>(n));
    std::vector<jfloat> x(static_cast<std::size_t>(n)), y(static_cast<std::size_t>(n));
    // The Region calls copy into our own vectors, so there are no pinned array elements to release
    // on the way out. With ids {0, 3}, xs {10, 200} and ys {20, 400} the result is finger 0 at
    // (10, 20) and finger 3 at (200, 400).
    env->GetIntArrayRegion(ids, 0, n, id.data());
    env->GetFloatArrayRegion(xs, 0, n, x.data());
    env->GetFloatArrayRegion(ys, 0, n, y.data());
    for (std::size_t i = 0; i < id.size(); ++i) points.push_back({id[i], {x[i], y[i]}});
    return points;
}

}  // namespace

extern "C" {

// Has to run before any other export that takes a string: until load has cached String.getBytes,
// jstringToChar returns null and stringOf turns every text into "".
JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*) {
    if (!JavaShell::shared().load(vm))
        stage::log("JNI_OnLoad: %s.%s%s not found; commands to the shell will be dropped",
                   JniUtil::kClassPath, JniUtil::kMethodName, JniUtil::kMethodSignature);
    // Returned even when the command method is missing, so the library still loads and the game
    // runs without a shell to command. A value the VM does not support would make it refuse the
    // library.
    return kJniVersion;
}

// --- the renderer ---------------------------------------------------------------

JNIEXPORT void JNICALL Java_com_Marlowtide_Knotwork_KnotworkRenderer_nativeSetContext(JNIEnv* env, jclass,
                                                                                      jstring writableDir,
                                                                                      jstring resourceDir,
                                                                                      jstring language) {
    // A null or empty folder is skipped by setContext, not stored as an empty path. The call must
    // come before nativeInit, because a context given to a running game is ignored.
    NativeHost::shared().setContext(stringOf(env, writableDir), stringOf(env, resourceDir),
                                    stringOf(env, language));
}

// Called for every surface, not just the first. Once the game runs, a repeated call only takes up
// the new GL context and refits the picture to the new size.
JNIEXPORT void JNICALL Java_com_Marlowtide_Knotwork_KnotworkRenderer_nativeInit(JNIEnv*, jclass, jint width,
                                                                                jint height) {
    NativeHost::shared().init(width, height);
}

JNIEXPORT jboolean JNICALL Java_com_Marlowtide_Knotwork_KnotworkRenderer_nativeRender(JNIEnv*, jclass) {
    return NativeHost::shared().renderFrame() ? JNI_TRUE : JNI_FALSE;
}

JNIEXPORT void JNICALL Java_com_Marlowtide_Knotwork_KnotworkRenderer_nativeTouchesBegin(JNIEnv*, jclass,
                                                                                        jint id, jfloat x,
                                                                                        jfloat y) {
    // The shell reports a finger going down on its own, so the braces build a list of one point.
    // It stays in surface pixels here; NativeHost converts it and drops fingers that start beside
    // the picture.
    NativeHost::shared().touchesBegan({{id, {x, y}}});
}

JNIEXPORT void JNICALL Java_com_Marlowtide_Knotwork_KnotworkRenderer_nativeTouchesEnd(JNIEnv*, jclass,
                                                                                      jint id, jfloat x,
                                                                                      jfloat y) {
    NativeHost::shared().touchesEnded({{id, {x, y}}});
}

JNIEXPORT void JNICALL Java_com_Marlowtide_Knotwork_KnotworkRenderer_nativeTouchesMove(JNIEnv* env, jclass,
                                                                                       jintArray ids,
                                                                                       jfloatArray xs,
                                                                                       jfloatArray ys) {
    NativeHost::shared().touchesMoved(pointsOf(env, ids, xs, ys));
}

JNIEXPORT void JNICALL Java_com_Marlowtide_Knotwork_KnotworkRenderer_nativeTouchesCancel(JNIEnv* env, jclass,
                                                                                         jintArray ids,
                                                                                         jfloatArray xs,
                                                                                         jfloatArray ys) {
    // NativeHost handles the points like ended ones when it converts them, so a finger that began
    // in a band is forgotten here too and its id can be used again.
    NativeHost::shared().touchesCancelled(pointsOf(env, ids, xs, ys));
}

JNIEXPORT void JNICALL Java_com_Marlowtide_Knotwork_KnotworkRenderer_nativeOnAccelerometer(
    JNIEnv*, jclass, jfloat x, jfloat y, jfloat z, jlong timestampNanos) {
    // Nanoseconds become seconds: 1,500,000,000 gives 1.5. The cast comes first so that the
    // fraction survives. The axes pass through unchanged, as the sign and the scale to g are
    // applied in NativeHost.
    NativeHost::shared().accelerometer(x, y, z, static_cast<double>(timestampNanos) * 1e-9);
}

JNIEXPORT jboolean JNICALL Java_com_Marlowtide_Knotwork_KnotworkRenderer_nativeKeyDown(JNIEnv*, jclass,
                                                                                       jint keyCode) {
    // JNI_TRUE only for the back and menu keys while the game runs; before it has started, even
    // those two report JNI_FALSE.
    return NativeHost::shared().keyDown(keyCode) ? JNI_TRUE : JNI_FALSE;
}

// The return value counts stereo frames, not array elements: an array of 1024 shorts yields 512.
// Unlike touches and keys, this call is not held back until the game has started.
JNIEXPORT jint JNICALL Java_com_Marlowtide_Knotwork_KnotworkRenderer_nativePullAudio(JNIEnv* env, jclass,
                                                                                     jshortArray pcm) {
    if (!pcm) return 0;
    const jsize samples = env->GetArrayLength(pcm);
    // Rounds down to whole left/right pairs. An array of 1025 shorts gives 512 frames, so 1024
    // elements are written and the last one keeps its old content.
    const std::size_t frames = static_cast<std::size_t>(samples) / 2;
    std::vector<std::int16_t> buffer(frames * 2);
    NativeHost::shared().pullAudio(buffer.data(), frames);
    env->SetShortArrayRegion(pcm, 0, static_cast<jsize>(buffer.size()), buffer.data());
    return static_cast<jint>(frames);
}

JNIEXPORT void JNICALL Java_com_Marlowtide_Knotwork_KnotworkRenderer_nativeOnPause(JNIEnv*, jclass) {
    // Also cancels the fingers still down before telling the game, so later end events for them
    // find no touch in progress.
    NativeHost::shared().pause();
}

JNIEXPORT void JNICALL Java_com_Marlowtide_Knotwork_KnotworkRenderer_nativeOnResume(JNIEnv*, jclass) {
    NativeHost::shared().resume();
}

// --- the shell's notifications ------------------------------------------------------

JNIEXPORT void JNICALL Java_com_Marlowtide_Knotwork_utils_JniUtils_domoUpdateScore(JNIEnv*, jclass,
                                                                                   jint total) {
    // The number is captured by value because notify may keep the closure until setContext or init
    // delivers it, long after this call has returned. The other notifications below rely on the
    // same rule.
    NativeHost::shared().notify([total] { ShellNotifications::domoUpdateScore(total); });
}

JNIEXPORT void JNICALL Java_com_Marlowtide_Knotwork_utils_JniUtils_addScore(JNIEnv*, jclass, jint value) {
    NativeHost::shared().notify([value] { ShellNotifications::addScore(value); });
}

JNIEXPORT void JNICALL Java_com_Marlowtide_Knotwork_utils_JniUtils_removeAd(JNIEnv*, jclass, jint value) {
    NativeHost::shared().notify([value] { ShellNotifications::removeAd(value); });
}

JNIEXPORT void JNICALL Java_com_Marlowtide_Knotwork_utils_JniUtils_shareSuccess(JNIEnv*, jclass, jint value) {
    NativeHost::shared().notify([value] { ShellNotifications::shareSuccess(value); });
}

// The text must be owned by the closure: neither the Java reference nor the malloc'ed buffer
// outlives this call, while a held notification does. An empty Java string arrives as null, just
// like a null one, because jstringToChar does not tell them apart.
JNIEXPORT void JNICALL Java_com_Marlowtide_Knotwork_utils_JniUtils_addMoreVersion(JNIEnv* env, jclass,
                                                                                  jstring data) {
    char* text = JniUtil::jstringToChar(env, data);
    std::string copy = text ? text : "";
    // Kept beside the copy, since a std::string cannot express null, and taken before the free,
    // after which the pointer may no longer be examined.
    const bool isNull = text == nullptr;
    std::free(text);
    NativeHost::shared().notify([copy = std::move(copy), isNull] {
        ShellNotifications::addMoreVersion(isNull ? nullptr : copy.c_str());
    });
}

JNIEXPORT void JNICALL Java_com_Marlowtide_Knotwork_utils_JniUtils_setIsHidden(JNIEnv*, jclass, jint hidden) {
    // The Java int goes on as it is; it is not reduced to true or false here.
    NativeHost::shared().notify([hidden] { ShellNotifications::setIsHidden(hidden); });
}

JNIEXPORT void JNICALL Java_com_Marlowtide_Knotwork_utils_JniUtils_setIsShowGameKey(JNIEnv*, jclass,
                                                                                    jint show) {
    NativeHost::shared().notify([show] { ShellNotifications::setIsShowGameKey(show); });
}

}  // extern "C"
