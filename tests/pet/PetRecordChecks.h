// What a second login must find of the pets: the same next pet number and every pet the client held, with
// its levels, experience, raising counts and properties.
#pragma once

#include <gtest/gtest.h>

#include "data/state/UserGameInfo.h"

namespace pet::test {

inline void expectSamePets(const xUserGameInfo& before, const xUserGameInfo& after) {
    EXPECT_EQ(after.ui.opn, before.ui.opn);
    ASSERT_EQ(after.ownPets.size(), before.ownPets.size());
    for (const xOwnPet& mine : before.ownPets) {
        const xOwnPet* kept = after.getOwnPetAtOwnPetNo(mine.opn);
        ASSERT_NE(kept, nullptr) << mine.opn;
        EXPECT_EQ(kept->lv, mine.lv) << mine.opn;
        EXPECT_EQ(kept->xp, mine.xp) << mine.opn;
        EXPECT_EQ(kept->bulv, mine.bulv) << mine.opn;
        EXPECT_EQ(kept->rpc, mine.rpc) << mine.opn;
        EXPECT_EQ(kept->lpt, mine.lpt) << mine.opn;
        EXPECT_EQ(kept->stlv, mine.stlv) << mine.opn;
        EXPECT_EQ(kept->p1t, mine.p1t) << mine.opn;
        EXPECT_EQ(kept->p2t, mine.p2t) << mine.opn;
        EXPECT_EQ(kept->p3t, mine.p3t) << mine.opn;
        EXPECT_EQ(kept->p1r, mine.p1r) << mine.opn;
        EXPECT_EQ(kept->p2r, mine.p2r) << mine.opn;
        EXPECT_EQ(kept->p3r, mine.p3r) << mine.opn;
    }
}

}  // namespace pet::test
