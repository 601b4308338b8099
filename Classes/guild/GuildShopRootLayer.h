// The guild market (scene 60): a member spends medals on the goods of the guild-market table, nine to a page,
// once or, where a goods allows it, twice over for an extra ruby price; a bought goods stays locked for its
// own time. A purchase is applied to the player at once (data/rules/GuildMarket.h, which the local server
// applies too), and 8040 reports it; its answer can only report an error.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "Common/XBaseLayer.h"
#include "Common/lists/XBaseScrollLayer.h"
#include "Common/scenes/GuildArgs.h"
#include "Common/widgets/XBaseTimeLabel.h"

namespace eng {
class Label;
class Sprite;
}  // namespace eng
class XBaseScrollLayerExt;
class XBaseTakeIconLabelLayer;
struct GuildMarketGoodsTemplate;

class GuildShopRootLayer : public XBaseLayer, public XBaseScrollLayerDelegate, public XBaseTimeLabelDelegate {
  public:
    enum Tag : int {
        kHelpTag = 0,
        kCloseTag = 1,
        kBuyTag = 3,
        kBuyOnceTag = 4,
        kBuyDoubleTag = 5,
        kFirstCellTag = 100,  // a goods cell: 100 + the goods' index
    };
    static constexpr const char* kBuyRequestTag = "requestGuildShopBuy";

    static eng::RefPtr<eng::Scene> scene(const scenes::GuildShop& args);
    GuildShopRootLayer();
    ~GuildShopRootLayer() override;

    // A goods touched on the page shown (the index in the table).
    void marketIconButtonTouched(int index);
    void buy1ButtonTouched();
    void buy2DoubleButtonTouched();
    // The buy buttons, the level note or the lock's count-down of the selected goods.
    void refreshBuyButton();

    void scrollLayerScrolledToPageNumber(XBaseScrollLayer* sender, unsigned page) override;
    void endTimeup(XBaseTimeLabel* label) override;
    void onEnterForeground() override;

    // What the tests and the tour look at.
    int selected() const { return selected_; }
    int pageCount() const { return pages_; }
    int currentPage() const;
    size_t goodsCount() const { return goods_.size(); }
    ButtonSet::Button* button(int tag) const { return buttons_.find(tag); }
    eng::Sprite* cellSprite(int index) const;
    eng::Label* nameLabel() const { return name_; }
    const std::vector<std::string>& detailTexts() const { return detailTexts_; }
    eng::Label* levelLabel() const { return levelNote_; }
    XBaseTimeLabel* lockCountdown() const { return lockTime_.get(); }
    eng::Label* pageLabel() const { return pageLabel_; }
    XBaseScrollLayerClip* pager() const { return pager_.get(); }

  protected:
    void closeButtonTouched(int tag) override;
    void helpButtonTouched(int tag) override;

  private:
    bool initLoadData();
    void buildGrid();
    eng::RefPtr<eng::Layer> buildPage(int page);
    void buildDetail();
    void buildBuyButtons();
    const GuildMarketGoodsTemplate* selectedGoods() const;
    // The goods' name: the item's, or the word of its kind.
    std::string goodsName(const GuildMarketGoodsTemplate& goods) const;
    void setScrollLayerExtData(int index);
    void refreshPageLabel();
    void resetTimeLabel(int64_t until);
    // Asks to buy the selected goods once (1) or twice over (2).
    void askPurchase(int32_t times);
    void purchaseConfirmed(int32_t times);
    void showSpent(int32_t medals, int32_t ruby);

    std::vector<const GuildMarketGoodsTemplate*> goods_;
    int pages_ = 1;
    int selected_ = -1;
    bool silent_ = true;
    std::vector<ButtonSet::Button*> cells_;
    std::vector<eng::RefPtr<eng::Layer>> pageLayers_;
    eng::RefPtr<XBaseScrollLayerClip> pager_;
    eng::RefPtr<eng::Sprite> mark_;
    eng::Label* name_ = nullptr;
    eng::RefPtr<XBaseScrollLayerExt> detail_;
    std::array<eng::Label*, 4> blocks_{};
    std::vector<std::string> detailTexts_;
    eng::Label* levelNote_ = nullptr;
    eng::Label* pageLabel_ = nullptr;
    std::array<eng::Label*, 3> buyCaptions_{};
    eng::RefPtr<XBaseTimeLabel> lockTime_;
    eng::RefPtr<XBaseTakeIconLabelLayer> medalSpent_;
    eng::RefPtr<XBaseTakeIconLabelLayer> rubySpent_;
};
