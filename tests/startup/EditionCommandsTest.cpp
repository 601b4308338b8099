// The local server's side of the other editions' logins: the guest and device logins, the publisher's verdict
// in the login answer, and the resent purchase proof (1301), packet by packet.
#include <gtest/gtest.h>

#include "data/state/ResultRecords.h"
#include "localserver/CommandRegistry.h"
#include "support/ServerSessionFixture.h"

namespace {

class EditionCommands : public testing_support::ServerSessionFixture {
  protected:
    EditionCommands() : ServerSessionFixture("edition-member", "Wren") {}

    JsonDocument login(const std::string& params) {
        pktn_ = 0;
        key_.clear();
        return send(1002, params);
    }
};

TEST_F(EditionCommands, GuestAndDeviceLoginsAndThePublishersVerdict) {
    // A guest of the messenger platform is flagged as one; the publisher's verdict comes with every login.
    JsonDocument guest = login(R"({"type":0,"mumbiid":"guest-1","mtoken":"GUEST"})");
    ASSERT_EQ(rc(guest), 0);
    xLoginData read;
    readLoginData(rd(guest), read);
    EXPECT_TRUE(read.isGuest);
    EXPECT_FALSE(read.linkOffered);
    EXPECT_EQ(read.code, 200);
    readLoginData(rd(login(R"({"type":1,"mumbiid":"member-1","mtoken":"tok"})")), read);
    EXPECT_FALSE(read.isGuest);

    // A device account proves itself with its key, not with a token.
    EXPECT_EQ(rc(login(R"({"type":4,"mumbiid":"device-1","mtoken":"","devicekey":"key-1"})")), 0);
    EXPECT_NE(rc(login(R"({"type":4,"mumbiid":"device-1","mtoken":"tok","devicekey":""})")), 0);
    EXPECT_NE(rc(login(R"({"type":3,"mumbiid":"fb-1","mtoken":"","devicekey":"key-1"})")), 0);

    // The test controls set the verdict and the link offer.
    server_->controls().setVerdict("fb-1", {.authCode = 403, .linkOffered = true});
    readLoginData(rd(login(R"({"type":3,"mumbiid":"fb-1","mtoken":"tok"})")), read);
    EXPECT_EQ(read.code, 403);
    EXPECT_TRUE(read.linkOffered);
}

TEST_F(EditionCommands, APurchaseProofCountsOnce) {
    const std::string proof = R"({"storecode":2,"paycountry":"CN","lt":0,"ln":0,"receipt":"","pi":"order-7",)"
                              R"("signature":"sig","txid":"","signdata":"","n_receipt":"","n_signature":""})";
    const JsonDocument first = send(1301, proof);
    ASSERT_EQ(rc(first), 0);
    EXPECT_EQ(rd(first)["valid"].toInt32(), 1);
    const JsonDocument again = send(1301, proof);
    ASSERT_EQ(rc(again), 0);
    EXPECT_EQ(rd(again)["valid"].toInt32(), 0);
    // The proof in the key of another store, or no store at all, is not a proof.
    EXPECT_EQ(rc(send(1301, R"({"storecode":1,"receipt":"","pi":"order-8"})")), server::kRcBadParams);
    EXPECT_EQ(rc(send(1301, R"({"storecode":9,"receipt":"order-9"})")), server::kRcBadParams);
    EXPECT_EQ(rc(send(1301, "null")), server::kRcBadParams);
}

}  // namespace
