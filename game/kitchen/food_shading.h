#pragma once
// What the cooking step writes on a food's materials: the doneness and grill marks of the side
// on the grill, its burn past well done, and the mean of both sides on the band between the
// faces. The parameter names are the food's authored ones; the shader gives them meaning.
#include <string>

namespace ember {
class MeshRenderer;
}  // namespace ember

namespace ember::game::food_shading {

/// Every material of the band between the faces shows `mean` (a steak's band is meat and fat).
void showMean(MeshRenderer& band, const std::string& cookParameter, float mean);

/// Every material of a side shows its `amount` as doneness and grill marks; past well done its
/// burn parameter gets 1 - amount, below it keeps its authored value.
void showSide(MeshRenderer& side, const std::string& cookParameter, const std::string& grillLineParameter,
              const std::string& burnParameter, float amount);

}  // namespace ember::game::food_shading
