// The take animations of a reward: at the place of the action an icon with its amount rises a little and
// fades. XBaseTakeIconLabelLayer shows one or two pairs with large icons; XBaseSmallTakeIconLabelLayer shows
// up to four rows with small icons, whose third and fourth rows can show a picture (a spirit stone, a dragon
// stone, an item) instead of a sheet icon, and a picture instead of the amount. The owner creates one, places
// it, fills it and starts it; its delegate hears when the first pair has finished.
//
// Icon types 0 to 15 are the cells of the icon sheets ("a" + type). Positions are window points.
#pragma once

#include <string_view>

#include "engine/Layer.h"
#include "engine/render/LabelAtlas.h"
#include "engine/render/Sprite.h"

class XBaseTakeIconLabelLayer;
class XBaseSmallTakeIconLabelLayer;

class XBaseTakeIconLabelLayerDelegate {
  public:
    virtual ~XBaseTakeIconLabelLayerDelegate() = default;
    virtual void endTakeIconLabelAnimation(XBaseTakeIconLabelLayer* /*layer*/) {}
};

class XBaseSmallTakeIconLabelLayerDelegate {
  public:
    virtual ~XBaseSmallTakeIconLabelLayerDelegate() = default;
    virtual void endSmallTakeIconLabelAnimation(XBaseSmallTakeIconLabelLayer* /*layer*/) {}
};

// What both layers share: the two sheet icons with their amounts, the stored position and the animation.
class XBaseTakeIconLabelBase : public eng::Layer {
  public:
    void setIconType(int type);
    // Negative types are ignored: the second pair keeps its type.
    void setIconType2(int type);
    void setLabel(std::string_view text);
    void setLabel2(std::string_view text);
    void setIconPosition(eng::Vec2 position);
    void startAnimation();
    void startAnimationDelay(float seconds);

    // An animation is running; owners keep their input closed meanwhile.
    bool isAnimating() const { return animating_; }
    int iconType1() const { return iconType1_; }
    int iconType2() const { return iconType2_; }
    eng::Vec2 iconPosition() const { return position_; }
    eng::LabelAtlas* icon(int row) const;
    eng::LabelAtlas* number(int row) const;

  protected:
    XBaseTakeIconLabelBase() = default;
    bool build(std::string_view sheet, int cell, int iconType1, int iconType2);
    // Every piece of a row (1 to 4); null entries are skipped.
    virtual std::vector<eng::Node*> rowPieces(int row) const;
    // Whether a row beyond the first takes part in the animation.
    virtual bool rowTakesPart(int row) const { return row == 2 && iconType2_ >= 0; }
    virtual int rowCount() const { return 2; }
    // Stops the running actions before a delayed start: the first pair or every piece.
    virtual void stopBeforeDelay();
    virtual void placePieces() = 0;
    virtual void tellDelegate() = 0;
    void startRow(int row, bool endsAnimation);

    bool animating_ = false;
    int iconType1_ = -1;
    int iconType2_ = -1;
    eng::Vec2 position_;
    eng::RefPtr<eng::LabelAtlas> icons_[2];
    eng::RefPtr<eng::LabelAtlas> numbers_[4];
};

class XBaseTakeIconLabelLayer : public XBaseTakeIconLabelBase {
  public:
    static eng::RefPtr<XBaseTakeIconLabelLayer> create(XBaseTakeIconLabelLayerDelegate* delegate, int iconType1,
                                                       int iconType2);
    explicit XBaseTakeIconLabelLayer(XBaseTakeIconLabelLayerDelegate* delegate) : delegate_(delegate) {}

  private:
    void placePieces() override;
    void tellDelegate() override;

    XBaseTakeIconLabelLayerDelegate* delegate_;
};

class XBaseSmallTakeIconLabelLayer : public XBaseTakeIconLabelBase {
  public:
    static eng::RefPtr<XBaseSmallTakeIconLabelLayer> create(XBaseSmallTakeIconLabelLayerDelegate* delegate,
                                                            int iconType1, int iconType2);
    explicit XBaseSmallTakeIconLabelLayer(XBaseSmallTakeIconLabelLayerDelegate* delegate) : delegate_(delegate) {}

    // Rows 3 and 4 show pictures: 12-15 a cell of the small sheet, 20 the spirit stone, 21-25 the dragon
    // stones by grade, 31-35 and 36 item pictures; other types change no picture.
    void setIconType3(int type);
    void setIconType4(int type);
    void setLabel3(std::string_view text);
    void setLabel4(std::string_view text);
    // A picture in place of the amount of row 3 or 4.
    void setSpriteLabel3(std::string_view image);
    void setSpriteLabel4(std::string_view image);

    int iconType3() const { return iconTypes34_[0]; }
    int iconType4() const { return iconTypes34_[1]; }
    eng::Sprite* picture(int row) const { return pictures_[row - 3].get(); }
    eng::Sprite* textPicture(int row) const { return textPictures_[row - 3].get(); }

  private:
    void setRowPicture(int row, int type);
    void setRowLabel(int row, std::string_view text);
    void setRowTextPicture(int row, std::string_view image);
    std::vector<eng::Node*> rowPieces(int row) const override;
    bool rowTakesPart(int row) const override;
    int rowCount() const override { return 4; }
    void stopBeforeDelay() override;
    void placePieces() override;
    void tellDelegate() override;

    XBaseSmallTakeIconLabelLayerDelegate* delegate_;
    int iconTypes34_[2] = {-1, -1};
    eng::RefPtr<eng::Sprite> pictures_[2];
    eng::RefPtr<eng::Sprite> textPictures_[2];
};
