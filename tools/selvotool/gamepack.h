// What the commands that draw with the game's card pictures share: their
// command line "--pack DIR OUT.png" and loading the pack as the game's
// sprite store.
#pragma once

#include <ostream>
#include <string>
#include <vector>

class CGameSprites;
class CImagePack;
class CSubtractiveRandom;

// False for a command line without both the pack and one output.
bool ParsePackAndOutput(const std::vector<std::string>& args, std::string& packFolder, std::string& output);

// Loads the pack and binds the sprite store to it; false (with the reason
// written to err) when the pack cannot be read or lacks the game's pictures.
bool LoadGamePack(const std::string& folder, CImagePack& pack, CGameSprites& sprites, CSubtractiveRandom& random,
                  std::ostream& err);
