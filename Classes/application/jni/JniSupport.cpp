/*
 * Keeps the process-wide JNI state, which is the VM and global references to the activity class,
 * String and the UTF-8 charset, and uses it to attach threads and convert strings. attachVm fills
 * it at load time and the other functions read it without a lock, so it has to finish before they
 * are used.
 */
#include "jni/JniSupport.h"

#include <cstdint>
#include <vector>

#include "engine/Log.h"
#include "support/JavaSide.h"
#include "support/Utf8.h"

namespace jni {
namespace {

JavaVM* g_vm = nullptr;
jclass g_activity = nullptr;
jclass g_string = nullptr;
jmethodID g_stringFromBytes = nullptr;
jobject g_utf8 = nullptr;

// FindClass returns a local reference, which dies when the native method returns; the global one
// stays valid across calls and threads.
jclass globalClass(JNIEnv* env, const std::string& name) {
    jclass local = env->FindClass(name.c_str());
    if (clearException(env, name)) {
        return nullptr;
    }
    auto global = static_cast<jclass>(env->NewGlobalRef(local));
    env->DeleteLocalRef(local);
    return global;
}

}  // namespace

void attachVm(JavaVM* vm, JNIEnv* env) {
    g_vm = vm;
    g_string = globalClass(env, "java/lang/String");
    g_stringFromBytes = env->GetMethodID(g_string, "<init>", "([BLjava/nio/charset/Charset;)V");
    jclass charsets = env->FindClass("java/nio/charset/StandardCharsets");
    jfieldID utf8 = env->GetStaticFieldID(charsets, "UTF_8", "Ljava/nio/charset/Charset;");
    jobject charset = env->GetStaticObjectField(charsets, utf8);
    g_utf8 = env->NewGlobalRef(charset);
    env->DeleteLocalRef(charset);
    env->DeleteLocalRef(charsets);
    // Looked up here, on the loading thread: a thread that native code attaches later sees only the
    // system's classes.
    g_activity = globalClass(env, std::string(kJavaActivityClass));
    if (!g_activity) {
        eng::logWarning("no Java class {}: calls to the Java side do nothing", kJavaActivityClass);
    }
}

JNIEnv* env() {
    if (!g_vm) {
        return nullptr;
    }
    void* env = nullptr;
    // Only a thread unknown to the VM goes on to the attach; for one already attached, GetEnv has
    // filled env.
    if (g_vm->GetEnv(&env, JNI_VERSION_1_4) == JNI_EDETACHED &&
        g_vm->AttachCurrentThread(reinterpret_cast<void**>(&env), nullptr) != JNI_OK) {
        return nullptr;
    }
    return static_cast<JNIEnv*>(env);
}

jclass activityClass() {
    return g_activity;
}

std::string toUtf8(JNIEnv* env, jstring value) {
    if (!value) {
        return {};
    }
    const jsize length = env->GetStringLength(value);
    std::vector<jchar> units(static_cast<std::size_t>(length));
    env->GetStringRegion(value, 0, length, units.data());
    std::string out;
    out.reserve(units.size());
    for (std::size_t i = 0; i < units.size(); ++i) {
        std::uint32_t code = units[i];
        const bool high = code >= 0xD800 && code < 0xDC00;
        if (high && i + 1 < units.size() && units[i + 1] >= 0xDC00 && units[i + 1] < 0xE000) {
            // Joins a surrogate pair and steps over its second half. For D83D DE00 this is 0x10000
            // + (0x3D << 10) + 0x200 = 0x1F600, a single character of four UTF-8 bytes.
            code = 0x10000 + ((code - 0xD800) << 10) + (units[++i] - 0xDC00);
        } else if (code >= 0xD800 && code < 0xE000) {
            code = 0xFFFD;  // a lone surrogate
        }
        support::appendUtf8(out, code);
    }
    return out;
}

bool clearException(JNIEnv* env, std::string_view where) {
    if (!env->ExceptionCheck()) {
        return false;
    }
    // Prints the stack trace, so it has to come before the clear, while the exception is still
    // pending.
    env->ExceptionDescribe();
    env->ExceptionClear();
    eng::logWarning("Java exception in {}", where);
    return true;
}

}  // namespace jni

jstring javaNewStringChar(JNIEnv* env, std::string_view text) {
    const auto size = static_cast<jsize>(text.size());
    jbyteArray bytes = env->NewByteArray(size);
    env->SetByteArrayRegion(bytes, 0, size, reinterpret_cast<const jbyte*>(text.data()));
    // Java decodes the bytes and puts U+FFFD in place of malformed ones. The result is a local
    // reference that the caller must free.
    auto string = static_cast<jstring>(env->NewObject(jni::g_string, jni::g_stringFromBytes, bytes, jni::g_utf8));
    env->DeleteLocalRef(bytes);
    return string;
}
