// The one-line text field of the UI kit: the engine's edit box on a stretchable background with the game's
// font, white text, the "done" return key and a maximum length. When the player confirms, the text is cut to
// the maximum number of characters, counted in UTF-8 characters, not bytes.
#pragma once

#include <string>
#include <string_view>

#include "engine/Layer.h"
#include "engine/render/EditBox.h"

class XBaseEditInputLayerDelegate {
  public:
    virtual ~XBaseEditInputLayerDelegate() = default;
    // The keyboard opened for the field.
    virtual void XBaseEditBoxEditingDidBegin(eng::EditBox* editBox) = 0;
    virtual void XBaseEditBoxEditingDidEnd(eng::EditBox* editBox) = 0;
    // The player confirmed the text, already cut to the maximum length.
    virtual void XBaseEditBoxReturn(eng::EditBox* editBox) = 0;
};

class XBaseEditInputLayer : public eng::Layer, private eng::EditBoxDelegate {
  public:
    // x and y are a window point (the field's centre); the flag is not used. Null when the background image
    // is missing.
    static eng::RefPtr<XBaseEditInputLayer> create(XBaseEditInputLayerDelegate* delegate,
                                                   std::string_view backgroundImage, float x, float y,
                                                   std::string_view placeholder, int fontSize, int maxLength,
                                                   bool flag = false);

    std::string getEditText() const;
    eng::EditBox* editBox() const { return editBox_.get(); }
    // Counts the characters of the field's text, skipping a leading byte-order mark; past the maximum length
    // it keeps the characters that fit and answers the maximum plus one.
    int wlen(std::string_view text);
    const std::string& keptText() const { return keptText_; }

    explicit XBaseEditInputLayer(XBaseEditInputLayerDelegate* delegate) : delegate_(delegate) {}

  private:
    void editBoxEditingDidBegin(eng::EditBox& box) override;
    void editBoxEditingDidEnd(eng::EditBox& box) override;
    void editBoxReturn(eng::EditBox& box) override;

    XBaseEditInputLayerDelegate* delegate_;
    eng::RefPtr<eng::EditBox> editBox_;
    std::string keptText_;
};
