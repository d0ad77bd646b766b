/*
 * Runs one built-in call of a script at a time. Statement and Value both lead to Call, which first
 * deals with the names that stand without parentheses, then reads the arguments through
 * CallArguments and switches on the code. The text position is shared: CallArguments holds a
 * reference to it, so reading an argument also moves the caller's position. Scripts count piles
 * and card positions from 1 while the game counts from 0, and Call converts between the two in
 * both directions.
 */
#include "bonus/game/builtins.h"

#include <memory>

#include "bonus/game/cardgame.h"

namespace {

enum BuiltinCode : int32_t {
  B_PRINT = 41,
  B_POW = 42,
  B_ROTATE = 48,
  B_YES = 49,
  B_MOVE_CARD = 50,
  B_SET_CARDS_IN_GAME = 51,
  B_GET_CARD_FROM_PACK = 52,
  B_GET_CARDS_COUNT = 53,
  B_GET_CARD_FROM_PILE = 54,
  B_GET_PILE_OF_CARD = 55,
  B_GET_CARD_VALUE = 56,
  B_GET_CARD_COLOR = 57,
  B_GET_CARD_SUIT = 58,
  B_GET_CARD_POS = 59,
  B_IS_CARD_FACE_UP = 60,
  B_NO = 61,
  B_GET_SCARD_FROM_PACK = 62,
  B_PUT_CARDS_TO_PACK = 63,
  B_SHUFFLE = 64,
  B_CLICK = 65,
  B_CAN_CLICK = 66,
  B_GET_BOTTOM_CARD = 67,
  B_SET_ACE_VALUE = 68,
  B_GET_TOP_CARD = 69,
  B_GET_USER_DURATION = 70,
  B_ADD_TO_SCORE = 71,
  B_ADD_TO_BONUS_SCORE = 72,
  B_CUT_SEQUENCE = 73,
  B_ADD_TO_SEQUENCE = 74,
  B_GET_SEQUENCE_SIZE = 75,
  B_SHOW_PILE_NUMBER = 76,
  B_SET_RETURN = 77,
  B_GET_DRAGGED_PILE = 78,
  B_GET_IS_PILE_OPENED = 79,
  B_MARK_CARD = 80,
  B_GET_CARDS_NUMBER = 81,
  B_HIDE_PILE_NUMBER = 82,
  B_SHOW_NUMBER = 83,
  B_HIDE_NUMBER = 84,
  B_MAKE_BONUS = 85,
  B_MAKE_PARTICLES = 86,
  B_PLAY_SOUND = 87,
  B_ACTIVE_ACTION = 88,
  B_IS_PILE_CLOSED = 89,
};

// Recorded for a view text that is shown without a number, in place of what SetViewTextNumber
// returns.
constexpr int32_t kNoNumber = -6400;

// The argument list of one call. Each argument moves past the '(' or ','
// before it; a further argument is read only after a ',', unless the
// handler reads it in any case.
class CallArguments {
 public:
  // Moves the caller's position past the function name at once, even when no '(' follows. The
  // position then rests on the '(' until the first Next.
  CallArguments(CAnalyser& run, int32_t& pos) : m_run(run), m_pos(pos) {
    const int32_t next = run.NextPos(pos);
    m_bOpen = run.CodeAt(next) == LEX_PAREN_OPEN;
    // A call without '(' does nothing, and a value call goes on after its name.
    m_pos = next;
  }
  bool IsOpen() const { return m_bOpen; }
  int32_t Count() const { return m_nCount; }
  // Gives def without counting it when the argument is missing, so Count tells a missing argument
  // from one that was written as -1. The first argument needs no comma check because the position
  // is still at the '('. With always set, the read is tried whatever stands at the position.
  int32_t Next(int32_t def = -1, bool always = false) {
    if (!m_bOpen || (m_nCount > 0 && !always && m_run.CodeAt(m_pos) != LEX_COMMA)) return def;
    ++m_nCount;
    return m_run.ReadArgument(m_pos, def);
  }
  // Moves past the closing ')' when the arguments end there.
  void Close() {
    if (m_bOpen && m_run.CodeAt(m_pos) == LEX_PAREN_CLOSE) m_pos = m_run.NextPos(m_pos);
  }

 private:
  CAnalyser& m_run;
  int32_t& m_pos;
  bool m_bOpen = false;
  int32_t m_nCount = 0;
};

// Multiplies as unsigned so that a large argument wraps round instead of overflowing a signed
// number, which would be undefined.
int32_t Times10(int32_t x) { return static_cast<int32_t>(static_cast<uint32_t>(x) * 10u); }

}  // namespace

// Functions that merely answer a question are left out, so Statement skips them without evaluating
// their arguments. SCRIPT_IF and SCRIPT_WHILE count as statements, yet Call has no case for them
// and changes nothing in the game.
bool CBuiltinHandlers::IsStatement(int32_t code) {
  switch (code) {
    case B_PRINT: case SCRIPT_IF: case SCRIPT_WHILE:
    case B_ROTATE: case B_YES: case B_MOVE_CARD: case B_SET_CARDS_IN_GAME: case B_GET_CARD_FROM_PACK:
    case B_NO: case B_GET_SCARD_FROM_PACK: case B_PUT_CARDS_TO_PACK: case B_SHUFFLE: case B_CLICK:
    case B_SET_ACE_VALUE:
    case B_ADD_TO_SCORE: case B_ADD_TO_BONUS_SCORE: case B_CUT_SEQUENCE: case B_ADD_TO_SEQUENCE:
    case B_SHOW_PILE_NUMBER: case B_SET_RETURN: case B_MARK_CARD:
    case B_HIDE_PILE_NUMBER: case B_SHOW_NUMBER: case B_HIDE_NUMBER: case B_MAKE_BONUS: case B_MAKE_PARTICLES:
    case B_PLAY_SOUND: case B_ACTIVE_ACTION:
      return true;
    default:
      return false;
  }
}

// The position comes by value, so whatever Call reads here does not move the caller's own
// position. Value passes it by reference for the opposite reason.
void CBuiltinHandlers::Statement(CAnalyser& run, int32_t code, int32_t pos) {
  if (IsStatement(code)) Call(run, code, pos);
}

void CBuiltinHandlers::Value(CAnalyser& run, int32_t code, int32_t& pos, int32_t& value) {
  value = Call(run, code, pos);
}

int32_t CBuiltinHandlers::Call(CAnalyser& run, int32_t code, int32_t& pos) {
  GAnalyser& analyser = run.GetOwner();
  CCardGame& game = m_game;
  // Names that need no parentheses.
  switch (code) {
    case B_YES: analyser.SetByName("result", 1, SCRIPT_ARGUMENT); return -1;
    case B_NO: analyser.SetByName("result", 0, SCRIPT_ARGUMENT); return -1;
    case B_SHUFFLE: game.GetPack().Shuffle(); return -1;
    case B_CUT_SEQUENCE: game.CutSequence(); return -1;
    case B_GET_SEQUENCE_SIZE: {
      // Reads nothing and leaves the position at its own name.
      const std::unique_ptr<CIntList> list = game.GetSequenceList();
      // The answer is the last entry of the list, or 0 when there is no list or it is empty.
      return list && list->GetCount() > 0 ? (*list)[list->GetCount() - 1] : 0;
    }
    default: break;
  }
  CallArguments args(run, pos);
  if (!args.IsOpen()) return -1;
  if (code == B_GET_DRAGGED_PILE || code == B_GET_CARDS_NUMBER) {
    // These read no arguments and leave the position at their '('.
    if (code == B_GET_CARDS_NUMBER) return game.GetPack().GetCardCount();
    const int32_t dragged = game.GetDraggedPile();
    // Turns the index into a script number: index 0 becomes 1, and a negative index, meaning no
    // pile, stays -1.
    return dragged < 0 ? -1 : dragged + 1;
  }
  // Script pile 1 is index 0. A missing argument arrives as -1 and asks for index -2, so the
  // handlers depend on GetPile giving null for an index that has no pile.
  auto pileOf = [&game](int32_t number) { return game.GetPile(number - 1); };
  // The card with that id wherever a pile holds it, or null.
  auto cardOf = [&game](int32_t id) -> const CCard* {
    CTablePile* pile = game.GetPile(game.PileOfCard(id));
    return pile ? pile->FindCard(id) : nullptr;
  };
  int32_t value = -1;
  switch (code) {
    case B_PRINT: args.Next(); break;
    // Despite its name the code gives ten times its argument, so 3 gives 30.
    case B_POW: value = Times10(args.Next()); break;
    case B_ROTATE: game.RotateCard(args.Next()); break;
    case B_MOVE_CARD: {
      // Separate declarations are evaluated from left to right. Writing the Next calls straight
      // into a function's argument list would leave their order open and could swap the values.
      const int32_t from = args.Next(), to = args.Next(), card = args.Next();
      const int32_t extra = args.Next(0);
      // A move needs at least three arguments and two different piles. A script's move from 2 to 5
      // becomes indexes 1 and 4.
      if (args.Count() >= 3 && from != to && from >= 1 && card >= 0 && pileOf(to)) {
        game.MoveCard(from - 1, to - 1, card, 1, extra);
      }
      break;
    }
    case B_SET_CARDS_IN_GAME: {
      const int32_t count = args.Next(), selection = args.Next();
      args.Next();  // evaluated and ignored
      game.GetPack().SetCardInGame(count, selection);
      break;
    }
    case B_GET_CARD_FROM_PACK: {
      const int32_t pile = args.Next(), kind = args.Next(0);
      if (pileOf(pile)) game.TakeFromPack(pile - 1, kind);
      break;
    }
    case B_GET_CARDS_COUNT: {
      const CTablePile* pile = pileOf(args.Next());
      value = pile ? pile->GetCount() : -1;
      break;
    }
    case B_GET_CARD_FROM_PILE: {
      CTablePile* pile = pileOf(args.Next());
      const int32_t position = args.Next();
      // Position 1 is depth 0, the top card, and larger positions go down the pile.
      const CCard* card = pile && position >= 1 ? pile->GetCardAtDepth(position - 1) : nullptr;
      value = card ? card->GetId() : -1;
      break;
    }
    case B_GET_PILE_OF_CARD: {
      const int32_t pile = game.PileOfCard(args.Next());
      value = pile < 0 ? -1 : pile + 1;
      break;
    }
    case B_GET_CARD_VALUE: {
      const int32_t id = args.Next();
      const CCard* card = cardOf(id);
      // An id that no pile holds is handed back as it came, so a script can pass a plain value
      // through. An ace takes the value currently set in the pack, not CARD_ACE.
      value = !card ? id : card->GetValue() == CARD_ACE ? game.GetPack().GetAceValue() : card->GetValue();
      break;
    }
    case B_GET_CARD_COLOR: {
      const int32_t id = args.Next();
      const CCard* card = cardOf(id);
      // As with the card value, an unknown id is returned unchanged, whereas the suit query below
      // gives -1.
      value = card ? card->GetColour() : id;
      break;
    }
    case B_GET_CARD_SUIT: {
      const CCard* card = cardOf(args.Next());
      value = card ? card->GetSuit() : -1;
      break;
    }
    case B_GET_CARD_POS: {
      const CTablePile* pile = pileOf(args.Next());
      const int32_t id = args.Next();
      const int32_t depth = pile && args.Count() == 2 ? pile->GetDepthOf(id) : -1;
      // The reverse of getting a card by position: the top card has depth 0 and gives 1.
      value = depth < 0 ? -1 : depth + 1;
      break;
    }
    case B_IS_CARD_FACE_UP: {
      const int32_t id = args.Next(0);
      const CCard* card = cardOf(id);
      value = card ? card->IsFaceUp() : id;
      break;
    }
    case B_GET_SCARD_FROM_PACK: {
      const int32_t suit = args.Next(), cardValue = args.Next();
      // The target pile comes from the script variable "pile", not from an argument. It is turned
      // into an index here, so GetPile is called directly and not through pileOf.
      const int32_t pile = analyser.GetValue("pile") - 1;
      if (game.GetPile(pile)) game.TakeCardFromPack(pile, suit, cardValue);
      break;
    }
    case B_PUT_CARDS_TO_PACK: {
      const int32_t pile = args.Next();
      if (pileOf(pile)) game.PutPileToPack(pile - 1);
      break;
    }
    case B_CLICK: {
      const int32_t pile = args.Next();
      if (pileOf(pile)) game.ClickPile(pile - 1);
      break;
    }
    case B_CAN_CLICK: {
      const int32_t pile = args.Next();
      value = pileOf(pile) ? game.CanClickPile(pile - 1) : -1;
      break;
    }
    case B_GET_BOTTOM_CARD: case B_GET_TOP_CARD: {
      CTablePile* pile = pileOf(args.Next());
      const CCard* card = !pile ? nullptr : code == B_GET_TOP_CARD ? pile->GetTopCard() : pile->GetBottomCard();
      value = card ? card->GetId() : -1;
      break;
    }
    case B_SET_ACE_VALUE: {
      const int32_t ace = args.Next();
      if (ace >= 0) game.GetPack().SetAceValue(ace);
      break;
    }
    case B_GET_USER_DURATION: {
      // The second argument is read even without a comma. The result is -1 unless n is at least 1
      // and total is 0 or 1.
      const int32_t n = args.Next(), total = args.Next(-1, true);
      value = n < 1 || (total != 0 && total != 1) ? -1 : game.GetThinkTime(n, total);
      break;
    }
    // This code and the next count as statements but also hand back what the game returns.
    case B_ADD_TO_SCORE: value = game.AddScore(args.Next(), 1); break;
    case B_ADD_TO_BONUS_SCORE: value = game.AddBonus(args.Next()); break;
    case B_ADD_TO_SEQUENCE: {
      const int32_t n = args.Next();
      if (n > 0) game.AddToSequence(n);
      break;
    }
    case B_SHOW_PILE_NUMBER: {
      const int32_t number = args.Next();
      const int32_t shown = args.Next(-1, true);
      if (CTablePile* pile = pileOf(number)) {
        // The old number must be recorded before ShowCustomNumber runs, so that the record holds
        // the state from before this call.
        game.RecordPileNumber(number - 1, pile->GetCustomNumber());
        pile->ShowCustomNumber(shown);
      }
      break;
    }
    case B_SET_RETURN: analyser.SetByName("result", args.Next(), SCRIPT_ARGUMENT); break;
    case B_GET_IS_PILE_OPENED: {
      const int32_t pile = args.Next();
      value = pileOf(pile) ? game.IsPileOpen(pile - 1) : -1;
      break;
    }
    case B_MARK_CARD: {
      const int32_t card = args.Next(0), on = args.Next();
      // Both arguments must be present. Any second value other than 1 clears the mark.
      if (args.Count() >= 2) game.MarkCard(card, on == 1 ? 1 : 0);
      break;
    }
    case B_HIDE_PILE_NUMBER:
      if (CTablePile* pile = pileOf(args.Next())) pile->HideNumber();
      break;
    case B_SHOW_NUMBER: {
      const int32_t label = args.Next();
      // args moves this same pos, so after the label it stands on the comma if a number follows.
      // Without one the text is shown as it is and kNoNumber is recorded.
      if (run.CodeAt(pos) == LEX_COMMA) {
        const int32_t number = args.Next();
        game.RecordShowNumber(label, game.GetButtons().SetViewTextNumber(label, number));
      } else {
        game.GetButtons().ShowViewText(label);
        game.RecordShowNumber(label, kNoNumber);
      }
      break;
    }
    case B_HIDE_NUMBER: game.GetButtons().ShowOrHideViewText(args.Next(), 0); break;
    case B_MAKE_BONUS: game.GetLevelState().SelectBonus(); break;
    case B_MAKE_PARTICLES: {
      const int32_t pile = args.Next(), mode = args.Next(0);
      if (pileOf(pile)) game.GetLevelState().PushPileEffect(pile - 1, mode);
      break;
    }
    case B_PLAY_SOUND: {
      // The argument is read before the test so that the position moves past it either way. The
      // sound itself is pushed when the variable "test" is 0.
      const int32_t sound = args.Next();
      if (analyser.GetValue("test") == 0) game.GetLevelState().PushSound(sound);
      break;
    }
    case B_ACTIVE_ACTION: game.GetLevelState().PushScoreMark(); break;
    case B_IS_PILE_CLOSED: {
      const CTablePile* pile = pileOf(args.Next());
      const int32_t other = args.Next(-1, true);
      // The answer is -1 if either pile does not exist, otherwise 1 or 0. The list holds indexes,
      // so other = 3 matches a stored 2.
      value = -1;
      if (pile && pileOf(other)) {
        const CArray<int16_t>& closedBy = pile->GetClosedBy();
        value = 0;
        for (int32_t i = 0; i < closedBy.GetCount(); ++i) {
          if (closedBy[i] == other - 1) value = 1;
        }
      }
      break;
    }
    default: break;  // the keywords the interpreter runs itself
  }
  // Moves on only if the position has reached the ')'. After a call with more arguments than its
  // handler reads, it stays at the next comma.
  args.Close();
  return value;
}
