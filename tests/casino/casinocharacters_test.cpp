// The casino's seated figures: their plaques (priorities, tags, no blink),
// the comment buttons that act on release and the speech gate, which no
// tutorial opens and the standings close.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "casino/casinoroom.h"
#include "casino/casinoshell.h"
#include "host/host.h"
#include "kivlib/kivevent.h"
#include "kivlib/kivscript.h"
#include "kivlib/kivshell.h"
#include "kivlib/kivtext.h"
#include "kivlib/platform/application.h"
#include "kivlib/platform/resourcemanager.h"
#include "kivlib/platform/sprite.h"
#include "shell/character.h"
#include "shell/characterlines.h"
#include "shell/characterpart.h"
#include "shell/characterscript.h"
#include "shell/commentbutton.h"
#include "shell/gamesettings.h"
#include "shell/plaque.h"
#include "shell/plaquetag.h"
#include "shell/player.h"
#include "tests/casino/casinotesting.h"
#include "tools/common/texbytes.h"

namespace {

// A script that only counts how often it was cued.
class Waiter : public kivScript {
 public:
  void DoState() override { ++cued; }
  int cued = 0;
};

class CasinoCharacterTest : public casinotest::CasinoWorld {
 protected:
  void SetUp() override {
    CasinoWorld::SetUp();
    shell = MakeCasino();
    Start(shell);
    // The gamblers' positive comment button, so that it can be hit.
    AddPicture(3207460);
    // The person and three computer gamblers at the $10 table.
    CasinoPlayer* user = shell->GetCasinoPlayer(0);
    user->Init(0, PLAYER_PORTRAIT);
    std::snprintf(user->GetSettings().m_szName, sizeof user->GetSettings().m_szName, "%s", "Maud");
    user->SetBankroll(MakeMoney(3000, 0));
    m_oDriver.EnterRoom(ROOM_CASINO_SETUP, 1);
    m_oDriver.EnterGame(0, 1);
    Frames(2);
    host::Headless().ClearRecords();
  }

  Character* Figure(int seat) { return shell->GetCasinoPlayer(seat)->GetCharacter(); }
  void SetSpeech(bool on) { shell->GetUser()->GetSettings().m_bCharactersSpeak = on ? 1 : 0; }

  static void AddData(ResourceType type, int32_t number, const std::vector<uint8_t>& bytes) {
    ResourceManager* manager = gApp->m_poResourceManager;
    manager->AddResource(new Resource(type, number, bytes.data(), static_cast<int32_t>(bytes.size()), manager));
  }
  // A square picture for a view, so that a button on it can be hit.
  static void AddPicture(int32_t view) {
    std::vector<texbytes::Cel> cels;
    for (int i = 0; i < 4; ++i)
      cels.push_back(texbytes::EncodeOpaqueCel(std::vector<uint8_t>(20 * 20, 5), 20, 20, DM_BLEND));
    std::vector<uint8_t> picture = texbytes::Assemble(texbytes::RampPalette(), {cels});
    ResourceManager* manager = gApp->m_poResourceManager;
    manager->AddResource(new TSprite(RT_TEX, view, picture.data(), static_cast<int32_t>(picture.size()), manager));
  }
  // Steps frames, letting the waiter see its cues, until it was cued.
  bool RunUntilCued(Waiter& waiter, int max = 60) {
    for (int i = 0; i < max && waiter.cued == 0; ++i) {
      Frame();
      waiter.Doit();
    }
    return waiter.cued > 0;
  }

  CasinoShell* shell = nullptr;
};

TEST_F(CasinoCharacterTest, PlaquesLieTwoHundredAboveTheirFiguresAndNeverBlink) {
  // A gambler's figure made for a seat: plaque 200 above the body, its
  // comment buttons 201, and no revenge button though revenge is allowed.
  CasinoPlayer gambler;
  gambler.Init(2, PLAYER_COMPUTER);
  Character fresh;
  fresh.Init(&gambler, KIVshell->pMainPlane, true, true, true);
  const int body = fresh.GetBody()->GetPriority();
  EXPECT_EQ(fresh.GetPlaque()->GetPriority(), body + 200);
  ASSERT_NE(fresh.GetCommentButton(1), nullptr);
  EXPECT_EQ(fresh.GetCommentButton(1)->GetPriority(), body + 201);
  EXPECT_EQ(fresh.GetCommentButton(0)->GetPriority(), body + 201);
  EXPECT_EQ(fresh.GetRevengeButton(), nullptr);
  fresh.SetPriority(150);
  EXPECT_EQ(fresh.GetPlaque()->GetPriority(), 350);

  // Nobody's turn is named at a casino table, so a plaque stays lit
  // however long the table runs.
  ASSERT_TRUE(shell->IsGameRoom(-1));
  EXPECT_EQ(GetCurrentRoom()->GetTurnCharacter(), nullptr);
  EXPECT_EQ(shell->GetPlaqueLimit(), 500);
  Plaque* plaque = Figure(1)->GetPlaque();
  ASSERT_FALSE(plaque->IsHidden());
  const int32_t view = plaque->GetView();
  for (int step = 1; step <= 6; ++step) {
    host::Headless().SetMilliseconds(host::Milliseconds() + 600);
    plaque->Doit();
    EXPECT_FALSE(plaque->IsBlinkOn()) << step;
    EXPECT_EQ(plaque->GetView(), view) << step;
  }
}

TEST_F(CasinoCharacterTest, APlaqueCarriesTheNameAndTheMoneyLinesAndNoDecorations) {
  for (int seat = 0; seat < 4; ++seat) {
    Character* figure = Figure(seat);
    ASSERT_NE(figure, nullptr) << seat;
    Plaque* plaque = figure->GetPlaque();
    // (The name is fitted to the plaque picture, which the headless world
    // does not have; the window check reads it.)
    EXPECT_TRUE(plaque->GetNameText()->IsShown()) << seat;
    EXPECT_EQ(plaque->GetScoreText()->GetText()[0], '$') << seat;
    // The casino plaque has no second score line and no medal.
    EXPECT_STREQ(plaque->GetScore2Text()->GetText(), "") << seat;
    EXPECT_TRUE(plaque->GetMedal()->IsHidden()) << seat;
    for (int slot = 0; slot < Character::DECOR_SLOTS; ++slot)
      EXPECT_EQ(figure->GetDecorView(slot), nullptr) << seat << " " << slot;
  }
}

TEST_F(CasinoCharacterTest, TagsSitAt33_51_69AndCloseUpTo42_60WhenTheMiddleGoes) {
  Plaque* plaque = Figure(1)->GetPlaque();
  auto places = [plaque]() {
    std::vector<int> xs;
    for (int slot = 0; slot < Plaque::TAG_SLOTS; ++slot) {
      if (PlaqueTag* tag = plaque->GetTag(slot)) {
        xs.push_back(tag->GetX() - plaque->GetX());
        EXPECT_EQ(tag->GetY() - plaque->GetY(), 35) << slot;
      }
    }
    return xs;
  };
  plaque->AddTag(2300640);
  EXPECT_EQ(places(), (std::vector<int>{51}));
  plaque->AddTag(2300641);
  EXPECT_EQ(places(), (std::vector<int>{42, 60}));
  plaque->AddTag(2300642);
  EXPECT_EQ(places(), (std::vector<int>{33, 51, 69}));
  plaque->RemoveTag(2300641);
  plaque->Update(0);
  EXPECT_EQ(places(), (std::vector<int>{42, 60}));
}

TEST_F(CasinoCharacterTest, ACommentButtonActsOnReleaseAndTheFaceMakerNamesItsMessages) {
  Character* figure = Figure(1);
  CommentButton* button = figure->GetCommentButton(1);
  ASSERT_NE(button, nullptr);
  button->Show();
  ASSERT_TRUE(button->IsShown());
  SetSpeech(false);
  kivEvent press;
  press.m_nType = EVT_MOUSE_DOWN;
  press.m_nModifiers = MOD_LEFT_BUTTON;
  press.m_nX = button->GetX() + 5;
  press.m_nY = button->GetY() + 5;
  ASSERT_TRUE(button->ContainsEvent(press));
  button->LeftMouseDown(press);
  EXPECT_TRUE(press.m_bClaimed);
  EXPECT_TRUE(host::Headless().ShownBoxes().empty()) << "nothing on the press";
  kivEvent release = press;
  release.m_nType = EVT_MOUSE_UP;
  release.m_bClaimed = false;
  button->LeftMouseUp(release);
  EXPECT_TRUE(release.m_bClaimed);
  ASSERT_EQ(host::Headless().ShownBoxes().size(), 1u);
  EXPECT_EQ(host::Headless().ShownBoxes()[0].text, "SID_SHELL_SPEECHOFF");
  EXPECT_EQ(host::Headless().ShownBoxes()[0].caption, "SID_SHELL_FACEMAKER");
  EXPECT_EQ(figure->GetRequestCount(), 0);

  // With speech on, a person with a portrait has no voice to answer with.
  SetSpeech(true);
  host::Headless().ClearRecords();
  Figure(0)->OnCommentButton(1);
  ASSERT_EQ(host::Headless().ShownBoxes().size(), 1u);
  EXPECT_EQ(host::Headless().ShownBoxes()[0].text, "SID_SHELL_FACEMAKER_CANNOT_SPEAK");
  EXPECT_EQ(host::Headless().ShownBoxes()[0].caption, "SID_SHELL_FACEMAKER");
}

TEST_F(CasinoCharacterTest, SpeechOffSilencesEvenTheTutorialButNotTheVoiceSample) {
  Character* figure = Figure(1);
  const int32_t id = shell->GetCasinoPlayer(1)->GetCharacterNumber();
  const int32_t line = CharacterLines::GetLineResource(id, 1020, 0);
  SetSpeech(false);
  GetCurrentRoom()->SetTutorialActive(true);
  Waiter silent;
  figure->SayLine(line, 1020, &silent, 0, true);
  EXPECT_NE(figure->GetScript()->GetNextState(), CharacterScript::QUEUE);
  EXPECT_TRUE(RunUntilCued(silent)) << "the waiting script goes on";
  GetCurrentRoom()->SetTutorialActive(false);
  // The face dialogs' voice sample speaks with speech off.
  Waiter sample;
  figure->SayLine(line, 6000, &sample, 0, true);
  EXPECT_EQ(figure->GetScript()->GetNextState(), CharacterScript::QUEUE);
  EXPECT_EQ(sample.cued, 0);
}

TEST_F(CasinoCharacterTest, ARequestIsSaidOnlyWithSpeechOnAndNoStandingsShowing) {
  Character* figure = Figure(1);
  const int32_t id = shell->GetCasinoPlayer(1)->GetCharacterNumber();
  const int32_t base = CharacterLines::GetSituationBase(id, 1020);
  AddData(RT_CLC, base, {1, 0, 0, 0});
  AddData(RT_CDS, base, {3, 2});
  LipSyncRequest request;
  Shell::MakeLipSyncRequest(request, 1, 1020, -1, 0.0, 1.0);
  struct Case {
    bool speech;
    bool tutorial;
    bool standings;
    bool said;
  } cases[] = {{true, false, false, true},
               {false, false, false, false},
               {false, true, false, false},  // no tutorial exception here
               {true, false, true, false}};
  for (const Case& c : cases) {
    SetSpeech(c.speech);
    GetCurrentRoom()->SetTutorialActive(c.tutorial);
    GetCurrentRoom()->SetShowingStandings(c.standings);
    shell->StopAllTalking();
    shell->ResetCharacterLines();
    host::Headless().ClearRecords();
    Waiter waiter;
    figure->DoLipSyncComplete(request, &waiter, 0, -1, false);
    // Past the gate the request names its situation.
    const bool said = host::Headless().DebugText().find("     situation: ") != std::string::npos;
    EXPECT_EQ(said, c.said) << c.speech << c.tutorial << c.standings;
    if (c.said) {
      EXPECT_EQ(figure->GetLastLine(), base);
    }
    if (!c.said) {
      EXPECT_TRUE(RunUntilCued(waiter)) << c.speech << c.tutorial << c.standings;
    }
    // A line still under way lets go of its waiter before the waiter goes.
    shell->StopAllTalking();
  }
  // The voice sample passes the gate with speech off.
  SetSpeech(false);
  GetCurrentRoom()->SetShowingStandings(false);
  GetCurrentRoom()->SetTutorialActive(false);
  const int32_t sampleBase = CharacterLines::GetSituationBase(id, 6000);
  AddData(RT_CLC, sampleBase, {1, 0, 0, 0});
  AddData(RT_CDS, sampleBase, {3, 2});
  LipSyncRequest sample;
  Shell::MakeLipSyncRequest(sample, 1, 6000, -1, 0.0, 1.0);
  figure->DoLipSyncComplete(sample, nullptr, 0, -1, false);
  EXPECT_EQ(figure->GetLastLine(), sampleBase);
}

}  // namespace
