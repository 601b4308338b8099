/*
 * Holds what tests have set for the server and the log of requests it received, shared between
 * threads under one mutex. Tests put in faults, verdicts, outcomes and draws; the server takes
 * them out as it answers. Faults and draws are used up by being taken, while verdicts and outcomes
 * stay until they are set again. Every method locks for its whole body and the mutex is not
 * recursive, so none may call another. Getters return copies, which stay usable after the lock is
 * released.
 */
#include "localserver/TestControls.h"

namespace server {

void TestControls::addFault(Fault fault) {
    const std::lock_guard lock(mutex_);
    faults_.push_back(std::move(fault));
}

void TestControls::clearFaults() {
    const std::lock_guard lock(mutex_);
    faults_.clear();
}

// Faults are tried in the order they were added, and both the command and the path must match.
std::optional<Fault> TestControls::takeFault(std::int32_t command, const std::string& path) {
    const std::lock_guard lock(mutex_);
    for (auto it = faults_.begin(); it != faults_.end(); ++it) {
        const bool commandMatches = it->command == 0 || it->command == command;
        const bool pathMatches = it->path.empty() || it->path == path;
        if (commandMatches && pathMatches) {
            // Copied before the erase below destroys the element. A fault with times 2 goes to 1
            // on its first hit and is erased on its second.
            Fault hit = *it;
            if (--it->times <= 0) {
                faults_.erase(it);
            }
            return hit;
        }
    }
    return std::nullopt;
}

int TestControls::faultHitsLeft() const {
    const std::lock_guard lock(mutex_);
    int left = 0;
    for (const Fault& fault : faults_) {
        left += fault.times;
    }
    return left;
}

void TestControls::record(RecordedRequest request) {
    const std::lock_guard lock(mutex_);
    requests_.push_back(std::move(request));
    // The oldest entry makes room: request 4097 pushes out the first.
    if (requests_.size() > kRecordLimit) {
        requests_.pop_front();
    }
}

std::vector<RecordedRequest> TestControls::requests() const {
    const std::lock_guard lock(mutex_);
    return {requests_.begin(), requests_.end()};
}

void TestControls::setVerdict(const std::string& memberId, AccountVerdict verdict) {
    const std::lock_guard lock(mutex_);
    verdicts_[memberId] = verdict;
}

AccountVerdict TestControls::verdict(const std::string& memberId) const {
    const std::lock_guard lock(mutex_);
    const auto found = verdicts_.find(memberId);
    // A member without a verdict gets the defaults, and the lookup adds no entry.
    return found == verdicts_.end() ? AccountVerdict{} : found->second;
}

void TestControls::clearRequests() {
    const std::lock_guard lock(mutex_);
    requests_.clear();
}

void TestControls::setFightOutcome(std::optional<bool> won) {
    std::lock_guard lock(mutex_);
    fightOutcome_ = won;
}

std::optional<bool> TestControls::fightOutcome() const {
    std::lock_guard lock(mutex_);
    return fightOutcome_;
}

void TestControls::setDropOutcome(std::optional<bool> drops) {
    std::lock_guard lock(mutex_);
    dropOutcome_ = drops;
}

std::optional<bool> TestControls::dropOutcome() const {
    std::lock_guard lock(mutex_);
    return dropOutcome_;
}

void TestControls::queueDraws(const std::vector<std::uint64_t>& values) {
    const std::lock_guard lock(mutex_);
    // Appended behind the values still waiting, so queueing 1, 2 and then 3 is drawn as 1, 2, 3.
    draws_.insert(draws_.end(), values.begin(), values.end());
}

void TestControls::clearDraws() {
    const std::lock_guard lock(mutex_);
    draws_.clear();
}

std::optional<std::uint64_t> TestControls::takeDraw() {
    const std::lock_guard lock(mutex_);
    if (draws_.empty()) {
        return std::nullopt;
    }
    const std::uint64_t value = draws_.front();
    draws_.pop_front();
    return value;
}

std::size_t TestControls::drawsLeft() const {
    const std::lock_guard lock(mutex_);
    return draws_.size();
}

}  // namespace server
