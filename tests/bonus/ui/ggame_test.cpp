// The in-game screen over the built data: a level dealt at start-up and
// played with the mouse and the buttons, the level's events, the bars, the
// background's fades and tint, and the end of a level.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "bonus/engine/image.h"
#include "bonus/engine/imagepack.h"
#include "bonus/game/pile.h"
#include "bonus/ui/pileview.h"
#include "bonus/ui/label.h"
#include "bonus/ui/levelbar.h"
#include "bonus/ui/particlesystem.h"
#include "host/vkeys.h"
#include "screentesting.h"

namespace {

class GGameTest : public ScreenTesting {
 protected:
  GGame& G() { return *app->GetGame(); }
  CPlayerGame& Play() { return *G().GetGame(); }
  CLevelState& Level() { return Play().GetLevelState(); }
  std::string Caption(const char* name) {
    CControl* control = G().FindControl(name);
    return control ? std::string(control->GetCaption().GetText()) : "(none)";
  }
  bool Shown(const char* name) {
    CControl* control = G().FindControl(name);
    return control && control->visible && !control->IsHidden();
  }
  // Frames until the deal has landed and the level started.
  void Settle(int limit = 3000) {
    for (int i = 0; i < limit && !(G().GetGame() && G().IsLevelStarted() && Play().GetState() == GAME_IDLE); ++i)
      Frame();
    ASSERT_TRUE(G().GetGame() && G().IsLevelStarted())
        << (G().GetGame() ? "state " + std::to_string(Play().GetState()) : std::string("no game")) << " controls "
        << G().GetControlCount() << " list " << G().GetGameList().current << " log "
        << folders.user.Read("PELLOR_SELVO_SOLITAIRE.HTML").substr(0, 3000);
  }
  // Frames until no card flies.
  void Rest(int limit = 3000) {
    for (int i = 0; i < limit && G().GetGame() && Play().GetState() != GAME_IDLE; ++i) Frame();
  }
  // Starts the program with the random numbers seeded and the level dealt.
  void StartAt(int32_t level, int32_t seed = 1) {
    ASSERT_TRUE(Start());
    ToTheTable();
    Player().help = 0;
    Deal(level, seed);
  }
  void Deal(int32_t level, int32_t seed = 1) {
    app->GetContext()->random.Seed(seed);
    Player().level = level;
    app->GetContext()->GetProfile()->selectedLevel = level;
    Command(5);
    Settle();
  }
  // A press and a release at a point, each followed by a frame.
  void Click(int x, int y) {
    app->OnMouseMove(x, y);
    app->OnLButtonDown(x, y);
    Frame();
    app->OnLButtonUp(x, y);
    Frame();
  }
  void Drag(int fromX, int fromY, int toX, int toY) {
    app->OnMouseMove(fromX, fromY);
    app->OnLButtonDown(fromX, fromY);
    Frame();
    for (int step = 1; step <= 4; ++step) {
      app->OnMouseMove(fromX + (toX - fromX) * step / 4, fromY + (toY - fromY) * step / 4);
      Frame();
    }
    app->OnLButtonUp(toX, toY);
    Frame();
    Rest();
  }
  // Where every card lies, pile by pile.
  std::vector<std::vector<int32_t>> Table() {
    std::vector<std::vector<int32_t>> piles;
    for (int32_t i = 0; i < Play().GetPileCount(); ++i) {
      piles.emplace_back();
      const CTablePile& pile = *Play().GetPile(i);
      for (int32_t k = 0; k < pile.GetCount(); ++k) piles.back().push_back(pile.GetCardAt(k)->GetId());
    }
    return piles;
  }
  // Where a card's sprite stands.
  std::pair<int, int> At(int32_t id) {
    float x = 0, y = 0;
    int32_t depth = 0;
    Play().GetCardSprite(id)->GetPlace(x, y, depth);
    return {static_cast<int>(x), static_cast<int>(y)};
  }
  int Count(int command) const { return static_cast<int>(std::count(app->commands.begin(), app->commands.end(), command)); }
  // Started at the table, the rules at a level's start on or off, and
  // played on from the quest's map: the first level not done is dealt.
  void PlayOnFromTheQuestsMap(int32_t help) {
    ASSERT_TRUE(Start());
    ToTheTable();
    Player().help = help;
    Player().storyPending = 0;
    Command(51);
    Frame();
    ASSERT_EQ(Top(), "game_map.cfg");
    PlayOnFromTheMap();
  }
};

TEST_F(GGameTest, TheQuestsMapDealsTheFirstLevelNotDoneWithItsLines) {
  ASSERT_NO_FATAL_FAILURE(PlayOnFromTheQuestsMap(0));
  Settle();
  EXPECT_EQ(Stack(), std::vector<std::string>{"main_form.cfg"});
  EXPECT_EQ(Play().GetPileCount(), 13);
  EXPECT_EQ(Caption("lblGLevel"), "Level 1\n");
  EXPECT_EQ(Caption("lblGameName"), "Klondike: Morning Tide\n");
  // Level 1 has no time bonus: the count shows " 0", the multiplier never.
  Frame();
  EXPECT_EQ(Caption("lblTime"), " 0\n");
  EXPECT_FALSE(Shown("lblBonusMul"));
  EXPECT_EQ(Level().GetClockState(), CLevelState::CLOCK_READY);
  // The first level of a chapter fades from the room into the table.
  EXPECT_EQ(G().GetBackgroundMode(), GGame::MODE_TABLE);
  EXPECT_EQ(G().GetBackgroundIndex(), 0);
  // No alert of the deal (the test machine's missing sound device may have
  // one of its own).
  for (const auto& box : backend.ShownBoxes()) EXPECT_EQ(box.text.find("Tune"), std::string::npos) << box.text;
}

TEST_F(GGameTest, ACardIsDraggedByTheRulesHintPlaysUndoTakesBackNewRestarts) {
  StartAt(1);
  const auto dealt = Table();
  // A drag to the bare table flies back; some drag onto another pile is
  // taken by the rules.
  const CTablePile& first = *Play().GetPile(6);
  const auto [topX, topY] = At(first.GetTopCard()->GetId());
  Drag(topX, topY, 400, 580);
  EXPECT_EQ(Table(), dealt) << "a card let go on the bare table goes home";
  bool moved = false;
  for (int32_t from = 6; from < 13 && !moved; ++from) {
    for (int32_t to = 2; to < 13 && !moved; ++to) {
      if (to == from) continue;
      const CTablePile& source = *Play().GetPile(from);
      if (source.GetCount() == 0 || !source.GetTopCard()->IsFaceUp()) continue;
      const auto [cardX, cardY] = At(source.GetTopCard()->GetId());
      const CTablePile& target = *Play().GetPile(to);
      const auto [tx, ty] = target.GetCount() ? At(target.GetTopCard()->GetId())
                                              : std::pair<int, int>(target.GetX(), target.GetY());
      Drag(cardX, cardY, tx, ty);
      moved = Table() != dealt;
    }
  }
  if (moved) {
    EXPECT_EQ(Play().GetHistory().GetCount(), 1);
    ClickControl("btnUndo");
    Rest();
    EXPECT_EQ(Table(), dealt);
  }
  // The hint plays a move, undo takes it back.
  const int32_t hints = Level().GetHints();
  ClickControl("btnHint");
  Rest();
  EXPECT_NE(Table(), dealt);
  EXPECT_EQ(Level().GetHints(), hints - 1);
  const std::vector<int32_t>& sounds = app->Game()->sounds;
  EXPECT_NE(std::find(sounds.begin(), sounds.end(), GGame::kSoundHint), sounds.end());
  ClickControl("btnUndo");
  Rest();
  EXPECT_EQ(Table(), dealt);
  // New: the table is cleared and the level dealt again.
  ClickControl("btnNew");
  EXPECT_EQ(Count(6), 1);
  EXPECT_FALSE(G().IsLevelStarted());
  Settle();
  EXPECT_EQ(Play().GetHistory().GetCount(), 0);
  EXPECT_EQ(Count(11), 1) << "the please-wait note shows while the level is dealt again";
  EXPECT_EQ(Stack(), std::vector<std::string>{"main_form.cfg"});
}

TEST_F(GGameTest, APressAndReleaseOnOnePileCarriesTheCardsAndTheNextPressDropsThem) {
  StartAt(1);
  const auto dealt = Table();
  const CTablePile& pile = *Play().GetPile(12);
  const auto [x, y] = At(pile.GetTopCard()->GetId());
  Click(x, y);
  EXPECT_TRUE(G().IsCarrying());
  EXPECT_TRUE(Play().IsDragging());
  app->OnLButtonDown(400, 580);
  Frame();
  app->OnLButtonUp(400, 580);
  Rest();
  EXPECT_FALSE(G().IsCarrying());
  EXPECT_FALSE(Play().IsDragging());
  EXPECT_EQ(Table(), dealt);
}

TEST_F(GGameTest, EscapeWhileTheClockIsReadyStartsAndPausesItForTheMenu) {
  StartAt(1);
  ASSERT_EQ(Level().GetClockState(), CLevelState::CLOCK_READY);
  app->OnKeyDown(host::VK_ESCAPE);
  EXPECT_EQ(Level().GetClockState(), CLevelState::CLOCK_PAUSED);
  EXPECT_EQ(Count(38), 1);
  EXPECT_EQ(Top(), "local_menu.cfg");
}

TEST_F(GGameTest, HintFlagsShowTheFirstNAndIgnoreACountBeyondTwelve) {
  StartAt(1);
  ASSERT_EQ(G().SetHintFlags(5), 1);
  for (int i = 0; i < GGame::kFlags; ++i) EXPECT_EQ(Shown(("Flag_" + std::to_string(i)).c_str()), i < 5) << i;
  EXPECT_EQ(G().SetHintFlags(13), 0);
  for (int i = 0; i < GGame::kFlags; ++i) EXPECT_EQ(Shown(("Flag_" + std::to_string(i)).c_str()), i < 5) << i;
  ASSERT_EQ(G().SetHintFlags(0), 1);
  for (int i = 0; i < GGame::kFlags; ++i) EXPECT_FALSE(Shown(("Flag_" + std::to_string(i)).c_str())) << i;
}

TEST_F(GGameTest, EffectPositionsNeedExactlyTenValues) {
  ASSERT_TRUE(Start());
  ToTheTable();
  CParticleSystem* hint = app->GetContext()->GetEffectSystem(GGame::kHintMark);
  CParticleSystem* pile = app->GetContext()->GetEffectSystem(GGame::kPileEffect);
  // The file's ten values placed them.
  EXPECT_EQ(hint->GetX(), 600);
  EXPECT_EQ(hint->GetY(), 40);
  EXPECT_EQ(pile->GetX(), 400);
  for (const char* values : {"[ 1 2 3 4 5 6 7 8 9 ]", "[ 1 2 3 4 5 6 7 8 9 10 11 ]"}) {
    const std::string text = std::string("Dialog { PartFX_pos ") + values + " }";
    CCfg& cfg = G().GetCfg();
    cfg.Clear();
    ASSERT_TRUE(cfg.Parse(text.c_str(), static_cast<int32_t>(text.size())));
    G().PlaceEffects();
    EXPECT_EQ(hint->GetX(), 600) << values;
    EXPECT_EQ(pile->GetY(), 300) << values;
  }
}

TEST_F(GGameTest, EachLevelEventHasItsReaction) {
  StartAt(1);
  Level().SetClockRunning(1);
  Player().jokerPromptShown = 1;
  Player().removerPromptShown = 1;
  struct Row {
    int32_t code, first, second;
    int32_t sound;   // -1: none
    int32_t system;  // the system fired, 0: none
  } rows[] = {
      {EVENT_JOKERS, 1, 0, -1, GGame::kJokerMark},
      {EVENT_REMOVERS, 1, 0, -1, GGame::kRemoverMark},
      {EVENT_TIME, 0, 0, -1, GGame::kTimeMark},
      {EVENT_HINTS, 1, 0, GGame::kSoundHintsGained, GGame::kHintMark},
      {EVENT_SOUND, 33, 0, 33, 0},
      {EVENT_PILE_EFFECT, 7, 2, GGame::kSoundPileEffect, GGame::kPileEffect},
      {EVENT_PILE_EFFECT, 7, 3, GGame::kSoundPileEffect, GGame::kPileEffect},
      {EVENT_PILE_EFFECT, 7, 4, -1, 0},
      {EVENT_SCORE_MARK, 0, 0, -1, 0},
      {5, 0, 0, -1, 0},
  };
  for (const Row& row : rows) {
    for (int32_t n = 1; n <= CGameContext::kEffects; ++n) app->GetContext()->GetEffectSystem(n)->framesSinceFire = 50;
    app->Game()->sounds.clear();
    const size_t commands = app->commands.size();
    Level().PushEvent(row.code, row.first, row.second);
    Frame();
    EXPECT_FALSE(Level().HasEvents()) << row.code;
    // The screen's own sounds; a card the event moves may add its own.
    const std::vector<int32_t>& sounds = app->Game()->sounds;
    if (row.sound >= 0) {
      ASSERT_FALSE(sounds.empty()) << row.code;
      EXPECT_EQ(sounds.front(), row.sound) << row.code;
    }
    for (int32_t n = 1; n <= CGameContext::kEffects; ++n)
      EXPECT_EQ(app->GetContext()->GetEffectSystem(n)->framesSinceFire == 0, n == row.system) << row.code << " " << n;
    EXPECT_EQ(app->commands.size(), commands) << row.code << ": no prompt once it was shown";
  }
  // A pile effect stands on its pile.
  int32_t x = 0, y = 0, depth = 0;
  Play().GetPileEffectPoint(7, x, y, depth);
  EXPECT_EQ(app->GetContext()->GetEffectSystem(GGame::kPileEffect)->GetX(), x);
  // The hints event shows the flags and enables the button.
  EXPECT_TRUE(Shown("Flag_0"));
}

TEST_F(GGameTest, TheJokerPromptComesAtAPlayersFirstJokerAndTheClockWaitsForIt) {
  StartAt(1);
  Level().SetClockRunning(1);
  ASSERT_EQ(Player().jokerPromptShown, 0);
  Level().PushEvent(EVENT_JOKERS, 1, 0);
  Frame();
  EXPECT_EQ(Top(), "joker_prompt.cfg");
  EXPECT_EQ(Player().jokerPromptShown, 1);
  EXPECT_EQ(Level().GetClockState(), CLevelState::CLOCK_PAUSED);
  for (int i = 0; i < 5; ++i) Frame();
  EXPECT_EQ(Level().GetClockState(), CLevelState::CLOCK_PAUSED);
  ClickControl("btnOK");
  Frame();
  EXPECT_EQ(Top(), "main_form.cfg");
  EXPECT_EQ(Level().GetClockState(), CLevelState::CLOCK_RUNNING);
  Level().PushEvent(EVENT_JOKERS, 1, 0);
  Frame();
  EXPECT_EQ(Top(), "main_form.cfg") << "only the first joker brings the prompt";
  EXPECT_EQ(Count(59), 1);
}

TEST_F(GGameTest, LevelCashFollowsTheSelectedLevelAndAShortListPaysNothing) {
  StartAt(1);
  ProfileBlock& profile = *app->GetContext()->GetProfile();
  Player().money = 5;
  profile.selectedLevel = 3;
  G().PayLevelCash();
  EXPECT_EQ(Player().lastWin, 110);
  EXPECT_EQ(Player().money, 115);
  for (int32_t beyond : {101, 0}) {
    profile.selectedLevel = beyond;
    G().PayLevelCash();
    EXPECT_EQ(Player().money, 115) << beyond;
  }
}

TEST_F(GGameTest, WinningTheLastLevelOfAChapterFadesBackToTheRoom) {
  for (int32_t level : {9, 10}) {
    StartAt(level);
    ASSERT_EQ(G().GetBackgroundMode(), GGame::MODE_TABLE) << level;
    Play().TakeScore();
    Frame();
    EXPECT_EQ(G().GetBackgroundMode(), level == 10 ? GGame::MODE_FADE_OUT : GGame::MODE_TABLE) << level;
    for (int i = 0; i < 30; ++i) Frame();
    if (level == 10) {
      EXPECT_EQ(G().GetBackgroundMode(), GGame::MODE_ROOM);
    }
    app.reset();
    backend.DestroyNativeWindow();
    ResetHeadlessBackend(backend);
  }
}

TEST_F(GGameTest, ALevelWonByHintsPaysItsCashAndTheMapDealsTheNext) {
  ASSERT_TRUE(Start());
  ToTheTable();
  Player().help = 0;
  bool won = false;
  // Seed 6 is won; the others in case the deal changes.
  for (int32_t seed : {6, 1, 2, 3, 4, 5, 7, 8}) {
    if (won) break;
    // Cards go straight to their places: the test plays many moves.
    G().GetSettings().effectsOn = 0;
    Deal(1, seed);
    Player().money = 0;
    app->commands.clear();
    for (int move = 0; move < 400 && Count(21) == 0 && Count(22) == 0; ++move) {
      if (Level().GetHints() > 0) {
        ClickControl("btnHint");
      } else {
        Level().SetAdvisorMoving(1);
        const int32_t played = Play().GetAdvisor().FindMove(0);
        Level().SetAdvisorMoving(0);
        if (!played && Play().GetResult() == RESULT_UNTESTED) Play().CheckResult();
        if (!played && Play().GetResult() == RESULT_UNTESTED) break;
      }
      Rest();
      for (int i = 0; i < 400 && Play().GetState() != GAME_IDLE; ++i) Frame();
      Frame();
    }
    won = Count(21) == 1;
  }
  ASSERT_TRUE(won);
  EXPECT_EQ(Player().money, 100);
  EXPECT_EQ(Player().lastWin, 100);
  EXPECT_EQ(Player().levelDone[0], 1);
  // The statistic, the completed page and (after the first win's upgrade
  // offer) the map, whose Next deals level 2.
  EXPECT_EQ(Top(), "level_statistic.cfg");
  ClickControl("btnOK");
  Frame();
  ASSERT_EQ(Top(), "level_completed.cfg");
  ClickControl("btnOK");
  Frame();
  ASSERT_EQ(Top(), "buy_upgrade_ask.cfg");
  ClickControl("btnCancel");
  Frame();
  ASSERT_EQ(Top(), "game_map.cfg");
  PlayOnFromTheMap();
  Settle();
  EXPECT_EQ(Top(), "main_form.cfg");
  EXPECT_EQ(Player().level, 2);
  EXPECT_EQ(Caption("lblGLevel"), "Level 2\n");
}

// The level's line along the top stays clear of the cards of the row below
// it: no stack there rises into it at the deal, nor the waste once it holds
// all the stock's cards.
TEST_F(GGameTest, TheLevelsLineStandsClearOfTheCardsBelowIt) {
  ASSERT_TRUE(Start());
  ToTheTable();
  Player().help = 0;
  // Levels 1 to 4: Klondike, Hill Climb, Thirteens and Best 21.
  for (int32_t level = 1; level <= 4; ++level) {
    SCOPED_TRACE("level " + std::to_string(level));
    // The cards go straight to their places.
    G().GetSettings().effectsOn = 0;
    Deal(level);
    Frame();
    int32_t stock = 0;
    for (int32_t i = 0; i < Play().GetPileCount(); ++i)
      if (Play().GetPile(i)->GetKind() == PILE_STOCK) stock = Play().GetPile(i)->GetCount();
    for (const char* name : {"lblGLevel", "lblGameName"}) {
      const auto* line = dynamic_cast<const CTextLabel*>(G().FindControl(name));
      ASSERT_NE(line, nullptr);
      const CRect text = line->GetBlock();
      ASSERT_GT(text.Width(), 0) << name;
      for (int32_t i = 0; i < Play().GetPileCount(); ++i) {
        const CTablePile& pile = *Play().GetPile(i);
        const int32_t w = pile.CardWidth(), h = pile.CardHeight();
        if (pile.GetX() + w / 2 < text.left || pile.GetX() - w / 2 > text.right) continue;
        int32_t n = pile.GetCount() + (pile.GetKind() == PILE_WASTE ? stock : 0);
        // Only a stacked pile rises: cascades grow down from their first card.
        if (pile.GetDisposition() != DISPOSITION_PILE && pile.GetDisposition() != DISPOSITION_CVU) n = 1;
        const int32_t top = pile.GetY() - h / 2 -
                            (pile.GetDisposition() == DISPOSITION_PILE ? (n - 1) / 5 * 2 : (n - 1) * pile.StepY());
        EXPECT_GT(top, text.bottom) << name << " over pile " << i + 1 << " of " << n << " cards";
      }
    }
  }
}

// The turn-back arrow's light points in a stock picture of the game pack.
int ArrowPoints(const CImage& picture) {
  int points = 0;
  const uint8_t* pixels = picture.GetPixels();
  const uint8_t* alpha = picture.GetAlpha();
  for (int32_t y = 0; y < picture.height; ++y) {
    for (int32_t x = 0; x < picture.width; ++x) {
      const uint8_t* p = pixels + y * picture.GetPitch() + x * 3;
      const bool opaque = !alpha || alpha[y * picture.width + x] < 60;
      if (opaque && std::min({p[0], p[1], p[2]}) > 220) ++points;
    }
  }
  return points;
}

// A deal of each game type played by the game's own moves until none is
// left (its redeals spent, or a stock that never redeals) ends in the
// no-moves-left screen without a press after its last move, and its emptied
// stock shows the closed picture, which has no turn-back arrow.
TEST_F(GGameTest, ADeadDealOfEveryGameTypeEndsByItselfAndItsStockShowsNoArrow) {
  ASSERT_TRUE(Start());
  ToTheTable();
  Player().help = 0;
  CImagePack& pack = *G().GetSprites().GetPack();
  const int32_t normal = pack.FindImage("BUTTON_DEAL_1", 0, 0x8000);
  ASSERT_GE(normal, 0);
  EXPECT_GT(ArrowPoints(*pack.GetImage(normal)), 50) << "a redeal left shows the arrow";
  EXPECT_EQ(ArrowPoints(*pack.GetImage(normal + 1)), 0) << "the closed stock shows none";
  // Levels 1 to 4: Klondike, Hill Climb, Thirteens and Best 21.
  for (int32_t level = 1; level <= 4; ++level) {
    bool dead = false;
    for (int32_t seed = 1; seed <= 12 && !dead; ++seed) {
      G().GetSettings().effectsOn = 0;
      Deal(level, seed);
      const std::string type = G().GetGameList().GetTypeName().GetText();
      SCOPED_TRACE("level " + std::to_string(level) + " (" + type + "), seed " + std::to_string(seed));
      app->commands.clear();
      for (int move = 0; move < 600 && Play().GetResult() == RESULT_UNTESTED; ++move) {
        // The game's own move, as a hint plays it, without a hint spent.
        ASSERT_EQ(Play().Hint(0, 1), 1) << "no move, yet the deal goes on";
        Rest();
      }
      if (Play().GetResult() != RESULT_LOST) {
        // A won deal: its end screens are taken away for the next seed.
        for (int i = 0; i < 400 && Count(21) == 0; ++i) Frame();
        while (app->GetScreenCount() > 1) app->RemoveScreen(Top().c_str());
        continue;
      }
      dead = true;
      for (int i = 0; i < 20 && Count(22) == 0; ++i) Frame();
      EXPECT_EQ(Count(22), 1);
      EXPECT_EQ(Top(), "no_moves_left.cfg");
      for (int32_t i = 0; i < Play().GetPileCount(); ++i) {
        const auto* stock = dynamic_cast<const CPileView*>(Play().GetPile(i));
        if (!stock || stock->GetKind() != PILE_STOCK) continue;
        EXPECT_EQ(stock->GetCount(), 0);
        EXPECT_EQ(stock->GetStockState(), 1) << "closed";
        EXPECT_EQ(stock->GetBaseSprite().frame.ToInt(), normal + 1);
      }
      app->RemoveScreen("no_moves_left.cfg");
    }
    EXPECT_TRUE(dead) << "no seed of level " << level << " ended without a move";
  }
}

TEST_F(GGameTest, TheTintedTableIsTheRoomInTheFilesColours) {
  StartAt(1);
  struct Row {
    uint8_t in[3];
    int32_t b, g, r;
    uint8_t out[3];
  } rows[] = {
      {{30, 60, 90}, 256, 256, 256, {61, 61, 61}},
      {{255, 255, 255}, 190, 220, 170, {190, 220, 170}},
      {{0, 0, 0}, 190, 220, 170, {1, 1, 1}},
      {{10, 20, 33}, 0, 0, 0, {1, 1, 1}},
  };
  for (const Row& row : rows) {
    uint8_t pixel[3] = {row.in[0], row.in[1], row.in[2]};
    GGame::TintPixel(pixel, row.b, row.g, row.r);
    EXPECT_EQ(std::vector<int>(pixel, pixel + 3), std::vector<int>(row.out, row.out + 3));
  }
  CImagePack* pack = app->GetImagePack();
  const CImage* room = pack->GetImage(G().FindControl("Background")->frame.ToInt());
  const CImage* tinted = pack->GetImage(G().FindControl("BlueBackground")->frame.ToInt());
  ASSERT_TRUE(room && tinted);
  EXPECT_EQ(G().FindControl("BlueBackground")->kind, 8);
  for (int32_t at : {0, 1234, 400 * 300 + 7, 800 * 600 - 1}) {
    uint8_t expected[3];
    std::copy_n(room->GetPixels() + at * 3, 3, expected);
    GGame::TintPixel(expected, 190, 220, 170);
    EXPECT_EQ(std::vector<int>(expected, expected + 3),
              std::vector<int>(tinted->GetPixels() + at * 3, tinted->GetPixels() + at * 3 + 3))
        << at;
  }
}

TEST_F(GGameTest, AGameFileWithoutGamesLeavesAnEmptyTableAndOneLogLine) {
  StartAt(1);
  G().GetGameList() = CGameList();
  G().SetLevelOutcome(GGame::OUTCOME_WON);
  const size_t boxes = backend.ShownBoxes().size();
  Command(5);
  Command(5);
  EXPECT_EQ(G().GetGame(), nullptr);
  for (int i = 0; i < 3; ++i) Frame();
  EXPECT_EQ(backend.ShownBoxes().size(), boxes);
  app.reset();
  const std::string log = folders.user.Read("PELLOR_SELVO_SOLITAIRE.HTML");
  size_t lines = 0;
  for (size_t at = log.find("names no playable game"); at != std::string::npos;
       at = log.find("names no playable game", at + 1))
    ++lines;
  EXPECT_EQ(lines, 1u);
}

TEST_F(GGameTest, TheCardBackTheRoomAndTheExtrasFollowTheCommandsAndTheShop) {
  StartAt(1);
  CImagePack* pack = app->GetImagePack();
  const int32_t firstBack = pack->FindImage("CARD_BACK_1", 0, 0x8000);
  Player().cardBack = 3;
  Command(64);
  for (int32_t id : {0, 17, 51}) EXPECT_EQ(Play().GetCardSprite(id)->GetBack().frame.ToInt(), firstBack + 3) << id;
  // The room of the player's chapter, the hint flags hidden.
  G().SetHintFlags(4);
  Player().level = 35;
  Command(28);
  EXPECT_EQ(G().GetBackgroundIndex(), 3);
  EXPECT_FALSE(Shown("Flag_0"));
  // The no-moves-left screen's purchases stop at the level's maximum.
  Level().Finish();
  LevelStatistics& statistics = Level().GetStatistics();
  statistics.values[7] = Level().GetMaxJokers() - 1;
  EXPECT_EQ(G().BuyExtra(1), 1);
  EXPECT_EQ(G().BuyExtra(1), 0);
  EXPECT_EQ(G().BuyExtra(3), 0);
  // Advancing selects the game after the current one as the player's level.
  EXPECT_EQ(G().AdvanceGame(7, 0), 7);
  EXPECT_EQ(Player().level, 7);
  EXPECT_EQ(Caption("lblGameName"), "\n");
}

TEST(SelvoLevelBar, StepsTwoFramesTowardsItsTargetAndTakesALowerOneAtOnce) {
  CCfg cfg;
  CLevelBar bar;
  bar.Setup(nullptr, 1, cfg, 100);
  struct Row {
    int32_t percent, target;
  } targets[] = {{100, 60}, {150, 60}, {-10, 0}, {50, 30}, {1, 0}};
  for (const Row& row : targets) {
    bar.SetPercent(row.percent);
    EXPECT_EQ(bar.GetTarget(), row.target) << row.percent;
  }
  bar.SetPercent(100);
  for (int i = 0; i < 40; ++i) bar.Step();
  EXPECT_EQ(bar.GetCurrent(), 59);
  EXPECT_EQ(bar.GetTarget(), 59);
  EXPECT_EQ(bar.GetBar().frame.ToInt(), 100 + 60);
  // From 40: a lower target at once, a higher one two frames a step.
  bar.SetPercent(67);  // target 40
  bar.Step();
  ASSERT_EQ(bar.GetCurrent(), 40);
  bar.SetPercent(34);  // target 20
  bar.Step();
  EXPECT_EQ(bar.GetCurrent(), 20);
  bar.SetPercent(67);
  for (int i = 0; i < 10; ++i) bar.Step();
  ASSERT_EQ(bar.GetCurrent(), 40);
  bar.SetPercent(84);  // target 50
  std::vector<int32_t> steps;
  for (int i = 0; i < 6; ++i) {
    bar.Step();
    steps.push_back(bar.GetCurrent());
  }
  EXPECT_EQ(steps, (std::vector<int32_t>{42, 44, 46, 48, 50, 50}));
}

}  // namespace

// Frames a player's machine makes slowly (a tenth of a second each, the
// clock going on alike) still bring the first level of a chapter through its
// fade to the dealt cards and the rules over them, and what the frames drew
// is what the window shows, with no input to wake it.
TEST_F(GGameTest, SlowFramesStillShowTheDealAndTheRulesAfterTheFade) {
  ASSERT_NO_FATAL_FAILURE(PlayOnFromTheQuestsMap(1));
  auto slowFrame = [this] {
    backend.AdvanceMilliseconds(100);
    app->Doit(100);
  };
  for (int i = 0; i < 3000 && Top() != "how_to_play.cfg"; ++i) slowFrame();
  ASSERT_EQ(Top(), "how_to_play.cfg");
  EXPECT_EQ(G().GetBackgroundMode(), GGame::MODE_TABLE);
  EXPECT_TRUE(G().IsLevelStarted());
  for (int i = 0; i < 5; ++i) slowFrame();
  CDibImage& buffer = *app->GetBackBuffer();
  buffer.Lock();
  int differing = 0;
  for (int y = 0; y < 600; y += 8)
    for (int x = 0; x < 800; x += 8) {
      const uint8_t* p = buffer.GetBits() + static_cast<ptrdiff_t>(y) * buffer.GetPitch() + x * 3;
      const uint32_t drawn = (uint32_t{p[2]} << 16) | (uint32_t{p[1]} << 8) | p[0];
      if ((backend.PresentedPixel(x, y) & 0xFFFFFFu) != drawn) ++differing;
    }
  buffer.Unlock();
  EXPECT_EQ(differing, 0) << "points the window shows otherwise than drawn";
}
