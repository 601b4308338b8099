/*
 * Carries the engine's platform requests to static methods of the Java activity, and routes the
 * edit field's reports back to the client that opened it. The client pointer is set when an input
 * opens and dropped when it finishes or is closed, so a late report reaches nobody. With no Java
 * side set, no call is made and the language is "en".
 */
#include "jni/ActivityPlatform.h"

#include "support/JavaSide.h"

ActivityPlatform& ActivityPlatform::instance() {
    static ActivityPlatform platform;
    return platform;
}

void ActivityPlatform::setWindowSize(int width, int height) {
    windowSize_ = {static_cast<float>(width), static_cast<float>(height)};
}

void ActivityPlatform::textChanged(std::string_view utf8) {
    if (client_) {
        client_->textInputChanged(utf8);
    }
}

void ActivityPlatform::textFinished(bool returned) {
    if (eng::TextInputClient* client = client_) {
        // Cleared before the client is told, so that a client which opens a new input from
        // textInputFinished keeps its new registration. A second finish finds null and does
        // nothing.
        client_ = nullptr;
        client->textInputFinished(returned);
    }
}

void ActivityPlatform::showMessageBox(std::string_view title, std::string_view message) {
    if (JavaSide* side = javaSide()) {
        const JavaSide::Arg args[] = {title, message};
        side->callVoid("showMessageBox", "(Ljava/lang/String;Ljava/lang/String;)V", args);
    }
}

void ActivityPlatform::openTextInput(const eng::TextInputRequest& request, eng::TextInputClient& client) {
    client_ = &client;
    if (JavaSide* side = javaSide()) {
        const JavaSide::Arg args[] = {request.text, request.placeholder, static_cast<std::int32_t>(request.maxLength),
                                      std::int32_t{request.secret ? 1 : 0}};
        side->callVoid("showTextInput", "(Ljava/lang/String;Ljava/lang/String;II)V", args);
    }
}

void ActivityPlatform::closeTextInput() {
    client_ = nullptr;
    if (JavaSide* side = javaSide()) {
        side->callVoid("hideTextInput", "()V", {});
    }
}

std::string ActivityPlatform::language() const {
    JavaSide* side = javaSide();
    // A missing method gives nullopt and a Java exception an empty string; both end as "en".
    std::string code = side ? side->callString("getDeviceLanguage", "()Ljava/lang/String;", {}).value_or("") : "";
    return code.empty() ? "en" : code;
}
