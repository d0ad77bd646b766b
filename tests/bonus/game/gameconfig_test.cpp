/*
 * Checks that the game list, the settings and the tune files come out of configuration text with
 * the right values and defaults. ListText writes a list, Loaded parses it and hands back the
 * filled CGameList, and the list tests then select games in it. The fixture instead writes
 * scrambled files under a SelvoFolders user folder, from which LoadGameCfg and LoadTune read.
 * Ordinary games are numbered from 1 and bonus games from 1001, while the list's own arrays put
 * the bonus games straight after the 30 ordinary ones.
 */
#include "bonus/game/gameconfig.h"

#include <gtest/gtest.h>

#include <string>

#include "bonus/engine/dictionary.h"
#include "bonus/engine/filekeys.h"
#include "bonus/engine/selvofolders.h"

namespace {

// A game list of 3 types x 10 levels and the given bonus games, every
// game named "G<n>" (the blank one " ") and typed "T<i>", with extra lines.
std::string ListText(int bonus, const std::string& extra = "", int blank = 0) {
  std::string text = "GameTypesNumber = 3\nGameLevelsNumber = 10\nBonusGamesNumber = " + std::to_string(bonus) + "\n";
  for (int i = 1; i <= 30 + bonus; ++i) {
    // Names of bonus games carry their pattern number but types run on: with bonus = 2, i = 31
    // writes GameName1001 next to GameType31.
    const int number = i <= 30 ? i : 1000 + i - 30;
    text += "GameName" + std::to_string(number) + (number == blank ? " = \" \"" : " = G" + std::to_string(number)) + "\n";
    text += "GameType" + std::to_string(i) + " = T" + std::to_string(i) + "\n";
  }
  return text + extra;
}

// The parsed configuration dies with this function, so the returned list must not depend on it.
// EXPECT is used because an ASSERT can return only from a void function.
CGameList Loaded(const std::string& text, int expect = 1) {
  CCfg cfg;
  EXPECT_EQ(cfg.Parse(text.c_str(), static_cast<int32_t>(text.size())), 1);
  CGameList list;
  EXPECT_EQ(list.Load(cfg), expect);
  return list;
}

TEST(SelvoGameList, ReadsNamesAndTypesOfOrdinaryAndBonusGames) {
  CGameList list = Loaded(ListText(2));
  EXPECT_EQ(list.total, 30);
  ASSERT_EQ(list.names.GetCount(), 32);
  ASSERT_EQ(list.types.GetCount(), 32);
  EXPECT_STREQ(list.names[30].GetText(), "G1001");
  EXPECT_STREQ(list.names[31].GetText(), "G1002");
  EXPECT_STREQ(list.types[31].GetText(), "T32");
  EXPECT_EQ(list.current, 1);  // no start given: the first named game
  EXPECT_EQ(list.startGiven, 0);
  EXPECT_STREQ(list.GetTypeName().GetText(), "T1");
  EXPECT_STREQ(list.GetTypeAt(29).GetText(), "T30");
  // Type lookup ends with the ordinary games: types has an entry at index 30, yet asking for it
  // answers an empty string.
  EXPECT_STREQ(list.GetTypeAt(30).GetText(), "");
  // A name or a type missing ends the load.
  Loaded("GameTypesNumber = 1\nGameLevelsNumber = 2\nGameName1 = A\nGameType1 = X\nGameType2 = Y\n", 0);
  Loaded("GameTypesNumber = 1\nGameLevelsNumber = 1\nGameName1 = A\n", 0);
  // Zero types is an empty list, not a failed load, so Loaded expects 1 here.
  EXPECT_EQ(Loaded("GameTypesNumber = 0\n").total, 0);
  // Selecting in a list that stopped loading at a missing name stays in it.
  CGameList cut = Loaded("GameTypesNumber = 1\nGameLevelsNumber = 3\nGameName1 = \" \"\nGameType1 = X\n", 0);
  cut.Select(0, false);
  cut.Select(3, false);
  EXPECT_EQ(cut.current, 0);
  EXPECT_STREQ(cut.GetGameName().GetText(), "");
}

TEST(SelvoGameList, StartAndSelection) {
  CGameList bonus = Loaded(ListText(2, "StartGameNo = 1002\n"));
  // The start is given as a pattern number and becomes a position: 1002 is the second bonus game,
  // 30 + 2 = 32.
  EXPECT_EQ(bonus.current, 32);
  EXPECT_EQ(bonus.GetPatternNumber(), 1002);
  EXPECT_STREQ(bonus.GetGameName().GetText(), "G1002");
  EXPECT_STREQ(bonus.GetTypeName().GetText(), "");
  EXPECT_EQ(bonus.startGiven, 1);
  bonus.Select(0, false);  // out of range while on a bonus game: no change
  EXPECT_EQ(bonus.current, 32);

  CGameList skipped = Loaded(ListText(4, "StartGameNo = 0\n", 5));
  EXPECT_EQ(skipped.current, 1);
  EXPECT_EQ(skipped.startGiven, 0);
  skipped.Select(5, false);  // a blank name is skipped
  EXPECT_EQ(skipped.current, 6);
  skipped.Select(7, false);
  EXPECT_EQ(skipped.GetPatternNumber(), 7);
  skipped.Select(30, false);
  skipped.Select(0, false);  // past the last one: back to the first
  EXPECT_EQ(skipped.current, 1);
  // With true the number counts within the bonus games, so 2 means pattern 1002; one past the last
  // leaves the selection alone.
  skipped.Select(5, true);  // bonus game 5 of 4
  EXPECT_EQ(skipped.current, 1);
  skipped.Select(2, true);
  EXPECT_EQ(skipped.GetPatternNumber(), 1002);

  std::string unnamed = "GameTypesNumber = 1\nGameLevelsNumber = 2\nGameName1 = \" \"\nGameName2 = \" \"\n"
                        "GameType1 = X\nGameType2 = Y\n";
  CGameList none = Loaded(unnamed);
  // With both names blank there is no game to skip ahead to, and current stays 0.
  none.Select(1, false);
  EXPECT_EQ(none.current, 0);
}

TEST(SelvoGameSettings, MissingKeysTakeTheirDefaults) {
  CCfg empty;
  CGameSettings s;
  s.Read(empty);
  // Multiplying by 1.0 lets integer and float settings share one table of doubles, and the 1e-6
  // tolerance absorbs the float rounding of 0.45.
  struct Case {
    const char* what;
    double value, expected;
  } cases[] = {
      {"DEFMOVESPEED", 1.0 * s.defaultMoveSpeed, 5}, {"LARGEMOVESPEED", 1.0 * s.largeMoveSpeed, 20},
      {"MOVESPEED", 1.0 * s.moveSpeed, 5},           {"TODOEFFECTS", 1.0 * s.effectsOn, 0},
      {"TODOSOUND", 1.0 * s.soundsOn, 0},            {"IsTranslate", 1.0 * s.translate, 0},
      {"DIGIT_1_HOR_DISTANCE", 1.0 * s.digitDistance, 1}, {"second digit distance", 1.0 * s.secondDigitDistance, 1},
      {"DIGIT_PILE_COLOR", 1.0 * s.digitPileColour, 255}, {"CARDS_STEP_X", 1.0 * s.cardsStepX, 10},
      {"CARDS_STEP_Y", 1.0 * s.cardsStepY, 10},      {"scaled step x", 1.0 * s.scaledStepX, 10},
      {"card width", 1.0 * s.cardWidth, 1},          {"card height", 1.0 * s.cardHeight, 1},
      {"COMMON_SHADOW_SHIFT_X", 1.0 * s.commonShadowShiftX, 3}, {"COMMON_SHADOW_SHIFT_Y", 1.0 * s.commonShadowShiftY, 3},
      {"joker_cost", 1.0 * s.jokerCost, 10},         {"remover_cost", 1.0 * s.removerCost, 100},
      {"ViewTextNumber", 1.0 * s.viewTexts.GetCount(), 0}, {"MAX_VEL", 1.0 * s.maxVelocity, 50},
      {"MIN_VEL", 1.0 * s.minVelocity, 5},           {"MAX_ANG", 1.0 * s.maxAngle, 30},
      {"CARD_SHIFT_X", 1.0 * s.cardShiftX, -5},      {"CARD_SHIFT_Y", 1.0 * s.cardShiftY, -5},
      {"SHADOW_SHIFT_X", 1.0 * s.shadowShiftX, 5},   {"SHADOW_SHIFT_Y", 1.0 * s.shadowShiftY, 5},
      {"SHIFT_VEL", 1.0 * s.shiftVelocity, 5},       {"ROTATE_VEL", 1.0 * s.rotateVelocity, 200},
      {"TIMENORM", 1.0 * s.normalTimeFactor, 0.45},  {"TIMEFAST", 1.0 * s.fastTimeFactor, 1.5},
      {"time factor", 1.0 * s.timeFactor, 0.45},
  };
  for (const Case& c : cases) EXPECT_NEAR(c.value, c.expected, 1e-6) << c.what;
  EXPECT_STREQ(s.viewTextRI.GetText(), "");
}

class SelvoGameConfig : public ::testing::Test {
 protected:
  void WriteScrambled(const std::string& name, std::string text) {
    // Runs the unscrambler over plain text to make the file's bytes, which relies on the loaders'
    // own pass turning them back. The text parameter is a copy, so the in-place change does not
    // reach the caller.
    UnscrambleBuffer(reinterpret_cast<uint8_t*>(text.data()), static_cast<int32_t>(text.size()), filekeys::SETTINGS);
    folders.user.Write(name, text);
  }
  SelvoFolders folders;
};

TEST_F(SelvoGameConfig, TuneFileNames) {
  EXPECT_EQ(TuneFileName(7), "800x600/TUNES/Tune0007.cfg");
  EXPECT_EQ(TuneFileName(1001), "800x600/TUNES/Tune1001.cfg");
}

TEST_F(SelvoGameConfig, ScrambledFilesAreReadBack) {
  WriteScrambled("800x600/Game/Game.cfg", ListText(2, "MOVESPEED = 9\nTODOEFFECTS = 1\nViewTextNumber = 2\n"
                                                      "ViewText1 = Score\nViewText2 = Time\nTIMENORM = 60\n"
                                                      "CARD_SHIFT_X = -2.5\n"));
  CCfg cfg;
  CGameSettings settings;
  CGameList list;
  EXPECT_EQ(LoadGameCfg(cfg, settings, list), 1);
  EXPECT_EQ(settings.moveSpeed, 9);
  EXPECT_EQ(settings.effectsOn, 1);
  ASSERT_EQ(settings.viewTexts.GetCount(), 2);
  EXPECT_STREQ(settings.viewTexts[1].GetText(), "Time");
  // TIMENORM is a percentage in the file: 60 becomes a factor of 0.6, which is also the time
  // factor in use.
  EXPECT_FLOAT_EQ(settings.timeFactor, 0.6f);
  EXPECT_FLOAT_EQ(settings.cardShiftX, -2.5f);
  EXPECT_EQ(list.total, 30);

  WriteScrambled("800x600/TUNES/Tune0007.cfg", "TimeLimit = 300\nJokerCardsNumber = 2\n");
  CCfg tune;
  tune.Parse("Old = 1", 7);
  EXPECT_EQ(LoadTune(7, tune), 1);
  EXPECT_EQ(tune.GetI("TimeLimit", 0), 300);
  EXPECT_EQ(tune.GetI("Old", -1), -1);  // emptied first
  EXPECT_EQ(LoadTune(8, tune), 0);      // missing
}

TEST_F(SelvoGameConfig, AMissingOrDamagedGameFileChangesNothing) {
  CCfg cfg;
  CGameSettings settings;
  CGameList list;
  EXPECT_EQ(LoadGameCfg(cfg, settings, list), 0);
  // 20 and 1 are the values of a fresh CGameSettings. Reading an empty configuration would give 5
  // and 0, so these checks show that Read was not run on it.
  EXPECT_EQ(settings.moveSpeed, 20);
  EXPECT_EQ(settings.effectsOn, 1);
  // The valid MOVESPEED comes before the unclosed brace, so settings filled while parsing would
  // show 9.
  WriteScrambled("800x600/Game/Game.cfg", "MOVESPEED = 9\nobject { a = 1\n");  // does not parse
  EXPECT_EQ(LoadGameCfg(cfg, settings, list), 0);
  EXPECT_EQ(settings.moveSpeed, 20);
  EXPECT_EQ(list.total, 0);
}

}  // namespace
