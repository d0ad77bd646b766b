// The settings every deal uses, read from the scrambled game file, and the
// parsed tune file of the current level.
#pragma once

#include <cstdint>

#include "bonus/engine/array.h"
#include "bonus/engine/cfg.h"
#include "bonus/engine/text.h"

class CGameSettings {
 public:
  // Fills the settings from the game file; a missing key takes its default.
  void Read(CCfg& cfg);

  CCfg tune;
  int32_t moveSpeed = 20;
  int32_t largeMoveSpeed = 80;
  int32_t effectsOn = 1;
  int32_t defaultMoveSpeed = 20;
  int32_t soundsOn = 1;
  int32_t digitDistance = 1;
  int32_t secondDigitDistance = 1;
  int32_t digitPileColour = 255;
  int32_t cardsScale = 256;
  int32_t bonusScale = 128;
  int32_t cardsStepX = 0, cardsStepY = 0;
  int32_t translate = 0;
  int32_t cardWidth = 0, cardHeight = 0;
  int32_t scaledStepX = 15, scaledStepY = 15;
  int32_t jokerCost = 0;
  int32_t removerCost = 0;
  CArray<CString> viewTexts;
  CString viewTextRI;
  float commonShadowShiftX = 0, commonShadowShiftY = 0;
  float maxVelocity = 50;
  float minVelocity = 5;
  int32_t maxAngle = 30;
  float cardShiftX = 0, cardShiftY = 0;
  float shadowShiftX = 0, shadowShiftY = 0;
  float shiftVelocity = 5;
  float rotateVelocity = 200;
  float timeFactor = 0.45f;
  float normalTimeFactor = 0.45f;
  float fastTimeFactor = 1.5f;
};

// A number of the file as a float; the default when missing or not a number.
float CfgFloat(CCfg& cfg, const char* key, float defaultValue);
