// The guild's message board (scene 68): the newest entries of the guild's members, newest on top, and a
// one-line input to write one. It loads when it opens, on the refresh button and after each write, and never
// polls; a message is checked against the server's prohibited words before it goes. It goes back through the
// scene stack to whoever opened it (the hub, the war, the dashboards).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "Common/XBaseLayer.h"
#include "Common/lists/XBaseScrollLayerExt.h"
#include "Common/scenes/GuildArgs.h"
#include "Common/widgets/XBaseEditInputLayer.h"

struct GuildBoardResultData;

class GuildChattingLayer : public XBaseLayer, public XBaseScrollLayerExtDelegate, public XBaseEditInputLayerDelegate {
  public:
    static constexpr const char* kListTag = "RequestMessageList";
    static constexpr const char* kWriteTag = "RequestSendMessage";
    static constexpr int kSendTag = 3;
    static constexpr int kRefreshTag = 4;
    static constexpr int kLines = 30;
    static constexpr int kMaxTyped = 21;
    static constexpr float kRowHeight = 24;
    // Fewer entries than this fit the view, which then does not scroll.
    static constexpr int kScrollingEntries = 14;
    // Answers are shown this long after they arrive.
    static constexpr double kShowDelay = 0.5;

    static eng::RefPtr<eng::Scene> scene(const scenes::GuildChatting& args);

    // True when the input holds any prohibited word.
    bool isBadChat() const;
    void sendButtonTouched();
    void refreshButtonTouched();

    void onHttpRequestCompleted(XBaseHttpClientFile* sender, HttpResponsePacket* response) override;

    // What the tests look at.
    struct Line {
        std::string writer;
        std::string message;
        std::string age;
    };
    Line line(int index) const;
    int32_t entriesShown() const { return entries_; }
    int32_t lastReadEntry() const { return lastRead_; }
    XBaseScrollLayerExt* list() const { return list_.get(); }
    XBaseEditInputLayer* input() const { return input_.get(); }
    ButtonSet::Button* button(int tag) const { return buttons_.find(tag); }
    bool takesInput() const { return touchEnabled_ && acceptsInput() && !messages_.isOpen(); }

  protected:
    void closeButtonTouched(int tag) override;

  private:
    bool initLoadData(const scenes::GuildChatting& args);
    // Reads the cached prohibited words again; a missing file keeps the words held.
    void initProhibitXmlParser();
    void initInputRow();
    void initLines();
    void requestList();
    void showList(const std::vector<GuildBoardResultData>& entries);
    void showWritten(int32_t result, const std::vector<GuildBoardResultData>& added);
    // Content height and scroll lock for the entries shown, from the top.
    void sizeContent();
    void setLine(int index, const Line& texts);
    void answered();
    void showNotice(const char* key, bool emptiesInput = false);
    void emptyInput();

    void XBaseEditBoxEditingDidBegin(eng::EditBox*) override {}
    void XBaseEditBoxEditingDidEnd(eng::EditBox*) override {}
    void XBaseEditBoxReturn(eng::EditBox*) override {}

    struct LineLabels {
        eng::Label* writer = nullptr;
        eng::Label* message = nullptr;
        eng::Label* age = nullptr;
    };
    std::array<LineLabels, kLines> lines_{};
    int32_t entries_ = 0;
    int32_t lastRead_ = 0;
    bool touchEnabled_ = false;
    eng::RefPtr<XBaseScrollLayerExt> list_;
    eng::RefPtr<XBaseEditInputLayer> input_;
};
