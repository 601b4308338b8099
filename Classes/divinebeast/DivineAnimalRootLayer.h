// The beast info screen (scene 80): one summoned beast with its picture, name and degree, its first four
// base attributes and its description, on the beast screens' frame, where the beast is put on a hero or
// taken off.
#pragma once

#include <array>

#include "Common/scenes/HeavenArgs.h"
#include "divinebeast/DivineBeastFrame.h"

class DivineAnimalRootLayer : public DivineBeastFrameLayer {
  public:
    static eng::RefPtr<eng::Scene> scene(const scenes::DivineAnimal& args);
    DivineAnimalRootLayer();  // use scene()
    bool initLoadData(int32_t beastNo);

    eng::Label* attributeLine(int line) const { return lines_[static_cast<size_t>(line)]; }

  protected:
    void reopenFor(int32_t beastNo) override;

  private:
    std::array<eng::Label*, 4> lines_{};
};
