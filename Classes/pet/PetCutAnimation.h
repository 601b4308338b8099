// The cut that covers a pet while the server decides a change of it (the upbringing's property change, a
// strengthening or a synthesis): "start" plays again and again until the answer has arrived, then "disappear"
// and "appear" play once each and the cut hides. Its screen passes on the ends of the cut's sections and acts
// when the cut says it is over.
#pragma once

#include <string_view>

#include "engine/Geometry.h"
#include "engine/Ref.h"
#include "engine/animation/AnimationNode.h"

namespace pet {

class PetCutAnimation {
  public:
    // The hidden, paused cut on `screen`, its section ends going to `listener` under `id`.
    void build(eng::Node& screen, eng::AnimationListener* listener, eng::Vec2 at, int z, int id);
    // Shows the cut and plays "start" until the answer arrives.
    void start();
    // The answer is in: the running "start" is the last.
    void answerArrived() { answerArrived_ = true; }
    bool hasAnswerArrived() const { return answerArrived_; }
    // Plays what follows the section that ended; true once "appear" has ended and the cut is hidden.
    bool sectionEnded(std::string_view section);
    eng::AnimationNode* node() const { return node_.get(); }

  private:
    eng::RefPtr<eng::AnimationNode> node_;
    bool answerArrived_ = false;
};

}  // namespace pet
