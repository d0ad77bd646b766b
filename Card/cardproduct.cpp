// The card-games program's product identity.
#include <string>

std::string GetProductName() { return "Pellor Card Games"; }
