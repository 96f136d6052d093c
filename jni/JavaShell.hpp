// JavaShell: the native library's hold on the Java side: the VM, and the shell's
// classes and methods, resolved once while the library loads (on the loading Java
// thread, whose class loader sees the shell's classes) and kept as global
// references.
//
//     JavaShell::shared().load(vm);                      // JNI_OnLoad
//     JavaShell::shared().callJni(R"({"group":"ad", ...})");
#pragma once

#include <jni.h>

#include <string>

class JavaShell {
  public:
    static JavaShell& shared();

    // Resolves and caches what the game calls; false when the command method is
    // missing (then commands are dropped, and logged as such, at every send).
    bool load(JavaVM* vm);
    [[nodiscard]] bool hasCallJni() const { return callJni_ != nullptr; }

    // The calling thread's environment, or null when the thread is no Java thread.
    [[nodiscard]] JNIEnv* env() const;

    // JniUtils.callJni(json), with the text as a proper Java string (UTF-16, so any
    // character and any byte sequence arrives intact or replaced, never as a JNI error).
    void callJni(const std::string& json) const;
    // The renderer class's static showMessageBox(title, text), when the shell has it.
    void showMessageBox(const std::string& title, const std::string& text) const;

    // getBytes("UTF-8") of a Java string, copied into a malloc'ed zero-terminated
    // buffer; null for a null or empty string.
    [[nodiscard]] char* utf8Of(JNIEnv* env, jstring text) const;

    // The framework side of the shell: the renderer's Java class.
    static constexpr const char* kRendererClass = "com/Marlowtide/Knotwork/KnotworkRenderer";

  private:
    JavaVM* vm_ = nullptr;
    jclass jniUtils_ = nullptr;
    jmethodID callJni_ = nullptr;
    jclass string_ = nullptr;
    jmethodID getBytes_ = nullptr;
    jclass renderer_ = nullptr;
    jmethodID showMessageBox_ = nullptr;
};
