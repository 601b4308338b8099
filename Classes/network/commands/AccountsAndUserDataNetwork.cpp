/*
 * Builds the request texts of the account area and stores what its answers bring. The builders
 * hand a command number and its keys to buildRequest, so each call also advances the shared packet
 * and order counters. The parser routes successful results by command: login, Facebook and player
 * data go into process-wide records, while the ruby balance stays in this object for its getters.
 * For commands the parser has no case for, the result code is all that is kept.
 */
#include "network/commands/AccountsAndUserDataNetwork.h"

#include "data/json/JsonValue.h"
#include "data/protocol/AccountCommands.h"
#include "data/protocol/FriendCommands.h"
#include "data/protocol/ItemCommands.h"
#include "data/protocol/MarketCommands.h"
#include "data/state/UserData.h"
#include "data/state/UserGameInfo.h"

// Copies the fields unchecked, each under a key spelled like its member; renaming a key here
// changes the protocol, renaming a member does not.
std::string AccountsAndUserDataNetwork::getRequestLoginParams(const LoginRequest& login) {
    return buildRequest(protocol::kLogin, {{"type", login.type},
                                           {"oscode", login.oscode},
                                           {"osver", login.osver},
                                           {"did", login.did},
                                           {"dnm", login.dnm},
                                           {"img", login.img},
                                           {"ptoken", login.ptoken},
                                           {"appid", login.appid},
                                           {"mumbiid", login.mumbiid},
                                           {"mtoken", login.mtoken},
                                           {"devicekey", login.devicekey},
                                           {"deviceseq", login.deviceseq},
                                           {"marketsrc", login.marketsrc},
                                           {"paycountry", login.paycountry}});
}

std::string AccountsAndUserDataNetwork::getRequestFacebookLogin(const std::string& facebookUserId,
                                                                const std::string& accessToken) {
    return buildRequest(protocol::kFacebookLogin, {{"fbuserid", facebookUserId}, {"accesstoken", accessToken}});
}

// Commands without arguments pass RequestParams::null() instead of an empty list of keys.
std::string AccountsAndUserDataNetwork::getRequestLogout() {
    return buildRequest(protocol::kLogout, RequestParams::null());
}

// Its answer belongs in integrationCommonDataProcess. The normal parser would find only "rs" and
// "errcmt", take the envelope as malformed and report -1 even for a success.
std::string AccountsAndUserDataNetwork::getRequestUserIntegrationWithdraw(int32_t userNo, int32_t serverZoneId) {
    return buildRequest(protocol::kUserIntegrationWithdraw, {{"uno", userNo}, {"szid", serverZoneId}});
}

// The parser reads no data from this answer; the player state is filled by the user-data read.
std::string AccountsAndUserDataNetwork::getRequestCreateUserData(const std::string& name, int32_t job, int32_t sex,
                                                                 int32_t runo) {
    return buildRequest(protocol::kCreateUser, {{"name", name}, {"job", job}, {"sex", sex}, {"runo", runo}});
}

// The answer updates the process-wide player state through applyUserData.
std::string AccountsAndUserDataNetwork::getRequestUserDataRead() {
    return buildRequest(protocol::kUserDataRead, RequestParams::null());
}

// The answer lands in this object's members, so the getters must be called on the same object that
// parsed it.
std::string AccountsAndUserDataNetwork::getRequestOwnRubyInfo() {
    return buildRequest(protocol::kOwnRubyInfo, RequestParams::null());
}

std::string AccountsAndUserDataNetwork::getRequestOpenChest() {
    return buildRequest(protocol::kOpenGoldBox, RequestParams::null());
}

// Its answer may carry new energy values, which the parser writes straight into the player state.
std::string AccountsAndUserDataNetwork::getRequestBuyPotion() {
    return buildRequest(protocol::kBuyPotion, RequestParams::null());
}

std::string AccountsAndUserDataNetwork::getRequestTakeKingdomFund() {
    return buildRequest(protocol::kTakeKingdomFund, RequestParams::null());
}

// The step travels as "bg", not under a key that resembles its parameter name.
std::string AccountsAndUserDataNetwork::getRequestBuyBless(int32_t blessType, int32_t blessStep) {
    return buildRequest(protocol::kBuyBless, {{"bt", blessType}, {"bg", blessStep}});
}

std::string AccountsAndUserDataNetwork::getRequestTakeKingdomPotion() {
    return buildRequest(protocol::kTakeKingdomPotion, RequestParams::null());
}

std::string AccountsAndUserDataNetwork::getRequestStrengthRecovery() {
    return buildRequest(protocol::kStrengthRecovery, RequestParams::null());
}

std::string AccountsAndUserDataNetwork::getRequestInitBossDungeon(int32_t dungeonNo) {
    return buildRequest(protocol::kInitBossDungeon, {{"dn", dungeonNo}});
}

// Both sides of the exchange are sent as the caller gives them; nothing here checks that the two
// amounts match.
std::string AccountsAndUserDataNetwork::getRequestBuyDiaForRuby(int32_t ruby, int32_t dia) {
    return buildRequest(protocol::kBuyDiaForRuby, {{"rb", ruby}, {"dia", dia}});
}

// Success shows only in the result code. The parser stores nothing from this answer, so the caller
// has to keep the request's values if it needs them afterwards.
std::string AccountsAndUserDataNetwork::getRequestTakeGift(const TakeGiftRequest& gift) {
    return buildRequest(protocol::kTakeFriendEventGift, {{"gn", gift.giftNo},
                                                         {"gt", gift.giftType},
                                                         {"pn", gift.primaryNo},
                                                         {"cnt", gift.count},
                                                         {"on", gift.ownItemNo}});
}

void AccountsAndUserDataNetwork::resposeDataPacketProcess(JsonValue reply) {
    // Taken from the envelope up front because the callback sees only single results. It is stored
    // solely in the ruby case, which runs after dispatchResults has confirmed that "sts" is a
    // number.
    const int64_t serverTime = reply["sts"].toInt64();
    dispatchResults(reply, RsGate::Zero, [&](const xCommonResultsData& result) {
        const JsonValue rd = result.rd;
        switch (result.cmd) {
            case protocol::kLogin:
                readLoginData(rd, *ex_pLoginData);
                // These two flags mirror the record just read, so they must follow readLoginData;
                // set earlier, they would describe the previous login.
                ex_bIsGuest = ex_pLoginData->isGuest;
                ex_bIsAlreadyRecommand = ex_pLoginData->alreadyRecommended;
                break;
            case protocol::kFacebookLogin: {
                xFacebookBeforeUserInfo& before = *ex_pFacebookBefoUserInfo;
                // Only result 2 refreshes the account fields. After any other result they still
                // hold what an earlier answer left, so readers have to check the result first.
                before.result = rd["result"].toInt32();
                // 2: this Facebook id is already tied to another account, which the answer names.
                if (before.result == 2) {
                    const JsonValue user = rd["userinfo"];
                    before.uno = user["uno"].toInt32();
                    before.um = user["um"].toString();
                    before.mhn = user["mhn"].toInt32();
                    before.mhlv = user["mhlv"].toInt32();
                }
                break;
            }
            case protocol::kUserDataRead:
                // Writes into the existing player record in place; the pointer itself does not
                // change.
                applyUserData(rd, *ex_pUserGameInfo);
                break;
            case protocol::kBuyPotion:
                // The energy as the server counted it when the potion was bought.
                if (rd["ce"].exists()) {
                    // The presence of "ce" decides for all three values, which are replaced as a
                    // group; without it the player's energy stays untouched.
                    xUserInfo& user = ex_pUserGameInfo->ui;
                    user.ce = rd["ce"].toInt32();
                    user.ee = rd["ee"].toInt32();
                    user.eurt = rd["eurt"].toInt32();
                }
                break;
            case protocol::kOwnRubyInfo:
                // Server time and both balances are replaced together, so they describe the same
                // answer.
                m_nServerTime = serverTime;
                m_nFreeRuby = rd["frb"].toInt32();
                m_nPaidRuby = rd["prb"].toInt32();
                // An answer without "fpet" keeps the earlier end: after 500 and then an answer
                // lacking the key, the getter still gives 500. A new object starts at 0.
                if (rd["fpet"].exists()) {
                    m_nMonthlyProductEnd = rd["fpet"].toInt32();
                }
                break;
            // Other commands need no case for their code: dispatchResults stored "rc" before
            // calling here, so getRcValue already reports it.
            default:
                break;
        }
    });
}
