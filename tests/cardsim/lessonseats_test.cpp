// Every game with a lesson, at its own room in the card-games shell: the
// lesson seats its own characters, and once it ends the player's own
// opponents sit in those seats again for the real game (the tutor among
// them when the player had chosen the tutor for another seat), and leaving
// the room in the middle of a lesson seats the next table from the player's
// choices. The lesson's seating never reaches the profile's seat choices.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "Card/cardgames.h"
#include "Card/cardlesson.h"
#include "Card/cardroom.h"
#include "kivlib/platform/services.h"
#include "shell/gamesettings.h"
#include "shell/player.h"
#include "shell/tutorial.h"
#include "tests/shell/shelltesting.h"

namespace {

using namespace shelltest;

struct LessonGame {
  const char* family;
  int number;
};

// The games with a lesson.
const LessonGame kLessonGames[] = {{"bridge", 1}, {"canasta", 2}, {"gin", 6}, {"hearts", 8}, {"spades", 17}};

std::string Name(const ::testing::TestParamInfo<LessonGame>& info) { return info.param.family; }

// The profile's seat choices: the number of players of each game and the
// preferred opponents.
struct SeatChoices {
  std::vector<uint8_t> players, preferred;
  bool operator==(const SeatChoices&) const = default;
};

SeatChoices ChoicesOf(Player& player) {
  const GameSettings& s = player.GetSettings();
  return {{std::begin(s.m_aNumPlayers), std::end(s.m_aNumPlayers)},
          {std::begin(s.m_aPreferredOpponent), std::end(s.m_aPreferredOpponent)}};
}

class LessonSeatsTest : public ShellWorld, public ::testing::WithParamInterface<LessonGame> {
 protected:
  static constexpr const char* PROFILE = "user0.log";

  // The card-games shell with every game, a person signed in, and the
  // lesson's game entered; its room, or null.
  CardRoom* Enter() {
    UseProgramArchives();
    m_poShell = MakeShell<CardShell>();
#define PELLOR_CARD_GAME(family, number, simGames, simSeconds) family##Register(*m_poShell);
#include "Card/cardgamelist.h"
#undef PELLOR_CARD_GAME
    Start(m_poShell);
    Player* user = m_poShell->GetUser();
    user->Init(0, PLAYER_PORTRAIT);
    user->SetProfilePath(PROFILE);
    gApp->m_poStringManager->LoadStrings(m_poShell->GetRoomInterface(GetParam().number)->GetGameId());
    m_oDriver.EnterGame(GetParam().number, 1);
    auto* room = dynamic_cast<CardRoom*>(GetCurrentRoom());
    m_poLesson = room ? room->GetLesson() : nullptr;
    return room;
  }

  bool IsLessonCharacter(int32_t character) const {
    for (int i = 0; i < m_poLesson->seatCount; ++i)
      if (m_poLesson->seats[i].character == character) return true;
    return false;
  }

  // A computer character neither of the lesson nor seated nor among those
  // taken already.
  int32_t Spare(const std::set<int32_t>& taken) {
    for (int i = 0; i < m_poShell->GetNumAICharacters(); ++i) {
      const int32_t c = m_poShell->GetCharacterId(i);
      if (!IsLessonCharacter(c) && !m_poShell->IsCharacterSeated(c) && !taken.count(c)) return c;
    }
    ADD_FAILURE() << "no spare character";
    return -1;
  }

  // The player's own opponents in the lesson's seats: the tutor at the first
  // of them that is not the tutor's (so the lesson and the end of it both
  // make way), the others outside the lesson; seated through the room as a
  // player's choice would seat them, made the profile's preferred
  // opponents, and the profile saved.
  std::map<int, int32_t> SeatOwnOpponents(CardRoom& room) {
    std::map<int, int32_t> own;
    std::set<int32_t> taken;
    for (int i = 0; i < m_poLesson->seatCount; ++i) {
      const int seat = m_poLesson->seats[i].seat;
      const bool tutorHere = seat != m_poLesson->tutorSeat && !taken.count(TutorCharacter());
      own[seat] = tutorHere ? TutorCharacter() : Spare(taken);
      taken.insert(own[seat]);
    }
    // Others first, so none of the own is seated elsewhere when it comes.
    for (const auto& [seat, character] : own) room.ChangeSeatCharacterAt(seat, Spare(taken));
    for (const auto& [seat, character] : own) room.ChangeSeatCharacterAt(seat, character);
    Player* user = m_poShell->GetUser();
    for (const auto& [seat, character] : own) user->SetPreferredOpponent(character, true);
    EXPECT_TRUE(user->Save());
    EXPECT_EQ(Seated(), own);
    return own;
  }

  int32_t TutorCharacter() const {
    for (int i = 0; i < m_poLesson->seatCount; ++i)
      if (m_poLesson->seats[i].seat == m_poLesson->tutorSeat) return m_poLesson->seats[i].character;
    return -1;
  }

  std::map<int, int32_t> LessonSeating() const {
    std::map<int, int32_t> seating;
    for (int i = 0; i < m_poLesson->seatCount; ++i) seating[m_poLesson->seats[i].seat] = m_poLesson->seats[i].character;
    return seating;
  }

  // Who sits in the lesson's seats now.
  std::map<int, int32_t> Seated() const {
    std::map<int, int32_t> seated;
    for (int i = 0; i < m_poLesson->seatCount; ++i) {
      const int seat = m_poLesson->seats[i].seat;
      Player* player = m_poShell->GetPlayer(seat);
      seated[seat] = player && player->IsComputer() ? player->GetCharacterNumber() : -1;
    }
    return seated;
  }

  // The lesson started as the getting-started page's Tutorial button starts
  // it (leaving the game under way: the headless box answers Yes).
  Tutorial* StartLesson(CardRoom& room) {
    EXPECT_TRUE(room.StartTutorial());
    EXPECT_EQ(Seated(), LessonSeating());
    m_oDriver.Frames(3);
    return room.GetTutorial();
  }

  // The profile as it lies in its file.
  SeatChoices SavedChoices() {
    Player saved;
    EXPECT_TRUE(saved.Load(PROFILE));
    return ChoicesOf(saved);
  }

  bool AnySeatRefused() const {
    const std::string refused = GetString("SID_SHELL_ALREADYINGAME_TITLE");
    return std::any_of(host::Headless().ShownBoxes().begin(), host::Headless().ShownBoxes().end(),
                       [&](const host::HeadlessBackend::ShownBox& box) { return box.caption == refused; });
  }

  CardShell* m_poShell = nullptr;
  const CardLesson* m_poLesson = nullptr;
};

TEST_P(LessonSeatsTest, TheLessonsExitGivesTheSeatsBackAndTheProfileKeepsItsChoices) {
  CardRoom* room = Enter();
  ASSERT_NE(room, nullptr);
  ASSERT_NE(m_poLesson, nullptr);
  ASSERT_TRUE(HasCardLesson(m_poLesson));
  const std::map<int, int32_t> own = SeatOwnOpponents(*room);
  const SeatChoices choices = ChoicesOf(*m_poShell->GetUser());
  ASSERT_EQ(SavedChoices(), choices);

  // The strip's Exit, in the middle of the lesson: the new game is dealt
  // to the player's own opponents.
  Tutorial* lesson = StartLesson(*room);
  ASSERT_NE(lesson, nullptr);
  lesson->Next();
  m_oDriver.Frames(3);
  room->GetTutorial()->Exit();
  EXPECT_FALSE(room->IsTutorialActive());
  EXPECT_EQ(Seated(), own);
  m_oDriver.Frames(30);
  EXPECT_EQ(Seated(), own);

  // Again from the page's Tutorial button, on to the last topic, ended by
  // a click on the strip's Exit: the seats it gives back are those from
  // before this lesson.
  room->CloseGettingStartedDialog();
  lesson = StartLesson(*room);
  ASSERT_NE(lesson, nullptr);
  lesson->GoToTopic(lesson->CountTopics() - 1);
  m_oDriver.Frames(3);
  m_oDriver.ClickFeature(room->GetTutorial()->GetControlButton(TUTORIAL_EXIT), 8, 8);
  m_oDriver.Frames(3);
  EXPECT_FALSE(room->IsTutorialActive());
  EXPECT_EQ(Seated(), own);

  EXPECT_FALSE(AnySeatRefused());
  EXPECT_EQ(ChoicesOf(*m_poShell->GetUser()), choices);
  EXPECT_EQ(SavedChoices(), choices);
}

TEST_P(LessonSeatsTest, LeavingTheRoomInTheLessonSeatsThePlayersOwnChoiceAtTheNextTable) {
  CardRoom* room = Enter();
  ASSERT_NE(room, nullptr);
  ASSERT_NE(m_poLesson, nullptr);
  const std::map<int, int32_t> own = SeatOwnOpponents(*room);
  const SeatChoices choices = ChoicesOf(*m_poShell->GetUser());
  ASSERT_NE(StartLesson(*room), nullptr);

  // Games > the same game again, Yes to leaving: the next table seats the
  // preferred opponents, as many as there are seats, so exactly the own.
  m_oDriver.EnterGame(GetParam().number, 2);
  auto* next = dynamic_cast<CardRoom*>(GetCurrentRoom());
  ASSERT_NE(next, nullptr);
  EXPECT_NE(next, room);
  EXPECT_FALSE(next->IsTutorialActive());
  std::multiset<int32_t> seated, wanted;
  for (const auto& [seat, character] : Seated()) seated.insert(character);
  for (const auto& [seat, character] : own) wanted.insert(character);
  EXPECT_EQ(seated, wanted);
  EXPECT_EQ(ChoicesOf(*m_poShell->GetUser()), choices);
  EXPECT_EQ(SavedChoices(), choices);
}

INSTANTIATE_TEST_SUITE_P(Games, LessonSeatsTest, ::testing::ValuesIn(kLessonGames), Name);

// The table above holds every game with a lesson.
class LessonGamesTest : public ShellWorld {};

TEST_F(LessonGamesTest, EveryGameWithALessonIsInTheTable) {
  UseProgramArchives();
  CardShell* shell = MakeShell<CardShell>();
#define PELLOR_CARD_GAME(family, number, simGames, simSeconds) family##Register(*shell);
#include "Card/cardgamelist.h"
#undef PELLOR_CARD_GAME
  Start(shell);
  shell->GetUser()->Init(0, PLAYER_PORTRAIT);
  std::set<int> withLesson, listed;
  for (const LessonGame& game : kLessonGames) listed.insert(game.number);
#define PELLOR_CARD_GAME(family, number, simGames, simSeconds)              \
  m_oDriver.EnterGame(number, 1);                                            \
  if (auto* room = dynamic_cast<CardRoom*>(GetCurrentRoom()); room && HasCardLesson(room->GetLesson())) \
    withLesson.insert(number);
#include "Card/cardgamelist.h"
#undef PELLOR_CARD_GAME
  EXPECT_EQ(withLesson, listed);
}

}  // namespace
