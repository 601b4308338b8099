/*
 * Turns a method name, a JNI signature and a list of variant arguments into a static call on the
 * activity class. Each call resolves the method first, then converts the arguments, makes the call
 * and clears a Java exception before it goes on. A method that cannot be found is reported as
 * false or nullopt, while one that was found but threw gives true, 0 or an empty string.
 */
#include "jni/JniJavaSide.h"

#include <vector>

#include "jni/JniSupport.h"

namespace {

// One call's arguments as JNI values; the strings made for them are local references freed at the end.
class CallArgs {
  public:
    // JNI reads the jvalue array by the signature alone and checks no types, so the arguments must
    // match it in order and kind: an int32 for I, a float for F, text for Ljava/lang/String;.
    CallArgs(JNIEnv* env, JavaSide::Args args) : env_(env) {
        for (const JavaSide::Arg& arg : args) {
            jvalue value{};
            if (const auto* number = std::get_if<std::int32_t>(&arg)) {
                value.i = *number;
            } else if (const auto* real = std::get_if<float>(&arg)) {
                value.f = *real;
            } else {
                value.l = javaNewStringChar(env, std::get<std::string_view>(arg));
                strings_.push_back(value.l);
            }
            values_.push_back(value);
        }
    }
    ~CallArgs() {
        for (jobject string : strings_) {
            env_->DeleteLocalRef(string);
        }
    }
    // A copy would delete the same local references a second time.
    CallArgs(const CallArgs&) = delete;
    CallArgs& operator=(const CallArgs&) = delete;

    const jvalue* data() const { return values_.data(); }

  private:
    JNIEnv* env_;
    std::vector<jvalue> values_;
    std::vector<jobject> strings_;
};

struct Target {
    JNIEnv* env = nullptr;
    jclass owner = nullptr;
    jmethodID method = nullptr;
    explicit operator bool() const { return method != nullptr; }
};

// The method, looked up on every call; an empty target when the activity has no such method.
Target find(std::string_view method, std::string_view signature) {
    Target target{jni::env(), jni::activityClass()};
    if (!target.env || !target.owner) {
        return {};
    }
    // GetStaticMethodID needs null-terminated strings, which a string_view does not promise.
    const std::string name(method);
    const std::string types(signature);
    target.method = target.env->GetStaticMethodID(target.owner, name.c_str(), types.c_str());
    // A failed lookup leaves a NoSuchMethodError pending, and most JNI functions must not be
    // called until it is cleared.
    if (jni::clearException(target.env, name)) {
        return {};
    }
    return target;
}

}  // namespace

bool JniJavaSide::callVoid(std::string_view method, std::string_view signature, Args args) {
    const Target target = find(method, signature);
    if (!target) {
        return false;
    }
    const CallArgs values(target.env, args);
    target.env->CallStaticVoidMethodA(target.owner, target.method, values.data());
    jni::clearException(target.env, method);
    return true;
}

std::optional<std::int32_t> JniJavaSide::callInt(std::string_view method, std::string_view signature, Args args) {
    const Target target = find(method, signature);
    if (!target) {
        return std::nullopt;
    }
    const CallArgs values(target.env, args);
    const jint result = target.env->CallStaticIntMethodA(target.owner, target.method, values.data());
    if (jni::clearException(target.env, method)) {
        return 0;
    }
    return result;
}

std::optional<std::string> JniJavaSide::callString(std::string_view method, std::string_view signature, Args args) {
    const Target target = find(method, signature);
    if (!target) {
        return std::nullopt;
    }
    const CallArgs values(target.env, args);
    auto result = static_cast<jstring>(target.env->CallStaticObjectMethodA(target.owner, target.method, values.data()));
    // Tested before the result is read, because a call that threw has no usable result. A null
    // result without an exception becomes "" in toUtf8.
    if (jni::clearException(target.env, method)) {
        return std::string();
    }
    std::string text = jni::toUtf8(target.env, result);
    target.env->DeleteLocalRef(result);
    return text;
}
