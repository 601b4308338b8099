// The market (scene 34) and, as its second mode, the black market (35 on the back stack). The market sells the
// market-goods table for gold, ruby or dia on pages of nine cells, the first of which trades ruby for dia; the
// black market sells three server-drawn offers at a fifth of the price, each once, until the list's end time
// or a paid refresh brings new ones. A purchase is applied to the player at once (data/rules/Market.h, which
// the local server applies too) and then reported; its answer can only report an error. The black market's
// mode lives in ShopBlackMarket.cpp, the information panel's texts in ShopDetail.h.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Common/XBaseLayer.h"
#include "Common/lists/XBaseScrollLayer.h"
#include "Common/lists/XBaseScrollLayerExt.h"
#include "Common/scenes/BuildingArgs.h"
#include "Common/widgets/XBaseCharacterInfo.h"
#include "Common/widgets/XBaseTimeLabel.h"
#include "building/shop/ShopDetail.h"
#include "data/rules/Market.h"

namespace eng {
class Label;
class Sprite;
}  // namespace eng
class XBaseNpcCutIn;
class XBaseTakeIconLabelLayer;
class XBaseTutorialUI;
struct ItemTemplate;

class ShopRootLayer : public XBaseLayer,
                      public XBaseScrollLayerDelegate,
                      public XBaseScrollLayerExtDelegate,
                      public XBaseTimeLabelDelegate,
                      public XBaseCharacterInfoTouchedDelegate {
  public:
    enum class Mode { Market = 0, BlackMarket = 1 };
    // What closing a message does; the errors are the answer ladder's.
    enum class PopupKind {
        None = 0,
        Confirm = 1,
        BagFull = 2,
        Bought = 3,
        PaidRefresh = 6,
        Exchange = 7,
        DiaLack = 97,
        RubyLack = 98,
        GoldLack = 99,
    };

    static constexpr int kHelpTag = 0;
    static constexpr int kCloseTag = 1;
    static constexpr int kMarketTabTag = 2;
    static constexpr int kBlackMarketTabTag = 3;
    static constexpr int kBuyTag = 4;
    static constexpr int kRefreshTag = 7;
    static constexpr int kFirstRowTag = 8;     // the black market's rows, 8 to 10
    static constexpr int kFirstCellTag = 100;  // a grid cell's tag: 100 + its goods-list index
    static constexpr int kStatusFrameZ = 28;
    static constexpr int kNpcZ = 30;
    static constexpr int kBlackMarketRows = 3;
    static constexpr const char* kPurchaseTag = "RequestShopPurchase";
    static constexpr const char* kTradeTag = "requestBuyDiaForRuby";
    static constexpr const char* kListTag = "RequestBlackMarketList";
    static constexpr const char* kBlackPurchaseTag = "RequestBlackMarketPurchase";

    static eng::RefPtr<eng::Scene> scene(const scenes::Shop& args);

    ShopRootLayer();  // use scene()
    ~ShopRootLayer() override;
    bool initLoadData(const scenes::Shop& args);

    // The handlers, as a touch calls them.
    void marketButtonTouched(int tag);
    void blackMarketButtonTouched(int tag);
    void marketIconButtonTouched(int tag);
    void marketDiamondButtonTouched(int tag);
    void blackMarketIconButtonTouched(int tag);
    void buyButtonTouched(int tag);
    void refreshButtonTouched(int tag);

    void onHttpRequestCompleted(XBaseHttpClientFile* sender, HttpResponsePacket* response) override;
    void onEnterForeground() override;
    void endTimeup(XBaseTimeLabel* label) override;
    void characterInfoTouched(eng::Node* frame, int tag) override;
    void scrollLayerScrollingStarted(XBaseScrollLayer* sender) override;
    void scrollLayerScrolledToPageNumber(XBaseScrollLayer* sender, unsigned page) override;

    // Touches are taken: no message, help, list request or scene change, and past a confirmation's close.

    // What the tests and the tour look at.
    Mode shopMode() const { return mode_; }
    int selected() const { return selected_; }
    const std::vector<int32_t>& goodsList() const { return goods_; }
    const std::vector<rules::BlackMarketRow>& rows() const { return rows_; }
    int pageCount() const { return pages_; }
    int currentPage() const;
    bool isLoading() const { return loading_; }
    bool isIntroShowing() const { return introShowing_; }
    bool isPurchasePending() const { return purchasePending_; }
    PopupKind popupKind() const { return popupKind_; }
    const ShopDetail& detail() const { return detail_; }
    eng::Label* detailLabel(int line) const { return lines_[static_cast<size_t>(line)]; }
    eng::Label* titleLabel() const { return title_; }
    eng::Label* pageLabel() const { return pageLabel_; }
    eng::Label* buyCaption() const { return buyCaption_; }
    ButtonSet::Button* button(int tag) const { return buttons_.find(tag); }
    // The sprite of a grid cell (by goods-list index) or of a black-market row.
    eng::Sprite* cellSprite(int index) const;
    eng::Sprite* rowSprite(int row) const;
    eng::Sprite* soldMark(int row) const { return soldMarks_[static_cast<size_t>(row)]; }
    eng::Sprite* gridMark() const { return gridMark_.get(); }
    eng::Sprite* rowMark() const { return rowMark_; }
    eng::Sprite* blackMarketBadge() const { return badge_; }
    XBaseTimeLabel* countdown() const { return countdown_.get(); }
    XBaseScrollLayerClip* pager() const { return pager_.get(); }

  protected:
    void closeButtonTouched(int tag) override;
    void helpButtonTouched(int tag) override;
    bool onTouchBegan(const eng::Touch& touch) override;
    void onTouchEnded(const eng::Touch& touch) override;

  private:
    // Building.
    void buildScreen();
    void buildTabs();
    void buildDetail();
    void buildGrid();
    eng::RefPtr<eng::Layer> buildPage(int page);
    void buildBlackMarket();
    void buildTutorial();
    void setShopState();
    void setMarketState();
    void setBlackMarketState();
    void refreshPageLabel();
    void refreshStatusFrame();
    void showNpc(int npcNo);
    void removeNpc();

    // The information panel.
    void setScrollLayerExtData(const ShopDetail& detail);
    void showGoods(int index);
    void showPurchaseMessage(const rules::MarketPurchase& bought);

    // Purchases.
    const ItemTemplate* selectedItem(int32_t* count) const;
    void askPurchase();
    void purchaseConfirmed();
    void onShopItemPurchase(const ItemTemplate& item);
    void onBlackMarketItemPurchase(const ItemTemplate& item, const rules::BlackMarketRow& row);
    void onNumberEffect(int64_t amount, int iconType);
    void requestBuyDiaForRuby();
    void refused(const rules::MarketPurchase& bought);

    // The black market.
    void enterBlackMarket();
    void requestBlackMarketSaleList(int refresh);
    void applyBlackMarketList();
    void initRefreshTimer();
    void initBlackMarketSellItemList();
    void refreshConfirmed();
    bool refreshShown() const;

    // Messages: the kind says what the answer does.
    void onViewPopup(PopupKind kind, const std::string& message, const std::string& buttonLabel);
    void popupAnswered(PopupKind kind, Messages::Answer answer);
    void tutorialEvent(std::string_view name);

    scenes::Shop args_;
    Mode mode_ = Mode::Market;
    std::vector<int32_t> goods_;
    std::vector<rules::BlackMarketRow> rows_;
    int pages_ = 1;
    int selected_ = 0;
    int preselectIndex_ = -1;
    PopupKind popupKind_ = PopupKind::None;
    ShopDetail detail_;
    bool ready_ = true;
    bool loading_ = false;
    bool marketIntroDone_ = true;
    bool blackIntroDone_ = true;
    bool introShowing_ = false;
    bool silent_ = true;
    bool purchasePending_ = false;

    eng::RefPtr<XBaseScrollLayerClip> pager_;
    std::vector<eng::RefPtr<eng::Layer>> pageLayers_;
    std::vector<ButtonSet::Button*> cells_;
    eng::RefPtr<eng::Sprite> gridMark_;  // moves to the page of the chosen cell
    eng::RefPtr<XBaseScrollLayerExt> detailScroll_;
    std::array<eng::Label*, kShopDetailLines> lines_{};
    eng::Label* title_ = nullptr;
    eng::Label* pageLabel_ = nullptr;
    eng::Sprite* pagePlate_ = nullptr;
    eng::Label* buyCaption_ = nullptr;
    eng::Sprite* badge_ = nullptr;
    eng::Label* badgeLabel_ = nullptr;
    eng::Sprite* blackMarketBack_ = nullptr;
    eng::Sprite* goodsBack_ = nullptr;
    std::array<ButtonSet::Button*, kBlackMarketRows> rowIcons_{};
    std::array<eng::Sprite*, kBlackMarketRows> soldMarks_{};
    eng::Sprite* rowMark_ = nullptr;
    eng::RefPtr<XBaseTimeLabel> countdown_;
    eng::RefPtr<XBaseCharacterInfo> statusFrame_;
    eng::RefPtr<XBaseTakeIconLabelLayer> numberEffect_;
    eng::RefPtr<XBaseNpcCutIn> npc_;
    eng::RefPtr<XBaseTutorialUI> tutorial_;
};
