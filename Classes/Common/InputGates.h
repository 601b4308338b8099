// The reasons a screen ignores its buttons for a while, each by name, so that one reason ending does not
// open input that another still holds shut.
#pragma once

#include <cstdint>

enum class InputGate : std::uint8_t {
    Request,   // an own request is out and the busy indicator turns
    Window,    // a window or help popup of the screen is open
    Effect,    // an effect or animation must finish first
    Tutorial,  // the tutorial overlay leads
};

class InputGates {
  public:
    void close(InputGate gate) { closed_ |= bit(gate); }
    void open(InputGate gate) { closed_ &= static_cast<std::uint8_t>(~bit(gate)); }
    void set(InputGate gate, bool closed) { closed ? close(gate) : open(gate); }
    bool isClosed(InputGate gate) const { return (closed_ & bit(gate)) != 0; }
    bool allOpen() const { return closed_ == 0; }

  private:
    static constexpr std::uint8_t bit(InputGate gate) {
        return static_cast<std::uint8_t>(1u << static_cast<unsigned>(gate));
    }

    std::uint8_t closed_ = 0;
};
