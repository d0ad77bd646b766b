/*
 * Copies the game file's values into plain fields, with a default for each missing key. Card size
 * and scaled steps get only provisional values here, since they depend on the pattern's scale and
 * InitGame replaces them for each pattern. The level's tune is left untouched.
 */
#include "bonus/game/gamesettings.h"

#include <cstdio>
#include <cstdlib>

// The whole text must be a number: "3.5" is taken, while "3.5px" or an empty text gives the
// default.
float CfgFloat(CCfg& cfg, const char* key, float defaultValue) {
  CString text;
  cfg.GetS(text, key, "");
  const char* start = text.GetText();
  char* end = nullptr;
  const float value = std::strtof(start, &end);
  return end == start || *end != '\0' ? defaultValue : value;
}

void CGameSettings::Read(CCfg& cfg) {
  defaultMoveSpeed = cfg.GetI("DEFMOVESPEED", 5);
  largeMoveSpeed = cfg.GetI("LARGEMOVESPEED", 20);
  moveSpeed = cfg.GetI("MOVESPEED", 5);
  // Only the value 1 switches this on; any other number counts as off, as for the two flags below.
  effectsOn = cfg.GetI("TODOEFFECTS", 0) == 1;
  soundsOn = cfg.GetI("TODOSOUND", 0) == 1;
  translate = cfg.GetI("IsTranslate", 0) == 1;
  digitDistance = cfg.GetI("DIGIT_1_HOR_DISTANCE", 1);
  secondDigitDistance = cfg.GetI("DIGIT_1_HOR_DISTANCE", 1);
  digitPileColour = cfg.GetI("DIGIT_PILE_COLOR", 255);
  cardsStepX = cfg.GetI("CARDS_STEP_X", 10);
  cardsStepY = cfg.GetI("CARDS_STEP_Y", 10);
  scaledStepX = cardsStepX;
  scaledStepY = cardsStepY;
  cardWidth = cardHeight = 1;
  commonShadowShiftX = CfgFloat(cfg, "COMMON_SHADOW_SHIFT_X", 3);
  commonShadowShiftY = CfgFloat(cfg, "COMMON_SHADOW_SHIFT_Y", 3);
  jokerCost = cfg.GetI("joker_cost", 10);
  removerCost = cfg.GetI("remover_cost", 100);
  // Emptied first, so reading the file again does not append a second set of names.
  viewTexts.RemoveAll();
  const int32_t viewTextCount = cfg.GetI("ViewTextNumber", 0);
  for (int32_t n = 1; n <= viewTextCount && n <= 1000; ++n) {
    char key[32];
    std::snprintf(key, sizeof key, "ViewText%ld", static_cast<long>(n));
    CString name;
    // A missing name still takes its place in the list, so that ViewText3 stays at index 2 and the
    // numbering holds.
    viewTexts.Add(cfg.GetS(name, key, ""));
  }
  cfg.GetS(viewTextRI, "ViewTextRI", "");
  maxVelocity = CfgFloat(cfg, "MAX_VEL", 50);
  minVelocity = CfgFloat(cfg, "MIN_VEL", 5);
  maxAngle = cfg.GetI("MAX_ANG", 30);
  cardShiftX = CfgFloat(cfg, "CARD_SHIFT_X", -5);
  cardShiftY = CfgFloat(cfg, "CARD_SHIFT_Y", -5);
  shadowShiftX = CfgFloat(cfg, "SHADOW_SHIFT_X", 5);
  shadowShiftY = CfgFloat(cfg, "SHADOW_SHIFT_Y", 5);
  shiftVelocity = CfgFloat(cfg, "SHIFT_VEL", 5);
  rotateVelocity = CfgFloat(cfg, "ROTATE_VEL", 200);
  // The file gives percentages: 45 becomes a factor of 0.45.
  normalTimeFactor = CfgFloat(cfg, "TIMENORM", 45) / 100;
  fastTimeFactor = CfgFloat(cfg, "TIMEFAST", 150) / 100;
  timeFactor = normalTimeFactor;
}
