/*
 * Carries text and calls between the game and the Java shell. Loading stores the VM, then looks up
 * classes and method ids, and whatever is missing stays null. Each later call fetches the
 * environment of its own thread, checks the id it needs, and drops or logs the request when either
 * is absent. Java exceptions are cleared here, so a failing shell method does not disturb the
 * native code that called it.
 */
#include "JavaShell.hpp"

#include <cstdlib>
#include <cstring>

#include "app/JniUtil.hpp"
#include "app/Utf8.hpp"
#include "stage/core/Log.hpp"

namespace {

// Goes through UTF-16 because NewStringUTF expects Java's modified UTF-8, in which a character
// beyond U+FFFF is encoded differently. The length counts UTF-16 units, so one emoji counts as
// two. The caller deletes the returned local reference.
jstring javaString(JNIEnv* env, const std::string& text) {
    const std::u16string wide = Utf8::toUtf16(text);
    return env->NewString(reinterpret_cast<const jchar*>(wide.data()), static_cast<jsize>(wide.size()));
}

// A missing class or method leaves an exception pending; it must not reach Java.
bool clearException(JNIEnv* env) {
    if (!env->ExceptionCheck()) return false;
    env->ExceptionClear();
    return true;
}

jclass globalClass(JNIEnv* env, const char* path) {
    jclass local = env->FindClass(path);
    if (!local) {
        clearException(env);
        return nullptr;
    }
    // FindClass gives a local reference that dies when the native call returns; the global one
    // keeps the class, and so its method ids, valid for later calls.
    auto global = static_cast<jclass>(env->NewGlobalRef(local));
    env->DeleteLocalRef(local);
    return global;
}

jmethodID staticMethod(JNIEnv* env, jclass cls, const char* name, const char* signature) {
    // Lets load pass on a class that was not found without a check of its own; the id is then null
    // as well.
    if (!cls) return nullptr;
    jmethodID id = env->GetStaticMethodID(cls, name, signature);
    if (!id) clearException(env);
    return id;
}

}  // namespace

JavaShell& JavaShell::shared() {
    static JavaShell shell;
    return shell;
}

bool JavaShell::load(JavaVM* vm) {
    vm_ = vm;
    JNIEnv* e = env();
    if (!e) return false;
    string_ = globalClass(e, "java/lang/String");
    if (string_) {
        getBytes_ = e->GetMethodID(string_, "getBytes", "(Ljava/lang/String;)[B");
        if (!getBytes_) clearException(e);
    }
    jniUtils_ = globalClass(e, JniUtil::kClassPath);
    callJni_ = staticMethod(e, jniUtils_, JniUtil::kMethodName, JniUtil::kMethodSignature);
    renderer_ = globalClass(e, kRendererClass);
    showMessageBox_ = staticMethod(e, renderer_, "showMessageBox", "(Ljava/lang/String;Ljava/lang/String;)V");
    // Only the command method decides the result. The String and renderer lookups may fail on
    // their own, and their users check for that.
    return callJni_ != nullptr;
}

JNIEnv* JavaShell::env() const {
    if (!vm_) return nullptr;
    void* e = nullptr;
    // GetEnv does not attach the thread, so a purely native thread gets null. The result is not
    // cached, because a JNIEnv is valid only on its own thread.
    if (vm_->GetEnv(&e, JNI_VERSION_1_4) != JNI_OK) return nullptr;
    return static_cast<JNIEnv*>(e);
}

void JavaShell::callJni(const std::string& json) const {
    JNIEnv* e = env();
    if (!e || !callJni_) {
        stage::log("callJni: not on a Java thread, the command is dropped");
        return;
    }
    jstring text = javaString(e, json);
    if (!text) {
        clearException(e);
        stage::log("callJni: no Java string for the command, it is dropped");
        return;
    }
    e->CallStaticVoidMethod(jniUtils_, callJni_, text);
    if (clearException(e)) stage::log("callJni: the shell's method threw; the command is dropped");
    // Local references otherwise last until control returns to Java, and one frame may send many
    // commands.
    e->DeleteLocalRef(text);
}

void JavaShell::showMessageBox(const std::string& title, const std::string& text) const {
    JNIEnv* e = env();
    if (!e || !showMessageBox_) {
        stage::log("message box (no shell to show it): [%s] %s", title.c_str(), text.c_str());
        return;
    }
    jstring jtitle = javaString(e, title);
    jstring jtext = javaString(e, text);
    if (jtitle && jtext) e->CallStaticVoidMethod(renderer_, showMessageBox_, jtitle, jtext);
    if (clearException(e)) stage::log("message box: the shell's method threw");
    if (jtitle) e->DeleteLocalRef(jtitle);
    if (jtext) e->DeleteLocalRef(jtext);
}

char* JavaShell::utf8Of(JNIEnv* e, jstring text) const {
    if (!e || !text || !getBytes_) return nullptr;
    jstring encoding = e->NewStringUTF("UTF-8");
    if (!encoding) {
        clearException(e);
        return nullptr;
    }
    auto bytes = static_cast<jbyteArray>(e->CallObjectMethod(text, getBytes_, encoding));
    e->DeleteLocalRef(encoding);
    if (clearException(e) || !bytes) return nullptr;
    const jsize n = e->GetArrayLength(bytes);
    char* out = nullptr;
    if (n > 0) {
        // One byte more than the text for the terminator: "Score" takes 6. The caller must release
        // the buffer with free. If malloc fails, the result is null, the same as for an empty
        // string.
        out = static_cast<char*>(std::malloc(static_cast<std::size_t>(n) + 1));
        if (out) {
            e->GetByteArrayRegion(bytes, 0, n, reinterpret_cast<jbyte*>(out));
            out[n] = '\0';
        }
    }
    e->DeleteLocalRef(bytes);
    return out;
}

char* JniUtil::jstringToChar(JNIEnv* env, jstring text) {
    return JavaShell::shared().utf8Of(env, text);
}
