// What the rune slot asks of the exploration map it lies over: its box was opened, so the map asks the server
// for the reward of the slot's count.
#pragma once

class HeavenExploreDelegate {
  public:
    virtual void getSlotBoxReward() = 0;

  protected:
    ~HeavenExploreDelegate() = default;
};
