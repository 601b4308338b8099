/*
 * Turns HTTP requests on the loopback address into calls on one GameServer, and what it returns
 * into JSON, XML, PNG or ZIP answers. bind() has to succeed first: it fixes the port, builds the
 * GameServer with the address that holds that port, and registers the routes; run() or start()
 * then serves them until stop(). The GET routes added here share a wrapper that asks the fault
 * plan before the handler runs, while each POST route deals with faults and recording in its own
 * way. The clock, status, tables and players behind the answers are read from the GameServer on
 * each request.
 */
#include "localserver/LocalServer.h"

#include <httplib.h>

#include <chrono>

#include "localserver/commands/PayCommands.h"
#include "localserver/content/GeneratedContent.h"

namespace server {
namespace {

constexpr const char* kJson = "application/json";

// True for one plain path component: no separators, no "..", nothing hidden.
bool isPlainName(const std::string& name) {
    // Refusing a leading dot rules out "." and ".." as well as hidden names; an empty name and one
    // of 129 characters or more fail here too.
    if (name.empty() || name.front() == '.' || name.size() > 128) {
        return false;
    }
    // The ranges are spelled out, so the result does not depend on the locale; a slash, a space or
    // a percent sign ends the check.
    for (const char c : name) {
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' ||
              c == '.')) {
            return false;
        }
    }
    return true;
}

// A chunked answer announces no length, so the client learns of the loss from the missing final
// chunk. A cut-off answer differs: it arrives as a complete response with a shorter body.
void dropConnection(httplib::Response& response) {
    // Headers go out, then the body provider fails and the connection is closed half-way.
    response.set_chunked_content_provider("application/octet-stream", [](size_t, httplib::DataSink&) { return false; });
}

}  // namespace

LocalServer::LocalServer(ServerOptions options)
    : options_(std::move(options)), http_(std::make_unique<httplib::Server>()) {}

// Defined here, where httplib::Server is a complete type, because the header only declares it and
// the unique_ptr needs the full type to delete it. The thread must be joined before the members
// go, since destroying a joinable std::thread terminates the process.
LocalServer::~LocalServer() {
    stop();
}

std::string LocalServer::address() const {
    return "http://127.0.0.1:" + std::to_string(port_);
}

// Port 0 lets the system choose, and the chosen number is returned. On failure no GameServer
// exists, so game() may be used only after a successful bind.
int LocalServer::bind(int port) {
    port_ = port == 0 ? http_->bind_to_any_port("127.0.0.1") : (http_->bind_to_port("127.0.0.1", port) ? port : -1);
    if (port_ < 0) {
        return -1;
    }
    // Built only now because address() contains the port; the routes come after it, as their
    // handlers use game_.
    game_ = std::make_unique<GameServer>(options_, address());
    addRoutes();
    if (options_.testControls) {
        addTestRoutes();
    }
    return port_;
}

// Blocks until stop() is called from another thread; the socket must already be bound.
void LocalServer::run() {
    http_->listen_after_bind();
}

void LocalServer::start() {
    thread_ = std::thread([this] { run(); });
    // The socket is bound already, so connections queue from here on; waiting only makes stop() safe.
    while (!http_->is_running()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

// May be called more than once: the thread is joined only while it is joinable, so the destructor
// can follow an explicit stop(). It must not run on the serving thread itself, which cannot join
// itself.
void LocalServer::stop() {
    http_->stop();
    if (thread_.joinable()) {
        thread_.join();
    }
}

void LocalServer::addRoutes() {
    // Every GET first passes the fault plan, so tests can break a download or a table.
    // A cut-off answer is made in full first; `cut` then keeps only its first half.
    const auto faulted = [this](const httplib::Request& request, httplib::Response& response, bool& cut) {
        // Returns true when the fault has already answered the request, and false when the handler
        // still has to run. Whatever the outcome, the request is recorded once.
        const auto fault = game_->controls().takeFault(-1, request.path);
        RecordedRequest record{"GET", request.path, 0, 0, 0, 200, false};
        // The query is taken from the raw target, since path comes without it: "/a?type=x" records
        // the path "/a" and the query "type=x".
        if (const size_t mark = request.target.find('?'); mark != std::string::npos) {
            record.query = request.target.substr(mark + 1);
        }
        if (!fault) {
            game_->controls().record(record);
            return false;
        }
        switch (fault->kind) {
            case Fault::Kind::Delay:
                // The wait holds up only the thread serving this request, and the usual answer
                // follows it.
                std::this_thread::sleep_for(std::chrono::milliseconds(fault->value));
                game_->controls().record(record);
                return false;
            case Fault::Kind::CutOff:
                cut = true;
                game_->controls().record(record);
                return false;
            case Fault::Kind::HttpStatus:
                response.status = static_cast<int>(fault->value);
                break;
            case Fault::Kind::Garbage:
                response.set_content("<html>Service temporarily overloaded</html>", "text/html");
                break;
            default:
                dropConnection(response);
                break;
        }
        // Read after the switch, so that a planned status such as 503 is the one recorded.
        record.status = response.status;
        game_->controls().record(record);
        return true;
    };
    // Registers a GET route behind the fault plan. Both lambdas are captured by value because the
    // route outlives addRoutes(); a route added with http_->Get directly would skip the faults and
    // the recording.
    const auto get = [this, faulted](const std::string& pattern, httplib::Server::Handler handler) {
        http_->Get(pattern, [faulted, handler](const httplib::Request& request, httplib::Response& response) {
            bool cut = false;
            if (!faulted(request, response, cut)) {
                handler(request, response);
                if (cut) {
                    // Has to come after the handler, which fills the body: 1001 bytes become 500.
                    // The length sent is that of the shortened body, so a client notices the cut
                    // only by checking the content.
                    response.body.resize(response.body.size() / 2);
                }
            }
        });
    };

    get("/gateway/quenGate/service.qf", [this](const httplib::Request&, httplib::Response& response) {
        // One copy serves the whole answer, so a setStatus() on another thread cannot mix old and
        // new fields in it.
        const ServiceStatus status = game_->status();
        const JsonPtr answer(cJSON_CreateObject());
        cJSON* client = cJSON_AddObjectToObject(answer.get(), "client");
        setText(client, "clientStatus", status.clientStatus);
        setText(client, "domain", address());
        cJSON* maintenance = cJSON_AddObjectToObject(answer.get(), "maintenance");
        setText(maintenance, "begin", status.maintenanceBegin);
        setText(maintenance, "end", status.maintenanceEnd);
        setText(maintenance, "reason", status.maintenanceReason);
        setText(maintenance, "maintenanceStyle", status.maintenanceStyle);
        response.set_content(printJson(answer.get()), kJson);
    });

    get("/gameapi/Info.qf", [this](const httplib::Request&, httplib::Response& response) {
        const JsonPtr answer(cJSON_CreateObject());
        cJSON* zones = cJSON_AddArrayToObject(answer.get(), "serverzonelist");
        // status() returns a copy, and the loop's binding to its zones member keeps that copy
        // alive until the loop ends.
        for (const MakerZone& listed : game_->status().zones) {
            cJSON* zone = cJSON_CreateObject();
            setText(zone, "id", listed.id);
            setText(zone, "name", listed.name);
            // Clients build their later addresses from this prefix, so it has to match the zone
            // pattern below: the id "1" gives "/zone/1", while an id with a letter in it would
            // reach no route.
            setText(zone, "apipath", address() + "/zone/" + listed.id);
            setInt(zone, "status", listed.status);
            setInt(zone, "icon", listed.icon);
            setInt(zone, "newicon", listed.newicon);
            cJSON_AddItemToArray(zones, zone);
        }
        response.set_content(printJson(answer.get()), kJson);
    });

    get("/merchant/queryAreaInfo", [this](const httplib::Request&, httplib::Response& response) {
        const JsonPtr answer(cJSON_CreateObject());
        setInt(answer.get(), "return_code", 0);
        setText(answer.get(), "return_message", "");
        cJSON* areas = cJSON_AddArrayToObject(cJSON_AddObjectToObject(answer.get(), "data"), "areaInfo");
        for (const LoginArea& listed : game_->status().areas) {
            cJSON* area = cJSON_CreateObject();
            setText(area, "name", listed.name);
            setText(area, "server_addr", address() + "/zone/" + listed.code);
            // This list carries its numbers as texts, where the zone list above writes status and
            // icon as integers.
            setText(area, "status1", std::to_string(listed.status1));
            setText(area, "status2", std::to_string(listed.status2));
            setText(area, "default_addr", "1");
            setText(area, "server_order", std::to_string(listed.order));
            setText(area, "white_ips", "");
            setText(area, "area_code", listed.code);
            cJSON_AddItemToArray(areas, area);
        }
        response.set_content(printJson(answer.get()), kJson);
    });

    // Every zone is served by this one server.
    const std::string zone = R"(/zone/(\d+))";
    get(zone + R"(/info\.qf)", [this](const httplib::Request& request, httplib::Response& response) {
        const JsonPtr answer(cJSON_CreateObject());
        cJSON* versions = cJSON_AddObjectToObject(answer.get(), "version");
        setText(versions, "gamever", game_->status().gameVersionOf(request.matches[1].str()));
        for (size_t i = 0; i < TableCatalog::count(); ++i) {
            // A table the catalog cannot give is announced as version "0", so its key is still
            // present in the answer.
            const auto table = game_->tables().tableAt(i);
            setText(versions, std::string(TableCatalog::versionKey(i)).c_str(), table ? table->version : "0");
        }
        setText(versions, "itemzipver", "1");
        const std::int64_t now = game_->clock().now();
        cJSON* event = cJSON_CreateObject();
        setText(event, "img", address() + "/content/event/spring_festival.png");
        // The window is set around the server's game clock, from one day back to fourteen days
        // ahead (14 * 86400 = 1209600 seconds), so the event stays current when a test moves that
        // clock.
        setInt(event, "stime", now - 86400);
        setInt(event, "etime", now + 14 * 86400);
        setInt(event, "prino", 1);
        setInt(event, "order", 1);
        setText(event, "txt", "The spring festival is on: double gold from every dungeon this week.");
        setInt(event, "type", 1);
        cJSON_AddItemToArray(cJSON_AddArrayToObject(answer.get(), "event"), event);
        response.set_content(printJson(answer.get()), kJson);
    });

    // Shared by both table routes: an absent table becomes a 404 with no body instead of an empty
    // XML text that the client would try to read.
    const auto serveTable = [](const std::optional<TableCatalog::Served>& table, httplib::Response& response) {
        if (!table) {
            response.status = 404;
            return;
        }
        response.set_content(table->text, "application/xml");
    };
    get(zone + R"(/config/templateXml\.qf)",
        [this, serveTable](const httplib::Request& request, httplib::Response& response) {
            const std::string type = request.get_param_value("type");
            // The empty name is the key of the settings table in the next route, so a request with
            // no type is turned into "no table" here; otherwise it would be answered with the
            // settings.
            serveTable(type.empty() ? std::nullopt : game_->tables().table(type), response);
        });
    get(zone + R"(/config/settingXml\.qf)", [this, serveTable](const httplib::Request&, httplib::Response& response) {
        serveTable(game_->tables().table(""), response);
    });

    get(R"(/content/event/([^/]+))", [](const httplib::Request& request, httplib::Response& response) {
        const std::string name = request.matches[1];
        // The name is checked before it reaches the generator, and the suffix must be exactly
        // ".png": "banner.PNG" gets a 404.
        if (!isPlainName(name) || !name.ends_with(".png")) {
            response.status = 404;
            return;
        }
        response.set_content(eventBannerPng(name), "image/png");
    });

    get(R"(/content/packs/([^/]+)\.zip)", [](const httplib::Request& request, httplib::Response& response) {
        const std::string category = request.matches[1];
        // A name that fails the check never reaches assetPackZip, and ends in the same 404 as a
        // category without a pack.
        const auto pack = isPlainName(category) ? assetPackZip(category) : std::nullopt;
        if (!pack) {
            response.status = 404;
            return;
        }
        response.set_content(*pack, "application/zip");
    });

    // The other editions' outside platforms: friends' profile pictures and the social network's "start" action,
    // which the game posts for the player with the plain access token in the body.
    get(R"(/platform/picture/([^/]+))", [](const httplib::Request& request, httplib::Response& response) {
        const std::string name = request.matches[1];
        if (!isPlainName(name)) {
            response.status = 404;
            return;
        }
        // Pictures come from the banner generator too, but any plain name will do, with or without
        // ".png".
        response.set_content(eventBannerPng(name), "image/png");
    });
    http_->Post(R"(/graph/me/([^/]+))", [this](const httplib::Request& request, httplib::Response& response) {
        // The action post passes the fault plan too; only a status is played here.
        if (const auto fault = game_->controls().takeFault(-1, request.path);
            fault && fault->kind == Fault::Kind::HttpStatus) {
            response.status = static_cast<int>(fault->value);
            game_->controls().record({"POST", request.path, 0, 0, 0, response.status, false});
            return;
        }
        game_->controls().record({"POST", request.path, 0, 0, 0, 200, false});
        // A missing packet needs no case of its own: the empty text parses to null, textAt gives
        // an empty token for null, and the answer is 400.
        const JsonPtr body = parseJson(request.has_param("packet") ? request.get_param_value("packet") : "");
        const std::string token = textAt(body.get(), "access_token");
        if (token.empty()) {
            response.status = 400;
            return;
        }
        response.set_content(R"({"id":"1"})", kJson);
    });

    // The publisher's payment, as the desktop's stand-in reports it: the member paid for a product under an
    // order id, and the server credits it once.
    http_->Post("/platform/pay", [this](const httplib::Request& request, httplib::Response& response) {
        game_->controls().record({"POST", request.path, 0, 0, 0, 200, false});
        // An order already credited gets the same answer as a new one, so a payment report can be
        // sent again after a lost reply. An unknown player or product gives 404, and an order that
        // is not acceptable 400.
        const OrderCredit credit =
            creditPaidOrder(*game_, request.get_param_value("mid"), request.get_param_value("product"),
                            request.get_param_value("order"));
        switch (credit) {
            case OrderCredit::Credited:
            case OrderCredit::AlreadyCredited:
                response.set_content(R"({"result":0})", kJson);
                return;
            case OrderCredit::NoSuchPlayer:
            case OrderCredit::NoSuchProduct:
                response.status = 404;
                return;
            case OrderCredit::BadOrder:
                response.status = 400;
                return;
        }
    });

    http_->Post(zone + R"(/api\.qf)", [this](const httplib::Request& request, httplib::Response& response) {
        // A request without a packet is passed on as an empty text, which leaves the choice of
        // answer to handlePacket. The path goes along so that faults and records can name the
        // zone's address.
        const GameServer::Reply reply = game_->handlePacket(
            request.has_param("packet") ? request.get_param_value("packet") : std::string(), request.path);
        // The delay applies to every kind of reply and comes after handlePacket has finished, so
        // the command's effects are already in place while the client waits.
        if (reply.delayMilliseconds > 0) {
            std::this_thread::sleep_for(std::chrono::milliseconds(reply.delayMilliseconds));
        }
        switch (reply.kind) {
            case GameServer::Reply::Kind::Answer:
                response.set_content(reply.body, kJson);
                break;
            case GameServer::Reply::Kind::DropConnection:
                dropConnection(response);
                break;
            case GameServer::Reply::Kind::HttpStatus:
                response.status = reply.status;
                break;
            case GameServer::Reply::Kind::Garbage:
                response.set_content(reply.body, "text/html");
                break;
        }
    });
}

}  // namespace server
