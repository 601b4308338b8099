/*
 * Fills one process-wide table of handlers, timers and fixture acts while static registration
 * objects are constructed, and answers lookups in it by number, with null for an unknown one.
 */
#include "localserver/CommandRegistry.h"

#include <utility>

namespace server {
namespace {

CommandRegistry& registry() {
    // Built on first use, so registration objects in other source files can reach it whatever
    // order their static initialisation takes.
    static CommandRegistry instance;
    return instance;
}

}  // namespace

void CommandRegistry::add(std::int32_t command, CommandHandler handler) {
    // Registering a number again replaces the earlier entry, session requirement included.
    entries_[command] = Entry{std::move(handler), true};
}

void CommandRegistry::addWithoutSession(std::int32_t command, CommandHandler handler) {
    entries_[command] = Entry{std::move(handler), false};
}

void CommandRegistry::addPlayerTimer(PlayerTimer timer) {
    timers_.push_back(std::move(timer));
}

void CommandRegistry::addFixtureAct(std::int32_t kind, FixtureActHandler handler) {
    acts_[kind] = std::move(handler);
}

const FixtureActHandler* CommandRegistry::findFixtureAct(std::int32_t kind) const {
    const auto it = acts_.find(kind);
    return it == acts_.end() ? nullptr : &it->second;
}

const CommandRegistry::Entry* CommandRegistry::find(std::int32_t command) const {
    const auto it = entries_.find(command);
    return it == entries_.end() ? nullptr : &it->second;
}

const CommandRegistry& CommandRegistry::all() {
    return registry();
}

CommandRegistration::CommandRegistration(const std::function<void(CommandRegistry&)>& registerCommands) {
    registerCommands(registry());
}

}  // namespace server
