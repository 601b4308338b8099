// Each command that moved onto the shared rules leaves the saved player as the server before the move left
// it: from the veteran just logged in, the command's changes to the saved state (the user-data answer and
// what only the server keeps) are the ones the earlier server made, listed here as it made them. Lists of
// owned records are compared by their numbers, a record new to a list whole; the bag is the client's
// rebuild of the owned items and is left out.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <cjson/cJSON.h>
#include <gtest/gtest.h>

#include "data/json/JsonValue.h"
#include "localserver/GameServer.h"
#include "localserver/PlayerStore.h"
#include "support/TestServer.h"

namespace {

namespace fs = std::filesystem;

constexpr std::int64_t kLoginTime = 1767225606;

struct MovedCommand {
    const char* name;
    const char* setUp;  // user-data keys set before, as the test control sets them; "" none
    bool listEvents;    // the event list is read first
    int command;
    const char* params;
    int rc;
    std::vector<std::pair<std::string, std::string>> changes;  // "NOW" stands for the clock of the command
};

const MovedCommand kCases[] = {
    {"gold box",
     "",
     false,
     1201,
     R"({})",
     0,
     {{"ui.dcbc", R"(1)"}, {"ui.gd", R"("5000006500")"}, {"ui.rb", R"(24990)"}}},
    {"potion", "", false, 1202, R"({})", 0, {{"ui.ce", R"(150)"}, {"ui.dpbc", R"(1)"}, {"ui.rb", R"(24990)"}}},
    {"blessing",
     "",
     false,
     1204,
     R"({"bt":1,"bg":2})",
     0,
     {{"ui.btgb", R"(1)"}, {"ui.hr", R"(5230)"}, {"ui.rb", R"(24970)"}, {"ui.rgbc", R"(3)"}}},
    {"blessing refused", R"({"ui":{"rb":5}})", false, 1204, R"({"bt":1,"bg":2})", 12010002, {}},
    {"kingdom fund", "", false, 1203, R"({})", 0, {{"ui.btkf", R"(1)"}, {"ui.gd", R"("5000012000")"}}},
    {"kingdom potion", "", false, 1205, R"({})", 0, {{"ui.ee", R"(55)"}, {"ui.kprt", R"(1767268800)"}}},
    {"review reward", "", false, 8024, R"(null)", 0, {{"ui.rb", R"(25050)"}, {"ui.rv", R"(1)"}}},
    {"coupon",
     "",
     false,
     8023,
     R"({"cpno":"GOLDENSOLVANE001"})",
     0,
     {{"cpu[0]", R"("GOLDENSOLVANE001")"}, {"ui.gd", R"("5000000500")"}}},
    {"event gold",
     "",
     true,
     8022,
     R"({"evn":102,"rgt":6,"rpn":0,"rcnt":10000})",
     0,
     {{"evl[102].rtst", R"(2)"}, {"ui.gd", R"("5000010000")"}}},
    {"event hero",
     "",
     true,
     8022,
     R"({"evn":104,"rgt":2,"rpn":26,"rcnt":1})",
     0,
     {{"evl[104].rtst", R"(2)"},
      {"hl[26]",
       R"({"arm":0,"arp":0,"ars":0,"db":0,"ds1":0,"ds2":0,"ds3":0,"ds4":0,"ds5":0,"ds6":0,"eqa":0,"eqh":0,"eqn":0,"eqr":0,"eqs":0,"eqw":0,"hel":0,"hn":26,"hp":450,"lv":1,"mag":15,"mel":0,"pel":0,"pos":-1,"pwr":30,"sel":0,"soul1":0,"soul2":0,"soul3":0,"soul4":0,"soul5":0,"soul6":0,"soul7":0,"soul8":0,"spe":42,"stm":0,"stp":0,"sts":0,"tc":0,"xp":"0"})"}}},
    {"event item",
     "",
     true,
     8022,
     R"({"evn":103,"rgt":1,"rpn":20001,"rcnt":3,"on":20001000})",
     0,
     {{"evl[103].rtst", R"(2)"}, {"il[20001000].cnt", R"(123)"}}},
    {"mail rubies", "", false, 8081, R"({"rk":"mail-1-1"})", 0, {{"dlc", R"(7)"}, {"ui.rb", R"(25050)"}}},
    {"mail potions", "", false, 8081, R"({"rk":"mail-1-2"})", 0, {{"dlc", R"(7)"}, {"il[20001000].cnt", R"(123)"}}},
    {"mail gold", "", false, 8081, R"({"rk":"mail-1-3"})", 0, {{"dlc", R"(7)"}, {"ui.gd", R"("5000020000")"}}},
    {"mail ore", "", false, 8081, R"({"rk":"mail-1-4"})", 0, {{"dlc", R"(7)"}, {"il[20072001].cnt", R"(35)"}}},
    {"mail sword",
     "",
     false,
     8081,
     R"({"rk":"mail-1-5"})",
     0,
     {{"dlc", R"(7)"},
      {"il[10000000]",
       R"({"cnt":1,"de":0,"dslv":0,"dsp1t":0,"dsp1v":0,"dsp2t":0,"dsp2v":0,"dsp3t":0,"dsp3v":0,"in":10000,"on":10000000,"plv":0,"xp":0})"}}},
    {"mail hero", "", false, 8081, R"({"rk":"mail-1-7"})", 0, {{"dlc", R"(7)"}, {"fhl[29]", R"({"hn":29,"lv":1})"}}},
    {"mail honour", "", false, 8081, R"({"rk":"mail-1-8"})", 0, {{"dlc", R"(7)"}, {"ui.hr", R"(5500)"}}},
    {"lucky box", "", false, 8058, R"({"ver":2,"rb":60})", 0, {{"ui.gd", R"("5000025000")"}, {"ui.rb", R"(24940)"}}},
    {"consent quest", "", false, 3002, R"({"qn":1})", 0, {{"ql[1].ps", R"(2)"}}},
    {"complete quest",
     R"({"ql":[{"qn":1,"ps":4,"pn":1}]})",
     false,
     3003,
     R"({"qn":1,"on1":0,"on2":0,"on3":0})",
     0,
     {{"hl[21].xp", R"("955100")"},
      {"hl[22].xp", R"("952100")"},
      {"hl[23].xp", R"("950100")"},
      {"hl[24].xp", R"("948100")"},
      {"hl[3].xp", R"("1850100")"},
      {"ql[1].ps", R"(5)"},
      {"ql[2]", R"({"pn":0,"ps":1,"qn":2})"},
      {"ql[3]", R"({"pn":0,"ps":1,"qn":3})"},
      {"ui.gd", R"("5000000300")"}}},
    {"dungeon battle",
     "",
     false,
     2001,
     R"({"dn":10001,"m":1,"qn1":0,"qn2":0,"qn3":0})",
     0,
     {{"hl[21].xp", R"("955044")"},
      {"hl[22].xp", R"("952044")"},
      {"hl[23].xp", R"("950044")"},
      {"hl[24].xp", R"("948044")"},
      {"hl[3].xp", R"("1850044")"},
      {"ui.ce", R"(114)"},
      {"ui.gd", R"("5000000160")"},
      {"ui.sp", R"(301)"}}},
    {"sweep",
     "",
     false,
     2025,
     R"({"dn":10001,"m":2,"qn1":0,"qn2":0,"qn3":0})",
     0,
     {{"hl[21].xp", R"("955088")"},
      {"hl[22].xp", R"("952088")"},
      {"hl[23].xp", R"("950088")"},
      {"hl[24].xp", R"("948088")"},
      {"hl[3].xp", R"("1850088")"},
      {"ui.ce", R"(108)"},
      {"ui.gd", R"("5000000320")"},
      {"ui.sp", R"(302)"}}},
    {"invasion wait", "", false, 2022, R"({})", 0, {{"ui.dia", R"(3995)"}, {"ui.ivst", R"(2)"}}},
    {"invasion ships",
     R"({"ui":{"ivst":2}})",
     false,
     2021,
     R"({"refresh":0})",
     0,
     {{"ivd",
       R"({"bbtcl":0,"bt1cl":0,"bt2cl":0,"bt3cl":0,"bt4cl":0,"bt5cl":0,"bt6cl":0,"btdn":400,"mhl":60,"rgd":9000,"rxp":1800,"t1dn":409,"t2dn":409,"t3dn":411,"t4dn":412,"t5dn":409,"t6dn":0,"tc":5})"},
      {"ui.ivst", R"(3)"}}},
    {"cave reset", "", false, 2033, R"({"trydcnt":1,"rb":0})", 0, {{"ui.dudic", R"(1)"}}},
    {"cave rapid break",
     "",
     false,
     2034,
     R"({})",
     0,
     {{"hl[21].xp", R"("965920")"},
      {"hl[22].xp", R"("962920")"},
      {"hl[23].xp", R"("960920")"},
      {"hl[24].xp", R"("958920")"},
      {"hl[3].xp", R"("1860920")"},
      {"ui.gd", R"("5000036960")"},
      {"ui.lrudn", R"(12201)"}}},
    {"store proof", "", false, 1301, R"({"storecode":1,"receipt":"r-1"})", 0, {{"paidproofs[0]", R"("r-1")"}}},
};

// A value as the comparison prints it: numbers whole, texts quoted, objects by sorted keys.
std::string canonical(const cJSON* item) {
    if (cJSON_IsNumber(item) || cJSON_IsRaw(item)) {
        const double value = cJSON_IsRaw(item) ? std::stod(item->valuestring) : item->valuedouble;
        return std::to_string(static_cast<long long>(std::llround(value)));
    }
    if (cJSON_IsString(item)) {
        return std::string("\"") + item->valuestring + "\"";
    }
    if (cJSON_IsObject(item)) {
        std::vector<std::pair<std::string, std::string>> members;
        const cJSON* member = nullptr;
        cJSON_ArrayForEach(member, item) {
            members.emplace_back(member->string, canonical(member));
        }
        std::sort(members.begin(), members.end());
        std::string text = "{";
        for (const auto& [key, value] : members) {
            text += (text.size() > 1 ? "," : "") + ("\"" + key + "\":" + value);
        }
        return text + "}";
    }
    return cJSON_IsTrue(item) ? "true" : cJSON_IsFalse(item) ? "false" : "null";
}

// The saved state, flattened: keyed lists by their records' numbers, one entry a field, and each record
// whole under its own path.
struct Flat {
    std::map<std::string, std::string> fields;
    std::map<std::string, std::string> records;
};

const char* recordKey(const std::string& list) {
    static const std::map<std::string, const char*> kKeys = {{"il", "on"},   {"hl", "hn"},   {"ql", "qn"},
                                                             {"fhl", "hn"},  {"evl", "evn"}, {"drl", "dn"},
                                                             {"me", "eqlv"}, {"opl", "opn"}, {"odbl", "odbno"}};
    const auto found = kKeys.find(list);
    return found == kKeys.end() ? nullptr : found->second;
}

void flatten(const cJSON* item, const std::string& path, Flat& flat) {
    if (cJSON_IsObject(item) && path != "ivd") {
        const cJSON* member = nullptr;
        cJSON_ArrayForEach(member, item) {
            flatten(member, path + (path.empty() ? "" : ".") + member->string, flat);
        }
    } else if (cJSON_IsArray(item)) {
        const char* key = recordKey(path);
        int index = 0;
        const cJSON* element = nullptr;
        cJSON_ArrayForEach(element, item) {
            if (key != nullptr && cJSON_IsObject(element)) {
                const std::string record = path + "[" + canonical(cJSON_GetObjectItem(element, key)) + "]";
                flat.records[record] = canonical(element);
                const cJSON* member = nullptr;
                cJSON_ArrayForEach(member, element) {
                    flat.fields[record + "." + member->string] = canonical(member);
                }
            } else {
                flatten(element, path + "[" + std::to_string(index) + "]", flat);
            }
            ++index;
        }
    } else {
        flat.fields[path] = canonical(item);
    }
}

std::map<std::string, std::string> changes(const Flat& before, const Flat& after) {
    std::map<std::string, std::string> changed;
    std::vector<std::string> paths;
    for (const auto& [path, value] : before.fields) {
        paths.push_back(path);
    }
    for (const auto& [path, value] : after.fields) {
        paths.push_back(path);
    }
    for (const std::string& path : paths) {
        if (path.starts_with("si[") || path.starts_with("mailbox") || path.starts_with("mailserial")) {
            continue;
        }
        const size_t close = path.find(']');
        const std::string record = close == std::string::npos ? "" : path.substr(0, close + 1);
        if (after.records.contains(record) && !before.records.contains(record)) {
            changed[record] = after.records.at(record);
            continue;
        }
        const auto was = before.fields.find(path);
        const auto is = after.fields.find(path);
        const std::string now = is == after.fields.end() ? "absent" : is->second;
        if (was == before.fields.end() || was->second != now) {
            changed[path] = now;
        }
    }
    return changed;
}

class ProtocolMovedCommands : public ::testing::TestWithParam<MovedCommand> {
  protected:
    void SetUp() override {
        root_ = testing_support::freshFolder("moved");
        server::ServerOptions options;
        options.dataDirectory = root_.string();
        options.contentDirectory = std::string(SOLVANE_SOURCE_ROOT) + "/content";
        options.seed = 1;
        options.testControls = true;
        server_ = std::make_unique<server::GameServer>(options, "http://127.0.0.1:1");
        server_->clock().set(kLoginTime);
        server_->controls().setFightOutcome(true);
        server_->controls().setDropOutcome(false);
    }
    void TearDown() override {
        server_.reset();
        fs::remove_all(root_);
    }

    server::JsonPtr send(int cmd, const std::string& params) {
        ++pktn_;
        const std::string packet = R"({"xse":")" + key_ + R"(","pktn":)" + std::to_string(pktn_) +
                                   R"(,"cts":1,"cmds":[{"order":1,"cmd":)" + std::to_string(cmd) + R"(,"params":)" +
                                   params + "}]}";
        return server::parseJson(server_->handlePacket(packet, "/zone/1/api.qf").body);
    }
    static const cJSON* result(const server::JsonPtr& answer) {
        return cJSON_GetArrayItem(cJSON_GetObjectItem(answer.get(), "results"), 0);
    }
    // The saved state as one object: the user-data answer with what only the server keeps beside it.
    Flat saved() {
        server::PlayerRecord* player = nullptr;
        EXPECT_EQ(server_->players().find("veteran", player), server::PlayerStore::LoadStatus::Loaded);
        const server::JsonPtr save(server::writeSave(*player));
        cJSON* state = cJSON_GetObjectItem(save.get(), "userData");
        const cJSON* kept = nullptr;
        cJSON_ArrayForEach(kept, cJSON_GetObjectItem(save.get(), "server")) {
            // The session's last answer changes with every packet, whatever the command did.
            if (std::string_view(kept->string) == "session") {
                continue;
            }
            cJSON_AddItemToObject(state, kept->string, cJSON_Duplicate(kept, true));
        }
        // Printed and read again, as the save is.
        const server::JsonPtr read = server::parseJson(server::printJson(state));
        Flat flat;
        flatten(read.get(), "", flat);
        return flat;
    }

    fs::path root_;
    std::unique_ptr<server::GameServer> server_;
    std::string key_;
    int pktn_ = 0;
};

TEST_P(ProtocolMovedCommands, LeaveTheSavedPlayerAsBeforeTheMove) {
    const MovedCommand& moved = GetParam();
    key_ = server::textAt(
        cJSON_GetObjectItem(result(send(1002, R"({"type":6,"oscode":20,"mumbiid":"veteran","mtoken":"t"})")), "rd"),
        "xse");
    if (*moved.setUp != '\0') {
        const server::JsonPtr setUp = server::parseJson(moved.setUp);
        ASSERT_TRUE(server_->editPlayer("veteran", [&](server::PlayerRecord& player) {
            const server::JsonPtr answer(player.userDataAnswer());
            const cJSON* item = nullptr;
            cJSON_ArrayForEach(item, setUp.get()) {
                cJSON* into = cJSON_GetObjectItem(answer.get(), item->string);
                if (cJSON_IsObject(item) && cJSON_IsObject(into)) {
                    const cJSON* field = nullptr;
                    cJSON_ArrayForEach(field, item) {
                        cJSON_DeleteItemFromObject(into, field->string);
                        cJSON_AddItemToObject(into, field->string, cJSON_Duplicate(field, true));
                    }
                } else {
                    cJSON_DeleteItemFromObject(answer.get(), item->string);
                    cJSON_AddItemToObject(answer.get(), item->string, cJSON_Duplicate(item, true));
                }
            }
            server::applyUserDataAnswer(JsonValue(server::parseJson(server::printJson(answer.get())).get()), player);
        }));
    }
    if (moved.listEvents) {
        send(8021, "null");
    }
    // As the earlier server was read: after a packet, whose timers have run.
    send(1101, "null");
    const Flat before = saved();
    const server::JsonPtr answer = send(moved.command, moved.params);
    const std::int64_t now = server_->clock().now();
    EXPECT_EQ(server::intAt(result(answer), "rc", -1), moved.rc);
    std::map<std::string, std::string> expected(moved.changes.begin(), moved.changes.end());
    const std::map<std::string, std::string> actual = changes(before, saved());
    for (auto& [path, value] : expected) {
        if (value == "NOW" && actual.contains(path)) {
            EXPECT_NEAR(std::stoll(actual.at(path)), now, 2) << path;
            value = actual.at(path);
        }
    }
    EXPECT_EQ(actual, expected);
}

INSTANTIATE_TEST_SUITE_P(Commands, ProtocolMovedCommands, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<MovedCommand>& param) {
                             std::string name = std::to_string(param.param.command) + "_" + param.param.name;
                             std::replace(name.begin(), name.end(), ' ', '_');
                             return name;
                         });

}  // namespace
