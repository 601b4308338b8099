// The local server's commands of a floor run (a cave or the heaven tower), packet by packet: the member's main
// hero and every hero at one level with the experience of its start, a bag of 60 slots, and the player's numbers
// set and read by their keys.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "data/tables/HeroTables.h"
#include "localserver/PlayerStore.h"
#include "support/PlayerKeys.h"
#include "support/ServerSessionFixture.h"

namespace testing_support {

class FloorRunCommands : public ServerSessionFixture {
  protected:
    FloorRunCommands(std::string account, std::string name, int level)
        : ServerSessionFixture(std::move(account), std::move(name)), level_(level) {}

    void SetUp() override {
        ServerSessionFixture::SetUp();
        ASSERT_FALSE(HasFatalFailure());
        set({{"mhlv", level_}, {"osc", 60}});
        const LevelInfoTemplate* row = server_->templates().find<LevelInfoTemplate>(level_);
        ASSERT_NE(row, nullptr);
        server_->editPlayer(account_, [&](server::PlayerRecord& player) {
            for (xOwnHero& hero : player.game.ownHeroes) {
                hero.lv = level_;
                hero.xp = row->accruedexp;
            }
        });
    }
    void set(std::initializer_list<std::pair<const char*, std::int64_t>> values) {
        server_->editPlayer(account_, [&](server::PlayerRecord& player) { setUserNumbers(player, values); });
    }
    std::int64_t number(const char* key) {
        std::int64_t value = 0;
        server_->editPlayer(account_, [&](server::PlayerRecord& player) { value = userNumber(player, key); });
        return value;
    }
    int bagUsed() {
        int used = 0;
        server_->editPlayer(
            account_, [&](server::PlayerRecord& player) { used = static_cast<int>(player.game.slotItems.size()); });
        return used;
    }

  private:
    int level_;
};

}  // namespace testing_support
