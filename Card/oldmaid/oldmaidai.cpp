/*
 * Answers two questions for the game without changing the cards: which slot to take from the
 * neighbour, and which line is said after an event. Both use the state's random generator, so a
 * call can move the sequence on for later draws. ChooseChatLine only fills the remark and reports
 * whether it holds a line; speaking it is left to the caller.
 */
#include "Card/oldmaid/oldmaidai.h"

#include "Card/oldmaid/oldmaidstate.h"
#include "kivlib/platform/osutil.h"

namespace {

// The situations of the characters' lines.
enum : int32_t {
  GENERIC_BAD_RESULT_FOR_ME = 1046,
  GENERIC_GOOD_PLAY_BY_ME = 1060,
  GENERIC_GOOD_PLAY_BY_OPPONENT_HUMAN = 1061,
  GENERIC_GOOD_RESULT_FOR_ME = 1063,
  GENERIC_GOOD_RESULT_FOR_OPPONENT_HUMAN = 1064,
  OLD_MAID_I_AM_OUT_OF_CARDS = 4093,
  OLD_MAID_I_BECOME_TROLL = 4094,
  OLD_MAID_I_HAVE_PAIR = 4095,
  OLD_MAID_MY_NO_CHOICE = 4096,
  OLD_MAID_YOU_ARE_OUT_OF_CARDS = 4097,
  OLD_MAID_YOU_BECOME_TROLL = 4098,
  OLD_MAID_YOU_HAVE_PAIR = 4099,
  OLD_MAID_YOUR_NO_CHOICE = 4100,
};

void Say(CardRemark& chat, int seat, int32_t situation, int32_t alternative, double chance, double importance) {
  chat.seat = seat;
  chat.situation = situation;
  chat.alternativeSituation = alternative;
  chat.alternativeChance = chance;
  chat.importance = importance;
}

}  // namespace

int OldMaidAI::PickCard() {
  const int size = m_rState.GetHandSize(m_rState.GetNeighbour());
  return size == 0 ? -1 : m_rState.RandomNumber(size);
}

int OldMaidAI::PickRandomOpponent() {
  int seats[OLDMAID_NUM_PLAYERS];
  int count = 0;
  for (int seat = 0; seat < OLDMAID_NUM_PLAYERS; ++seat)
    if (m_rState.IsPlayerAI(seat)) seats[count++] = seat;
  return count == 0 ? -1 : seats[m_rState.RandomNumber(count)];
}

bool OldMaidAI::ChooseChatLine(int event, CardRemark& chat, int seat) {
  chat = CardRemark{seat, -1, -1, 0.0, 0.25};
  // Drawn before the event is looked at, so the generator moves on even for a computer's own
  // event, which does not use the result.
  const int opponent = PickRandomOpponent();
  const bool computer = m_rState.IsPlayerAI(seat);
  // A person's event is voiced by a computer opponent; without one there is
  // nobody to say it.
  const int voice = computer ? seat : opponent;
  switch (event) {
    case OLDMAID_CHAT_PAIR_FOUND:
      if (computer) Say(chat, voice, OLD_MAID_I_HAVE_PAIR, GENERIC_GOOD_RESULT_FOR_ME, 0.5, 0.5);
      else Say(chat, voice, OLD_MAID_YOU_HAVE_PAIR, GENERIC_GOOD_RESULT_FOR_OPPONENT_HUMAN, 0.5, 0.5);
      break;
    case OLDMAID_CHAT_OUT_OF_CARDS:
      if (computer) Say(chat, voice, OLD_MAID_I_AM_OUT_OF_CARDS, GENERIC_GOOD_PLAY_BY_ME, 0.25, 0.75);
      else Say(chat, voice, OLD_MAID_YOU_ARE_OUT_OF_CARDS, GENERIC_GOOD_PLAY_BY_OPPONENT_HUMAN, 0.25, 0.75);
      break;
    case OLDMAID_CHAT_NO_CHOICE: {
      // Only a neighbour's last card leaves no choice worth a word.
      const int neighbour = OldMaidState::PreviousSeat(seat);
      const int size = m_rState.GetHandSize(neighbour);
      // OldMaidGame::HumanStep returns before asking when the neighbour holds four cards or more,
      // so such a hand here means a wrong call.
      if (size >= 4) {
        Assert("false", __FILE__, __LINE__);
        return false;
      }
      if (m_rState.HasDrawnThisTurn() || size != 1) return false;
      // A computer remarks on its own lack of choice; for a person, the neighbour whose last card
      // is at stake speaks, not the random opponent.
      if (computer) Say(chat, seat, OLD_MAID_MY_NO_CHOICE, -1, 0.0, 0.5);
      else Say(chat, neighbour, OLD_MAID_YOUR_NO_CHOICE, -1, 0.0, 0.5);
      break;
    }
    case OLDMAID_CHAT_BECAME_TROLL:
      if (computer) Say(chat, voice, OLD_MAID_I_BECOME_TROLL, GENERIC_BAD_RESULT_FOR_ME, 0.5, 1.0);
      else Say(chat, voice, OLD_MAID_YOU_BECOME_TROLL, -1, 0.0, 1.0);
      break;
    default: return false;
  }
  // With no computer at the table a person's event got voice -1; the line is wiped so that the
  // test below answers false.
  if (chat.seat < 0) chat = CardRemark{seat, -1, -1, 0.0, 0.25};
  return chat.situation != -1 || chat.alternativeSituation != -1;
}
