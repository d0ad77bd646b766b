// Turns one dialog entry into the control of its type, finding the
// pictures it names in the interface pack.
#pragma once

#include <cstdint>

#include "bonus/ui/control.h"

class CFontSet;
class CImagePack;
class CSubtractiveRandom;

// lastError codes.
enum FactoryError : int32_t {
  FACTORY_OK = 0,
  FACTORY_MISSING = 1,       // an image name or a text missing
  FACTORY_UNKNOWN_TYPE = 2,  // a type code the factory does not build
  FACTORY_NO_RECORD = 3,
  FACTORY_NOT_READY = 5,
};

class CControlFactory {
 public:
  void Init(CImagePack* pack, CFontSet* fonts, CSubtractiveRandom* random);

  // The new control, or null with lastError set. The record's ID loses the
  // names read from its front, which are upper-cased.
  CControl* CreateControl(ControlDesc* desc);
  // The picture of the name (upper-cased in place), or -1: "NONE" and an
  // empty text without error, a name the pack lacks or a null text with
  // error 1.
  int32_t FindImageByName(char* text);
  // One number of a list such as "3,7,12", picked at random; -1 for an
  // empty list (a null text: error 1).
  int32_t PickPictureNumber(const char* text);
  // Reads up to max names from the front of the ID into images (each -1
  // first); stops at a name the pack lacks. The count read.
  int32_t ReadNames(char* id, int16_t* images, int32_t max);

  int32_t lastError = FACTORY_NOT_READY;

 private:
  CControl* Build(ControlDesc& desc);

  CImagePack* m_pack = nullptr;
  CSubtractiveRandom* m_random = nullptr;
  CFontSet* m_fonts = nullptr;
};
