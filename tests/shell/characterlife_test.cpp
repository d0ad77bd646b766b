// A seated figure's life on the test clock: waiting, idles and gestures by
// chance, lines whose lips follow the frames, one talker at a time, the
// comment buttons, and the decision whether a request is said at all.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "kivlib/kivevent.h"
#include "seattesting.h"
#include "shell/character.h"
#include "shell/characterlines.h"
#include "shell/characterpart.h"
#include "shell/characterscript.h"
#include "shell/commentbutton.h"
#include "shell/shellproducts.h"
#include "kivlib/platform/sprite.h"
#include "tools/common/texbytes.h"

namespace {

using namespace seattest;

// A script that only counts how often it was cued.
class Waiter : public kivScript {
 public:
  void DoState() override { ++cued; }
  int cued = 0;
};

class LifeTest : public TableTest {
 protected:
  void SetUp() override {
    TableTest::SetUp();
    // Figure pictures of twelve cels, the last clear as the head rests there.
    std::vector<texbytes::Cel> cels;
    for (int i = 0; i < 12; ++i)
      cels.push_back(texbytes::EncodeOpaqueCel(std::vector<uint8_t>(100 * 84, static_cast<uint8_t>(i + 1)), 100, 84,
                                               DM_BLEND));
    std::vector<uint8_t> picture = texbytes::Assemble(texbytes::RampPalette(), {cels});
    ResourceManager* manager = gApp->m_poResourceManager;
    for (const CharacterRow& row : g_aCharacterRows)
      for (int32_t view : {row.baseView, row.baseView + 1})
        manager->AddResource(
            new TSprite(RT_TEX, view, picture.data(), static_cast<int32_t>(picture.size()), manager));
    StartWithAnna();
    EnterTable();
    for (int seat = 0; seat < 4; ++seat) {
      Seat(seat)->GetCharacter()->MoveTo(20 + 150 * seat, 100);
      Seat(seat)->GetCharacter()->Show(true, 0);
    }
    host::Headless().ClearRecords();
  }
  static void AddData(ResourceType type, int32_t number, const std::vector<uint8_t>& bytes) {
    ResourceManager* manager = gApp->m_poResourceManager;
    manager->AddResource(new Resource(type, number, bytes.data(), static_cast<int32_t>(bytes.size()), manager));
  }
  // count lines of a situation for a voice, each with the frames given.
  static void AddLines(int32_t voice, int situation, int count, const std::vector<uint8_t>& frames) {
    const int32_t base = CharacterLines::GetSituationBase(voice, situation);
    AddData(RT_CLC, base, {static_cast<uint8_t>(count), 0, 0, 0});
    for (int line = 0; line < count; ++line) AddData(RT_CDS, base + line, frames);
  }
  Character* Figure(int seat) { return Seat(seat)->GetCharacter(); }
  int Count(const std::string& text) {
    const std::string log = host::Headless().DebugText();
    int n = 0;
    for (size_t at = log.find(text); at != std::string::npos; at = log.find(text, at + 1)) ++n;
    return n;
  }
  // Steps frames, letting the waiter see its cues, until done or max.
  bool RunWith(Waiter& waiter, const std::function<bool()>& done, int max = 600) {
    for (int i = 0; i < max; ++i) {
      if (done()) return true;
      Frame();
      waiter.Doit();
    }
    return done();
  }
};

TEST_F(LifeTest, GesturesComeOnlyWithChattinessAndIdlesPickAVariantOneTimeInFour) {
  Character* figure = Figure(1);
  CharacterScript* script = figure->GetScript();
  ASSERT_NE(script, nullptr);
  GameDriver::Seed(7);
  auto gestures = [&](int chattiness) {
    m_poShell->GetUser()->GetSettings().m_nChattiness = chattiness;
    int n = 0;
    for (int i = 0; i < 3000; ++i) {
      script->ChangeState(CharacterScript::WAIT);
      if (script->GetNextState() == CharacterScript::GESTURE) ++n;
    }
    return n;
  };
  EXPECT_EQ(gestures(0), 0);
  const int some = gestures(5);
  EXPECT_GT(some, 60);  // 1 in 30 of 3,000 is 100
  EXPECT_LT(some, 150);

  // Idle k of the figure plays "CDS " base view + k; idle 0 three times in
  // four, another idle (0 included) the fourth time.
  const CharacterRow* row = FindCharacterRowById(Seat(1)->GetCharacterNumber());
  ASSERT_NE(row, nullptr);
  for (int k = 0; k < row->idles; ++k)
    AddData(RT_CDS, row->baseView + k, std::vector<uint8_t>(static_cast<size_t>(2 * (k + 1)), 1));
  std::vector<int> chosen(static_cast<size_t>(row->idles), 0);
  for (int i = 0; i < 800; ++i) {
    script->ChangeState(CharacterScript::IDLE);
    ASSERT_EQ(script->GetNextState(), CharacterScript::IDLE_FRAMES);
    ++chosen[script->GetFrames().size() - 1];
  }
  EXPECT_GT(chosen[0], 550);
  EXPECT_LT(chosen[0], 700);
  for (int k = 1; k < row->idles; ++k) EXPECT_GT(chosen[static_cast<size_t>(k)], 20) << k;
}

// Notes, after the figures took their doit, each tick on which any of them
// shows another picture.
class FigureWatch : public kivProp {
 public:
  explicit FigureWatch(std::vector<Character*> figures) : m_figures(std::move(figures)) {}
  void Doit() override {
    std::vector<int> look;
    for (Character* figure : m_figures)
      for (kivProp* part : {static_cast<kivProp*>(figure->GetHead()), static_cast<kivProp*>(figure->GetBody())})
        look.insert(look.end(), {part->GetView(), part->GetCel(), part->IsShown() ? 1 : 0});
    if (!m_last.empty() && look != m_last) changes.push_back(KIVshell->GetGameTicks());
    m_last = std::move(look);
  }
  std::vector<int> changes;

 private:
  std::vector<Character*> m_figures;
  std::vector<int> m_last;
};

// Figures idling round a still table: each idle frame shows on the tick it
// comes (a frame of the loop ends on it), as the figures tell the loop when
// they next act; between their frames the loop naps, instead of waking at
// every tick for a while after each change as after one it cannot foresee.
TEST_F(LifeTest, IdleFramesShowOnTheirTicksAndTheTableNapsBetween) {
  for (int seat = 1; seat < 4; ++seat) {
    const CharacterRow* row = FindCharacterRowById(Seat(seat)->GetCharacterNumber());
    ASSERT_NE(row, nullptr);
    for (int k = 0; k < row->idles; ++k) AddData(RT_CDS, row->baseView + k, {4, 5, 9, 7, 2, 4});
  }
  FigureWatch watch({Figure(0), Figure(1), Figure(2), Figure(3)});
  KIVshell->pMainPlane->AddToProps(&watch);
  RunAsTheClockWould(60);
  watch.changes.clear();
  constexpr int TICKS = 3600;
  std::vector<int> frameTicks;
  const int frames = RunAsTheClockWould(TICKS, &frameTicks);
  KIVshell->pMainPlane->RemoveFromProps(&watch);
  // A minute: each computer figure idles every three to six seconds, four
  // pictures an idle.
  ASSERT_GE(watch.changes.size(), 60u);
  size_t late = 0;
  for (int change : watch.changes)
    if (std::find(frameTicks.begin(), frameTicks.end(), change) == frameTicks.end()) ++late;
  EXPECT_EQ(late, 0u) << "of " << watch.changes.size() << " changes";
  // A frame for each change and naps of the longest length between; waking
  // at every tick for six ticks after each change costs about 5 frames more
  // a change.
  EXPECT_LE(static_cast<size_t>(frames), TICKS / kivShell::kMaxNapTicks + watch.changes.size() + 10)
      << watch.changes.size() << " changes";
}

TEST_F(LifeTest, AnIdlePlaysItsFramesOnTheBodyAndComesBackToRest) {
  Character* figure = Figure(2);
  const CharacterRow* row = FindCharacterRowById(Seat(2)->GetCharacterNumber());
  AddData(RT_CDS, row->baseView + 1, {4, 3, 9, 3});
  Waiter waiter;
  figure->PlayIdle(1, &waiter);
  EXPECT_TRUE(figure->IsGesturing());
  std::vector<int> cels;
  RunWith(waiter, [&] {
    const int cel = figure->GetBody()->GetCel();  // 0 at rest, before the first frame
    if (figure->IsGesturing() && cel != 0 && (cels.empty() || cels.back() != cel))
      cels.push_back(figure->GetBody()->GetCel());
    return waiter.cued > 0;
  });
  EXPECT_EQ(cels, (std::vector<int>{4, 9}));
  EXPECT_EQ(waiter.cued, 1);
  EXPECT_FALSE(figure->IsGesturing());
  EXPECT_EQ(figure->GetBody()->GetCel(), 0);

  // Data over 1,024 bytes is refused: nothing plays, the waiter goes on.
  AddData(RT_CDS, row->baseView + 2, std::vector<uint8_t>(1026, 1));
  Waiter refused;
  figure->PlayIdle(2, &refused);
  EXPECT_NE(host::Headless().DebugText().find("Assert: false"), std::string::npos);
  EXPECT_TRUE(RunWith(refused, [&] { return refused.cued > 0; }, 5));
}

TEST_F(LifeTest, ALineMovesTheLipsOneTalkerAtATimeAndCuesItsWaiter) {
  const int32_t first = Seat(1)->GetCharacterNumber();
  const int32_t second = Seat(2)->GetCharacterNumber();
  AddLines(first, 1028, 1, {3, 6, 5, 6, 7, 6});
  AddLines(second, 1028, 1, {2, 4});
  Waiter one, two;
  Figure(1)->SayLine(CharacterLines::GetLineResource(first, 1028, 0), 1028, &one, 0, true);
  Figure(2)->SayLine(CharacterLines::GetLineResource(second, 1028, 0), 1028, &two, 0, true);
  std::vector<int> cels;
  bool overlapped = false;
  RunWith(one, [&] {
    two.Doit();
    if (Figure(1)->IsTalking() && Figure(2)->IsTalking()) overlapped = true;
    const int cel = Figure(1)->GetBody()->GetCel();
    if (Figure(1)->IsTalking() && Figure(1)->GetBody()->IsShown() && cel != 0 && (cels.empty() || cels.back() != cel))
      cels.push_back(Figure(1)->GetBody()->GetCel());
    // While the first talks, the second waits in the queue.
    if (Figure(1)->IsTalking()) {
      EXPECT_EQ(Figure(2)->GetScript()->GetNextState(), CharacterScript::QUEUE);
    }
    return one.cued > 0;
  });
  EXPECT_EQ(one.cued, 1);
  EXPECT_EQ(cels, (std::vector<int>{3, 5, 7}));
  EXPECT_TRUE(RunWith(two, [&] { return two.cued > 0; }));
  EXPECT_FALSE(overlapped);
  EXPECT_FALSE(Figure(2)->IsSpeaking());

  // A line over 1,024 bytes is refused; its waiter goes on after the ticks.
  AddData(RT_CDS, CharacterLines::GetLineResource(first, 1028, 1), std::vector<uint8_t>(1030, 3));
  Waiter refused;
  Figure(1)->SayLine(CharacterLines::GetLineResource(first, 1028, 1), 1028, &refused, 10, true);
  EXPECT_FALSE(Figure(1)->IsSpeaking());
  const int start = KIVshell->GetGameTicks();
  EXPECT_TRUE(RunWith(refused, [&] { return refused.cued > 0; }, 40));
  EXPECT_GE(KIVshell->GetGameTicks() - start, 10);
}

TEST_F(LifeTest, APlainClickEndsALineAndOneTheRevengeButtonClaimedDoesNot) {
  const int32_t id = Seat(1)->GetCharacterNumber();
  AddLines(id, 1028, 1, {3, 60, 5, 60});
  Character* figure = Figure(1);
  figure->SayLine(CharacterLines::GetLineResource(id, 1028, 0), 1028, nullptr, 0, true);
  Waiter none;
  ASSERT_TRUE(RunWith(none, [&] { return figure->IsTalking(); }, 10));
  kivEvent press;
  press.m_nType = EVT_MOUSE_DOWN;
  press.m_nModifiers = MOD_LEFT_BUTTON;
  press.m_nX = figure->GetX() + 50;
  press.m_nY = figure->GetY() + 40;
  press.m_bClaimed = true;
  press.m_cKey = 'r';
  figure->GetHead()->HandleEvent(press);
  EXPECT_TRUE(figure->IsTalking());
  kivEvent plain = press;
  plain.m_bClaimed = false;
  plain.m_cKey = 0;
  figure->GetHead()->HandleEvent(plain);
  EXPECT_FALSE(figure->IsTalking());
}

TEST_F(LifeTest, CommentButtonsTakeTheSeatsHotKeysAndReplaceTheRevengeButton) {
  for (int seat = 0; seat < 4; ++seat) {
    Character* figure = Figure(seat);
    ASSERT_NE(figure->GetCommentButton(1), nullptr) << seat;
    EXPECT_EQ(figure->GetCommentButton(1)->GetHotKey(), '1' + 2 * seat);
    EXPECT_EQ(figure->GetCommentButton(0)->GetHotKey(), '2' + 2 * seat);
    EXPECT_EQ(figure->GetRevengeButton(), nullptr);
    EXPECT_TRUE(figure->GetCommentButton(1)->IsShown());
  }
  EXPECT_EQ(Figure(1)->GetCommentButton(1)->GetView(), 2300632);
  EXPECT_EQ(Figure(0)->GetCommentButton(0)->GetView(), 2300631);
  // Without comment buttons a computer gets the revenge button.
  Seat(1)->CreateCharacter(Seat(1)->GetCharacterNumber(), m_poShell->pMainPlane, true, true, false);
  EXPECT_NE(Figure(1)->GetRevengeButton(), nullptr);
  EXPECT_EQ(Figure(1)->GetCommentButton(1), nullptr);
}

TEST_F(LifeTest, ImportanceAndChattinessDecideHowOftenALineIsSaid) {
  GameDriver::Seed(11);
  const int32_t id = Seat(1)->GetCharacterNumber();
  AddLines(id, 1028, 2, {3, 2});
  struct Case {
    int chattiness;
    double importance;
    int low, high;  // lines said of 2,560 requests
  } cases[] = {{0, 0.5, 2, 25}, {10, 0.0, 2, 25}, {0, 1.0, 2560, 2560}, {5, 0.5, 1150, 1400}};
  for (const Case& c : cases) {
    m_poShell->GetUser()->GetSettings().m_nChattiness = c.chattiness;
    host::Headless().ClearRecords();
    LipSyncRequest request;
    Shell::MakeLipSyncRequest(request, 1, 1028, -1, 0.0, c.importance);
    for (int i = 0; i < 2560; ++i) Figure(1)->DoLipSyncComplete(request, nullptr, 0, -1, false);
    const int said = 2560 - Count("exit early based on line importance");
    EXPECT_GE(said, c.low) << c.chattiness << " " << c.importance;
    EXPECT_LE(said, c.high) << c.chattiness << " " << c.importance;
  }
  // A request with only an alternative says the alternative.
  AddLines(id, 1063, 1, {3, 2});
  LipSyncRequest alternative;
  Shell::MakeLipSyncRequest(alternative, 1, -1, 1063, 0.0, 1.0);
  Figure(1)->DoLipSyncComplete(alternative, nullptr, 0, -1, false);
  EXPECT_EQ(Figure(1)->GetLastLine(), CharacterLines::GetLineResource(id, 1063, 0));
  EXPECT_NE(host::Headless().DebugText().find(" situation: GENERIC_GOOD_RESULT_FOR_ME.\n"), std::string::npos);
}

TEST_F(LifeTest, ARequestForASeatWithoutAFigureLetsTheGameGoOnAfterItsTicks) {
  Waiter waiter;
  LipSyncRequest request;
  Shell::MakeLipSyncRequest(request, 9, 1028, -1, 0.0, 1.0);
  m_poShell->DoLipSyncComplete(request, &waiter, 12, false);
  const int start = KIVshell->GetGameTicks();
  EXPECT_TRUE(RunWith(waiter, [&] { return waiter.cued > 0; }, 40));
  EXPECT_GE(KIVshell->GetGameTicks() - start, 12);
}

TEST_F(LifeTest, ThreeQuickPositiveCommentsMakeAComputerAnswer) {
  // Anna speaks with a created face of talking pieces.
  m_root.Write("user/faces/anna.fac", std::string(76, '\0'));
  Player* anna = Seat(0);
  anna->GetSettings().m_nPlayerType = PLAYER_FACE;
  std::snprintf(anna->GetSettings().m_szFaceFile, sizeof anna->GetSettings().m_szFaceFile, "anna.fac");
  ASSERT_TRUE(Figure(0)->CanSpeak());
  AddLines(33, 1028, 3, {3, 2});
  for (int seat = 1; seat < 4; ++seat) AddLines(Seat(seat)->GetCharacterNumber(), 1179, 1, {3, 2});
  Figure(0)->SetCommentThreshold(3);
  Figure(0)->OnCommentButton(1);
  Figure(0)->OnCommentButton(1);
  EXPECT_EQ(Count(">>>>> "), 0);
  Figure(0)->OnCommentButton(1);
  EXPECT_EQ(Count(">>>>> "), 1);
  int answering = 0;
  for (int seat = 1; seat < 4; ++seat) {
    const int32_t line = Figure(seat)->GetLastLine();
    if (line == CharacterLines::GetLineResource(Seat(seat)->GetCharacterNumber(), 1179, 0)) ++answering;
  }
  EXPECT_EQ(answering, 1);
}

TEST(SituationTable, HasEveryRowAndFindsTheFirstOfTwo) {
  ASSERT_EQ(CharacterLines::GetSituationCount(), 848);
  EXPECT_STREQ(CharacterLines::GetSituationByIndex(0).name, "NO_SITUATION");
  EXPECT_STREQ(CharacterLines::FindSituation(11).name, "CTC_I_HATE_YOU");
  EXPECT_STREQ(CharacterLines::FindSituation(1003).name, "GENERIC_GOOD_EVENING");
  EXPECT_STREQ(CharacterLines::FindSituation(1179).name, "GENERIC_RESPOND_TO_USER_MANY_HAPPY");
  EXPECT_EQ(CharacterLines::FindSituationByName("Hearts_I_Shoot_Moon").id, 4080);
  EXPECT_EQ(CharacterLines::FindSituation(3152).id, 3152);
  EXPECT_EQ(CharacterLines::FindSituation(6044).id, 6044);
  EXPECT_EQ(CharacterLines::FindSituation(417).id, -1);
  // Every name is its own.
  std::set<std::string> names;
  for (int i = 0; i < 848; ++i) names.insert(CharacterLines::GetSituationByIndex(i).name);
  EXPECT_EQ(names.size(), 848u);
}

}  // namespace
