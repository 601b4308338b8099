// The reasons a screen ignores its buttons for a while, each by name, so that one reason ending does not
// open input that another still holds shut. A gate is closed and opened where its reason starts and ends, or
// kept closed while a condition of the screen's own state holds (a popup it holds, an animation it runs).
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

enum class InputGate : std::uint8_t {
    Request,   // an own request is out and the busy indicator turns
    Window,    // a window or help popup of the screen is open
    Effect,    // an effect or animation must finish first
    Tutorial,  // the tutorial overlay leads
    Message,   // a message of the screen waits for the player
    Answer,    // the screen waits for an answer or the data it shows, with or without the busy indicator
    Leaving,   // the screen is on its way out
};

class InputGates {
  public:
    void close(InputGate gate) { closed_ |= bit(gate); }
    void open(InputGate gate) { closed_ &= static_cast<std::uint8_t>(~bit(gate)); }
    void set(InputGate gate, bool closed) { closed ? close(gate) : open(gate); }
    // Keeps the gate closed while `closed` answers true, besides any close().
    void closeWhile(InputGate gate, std::function<bool()> closed) { watches_.push_back({gate, std::move(closed)}); }
    bool isClosed(InputGate gate) const {
        return (closed_ & bit(gate)) != 0 || std::any_of(watches_.begin(), watches_.end(), [gate](const Watch& watch) {
                   return watch.gate == gate && watch.closed();
               });
    }
    bool allOpen() const {
        return closed_ == 0 &&
               std::none_of(watches_.begin(), watches_.end(), [](const Watch& watch) { return watch.closed(); });
    }

  private:
    static constexpr std::uint8_t bit(InputGate gate) {
        return static_cast<std::uint8_t>(1u << static_cast<unsigned>(gate));
    }
    struct Watch {
        InputGate gate;
        std::function<bool()> closed;
    };

    std::uint8_t closed_ = 0;
    std::vector<Watch> watches_;
};
