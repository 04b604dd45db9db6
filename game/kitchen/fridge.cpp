#include "game/kitchen/fridge.h"

namespace ember::game {

void Fridge::SetRecepie(RecepieRef levelRecepie) { currentRecepie = std::move(levelRecepie); }

}  // namespace ember::game
