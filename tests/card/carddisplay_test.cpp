// The card and stock pictures in a room of the card-games shell: which
// picture and cel show a card in either kind of face set, the ragged stack
// of a pile with its shadows, and the click and drag protocol.
#include <gtest/gtest.h>

#include "Card/carddisplay.h"
#include "kivlib/kivview.h"
#include "tests/shell/roomtesting.h"

namespace {

using namespace roomtest;

constexpr int32_t STANDARD = 3150144;
constexpr int CARD_W = 75;
constexpr int CARD_H = 113;

// A game room answering the face set the test chooses.
class FaceRoom : public CardRoom {
 public:
  // The room's answer chooses the faces, whatever the method's name suggests; the picture of a
  // card's back comes from the shell's method of the same name.
  int32_t GetCardBack() override { return faceSet; }
  // Static, because the shell has the room made through FaceGame and the tests change the set
  // while that room is running.
  static inline int32_t faceSet = STANDARD;
};

class FaceGame : public CommandGame {
 public:
  FaceGame() : CommandGame(nullptr, "faces") {}
  kivRoom* CreateRoom() override { return new FaceRoom; }
};

// A card picture that takes clicks and counts them.
class PlayableCard : public CardDisplay {
 public:
  explicit PlayableCard(int owner) : CardDisplay(owner) {}
  bool CanPlay() override { return true; }
  // Neither handler moves the card, so in the drag test its return to the old place is the work of
  // RestoreDragStart alone.
  void OnClick() override { ++clicks; }
  void OnDrop() override { ++drops; }
  int clicks = 0;
  int drops = 0;
};

class CardPictures : public RoomTest {
 protected:
  // The order matters: the face set is static and may hold an earlier test's value, the game must
  // be listed before it can be entered, and the number of the user's back is asked of the running
  // shell.
  void SetUp() override {
    RoomTest::SetUp();
    FaceRoom::faceSet = STANDARD;
    // The standard face set, one picture of 54 cels per design, and the
    // user's back and the stack's shadow.
    std::vector<texbytes::Cel> faces;
    // 54 cels are the 52 cards and two jokers. Their pixels are all alike, since the tests compare
    // picture and cel numbers and not what is drawn.
    for (int c = 0; c < 54; ++c)
      faces.push_back(texbytes::EncodeOpaqueCel(std::vector<uint8_t>(CARD_W * CARD_H, 5), CARD_W, CARD_H, DM_BLEND));
    for (int design = 0; design < 4; ++design) Add(STANDARD + design, faces);
    Add(3150701, {texbytes::EncodeOpaqueCel(std::vector<uint8_t>(CARD_W * CARD_H, 1), CARD_W, CARD_H, DM_BLEND)});
    m_poShell->games.push_back(new FaceGame);
    StartShell();
    EnterGame(0);
    Add(GetShell()->GetCardBack(), {faces[0]});
    // In another room the face set chosen by a test would have no effect, so the setup stops here
    // if the game was not entered.
    ASSERT_NE(dynamic_cast<FaceRoom*>(g_poCurRoom), nullptr);
  }

  static void Add(int32_t number, const std::vector<texbytes::Cel>& cels) {
    std::vector<uint8_t> bytes = texbytes::Assemble(texbytes::RampPalette(), {cels});
    ResourceManager* manager = gApp->m_poResourceManager;
    manager->AddResource(new TSprite(RT_TEX, number, bytes.data(), static_cast<int32_t>(bytes.size()), manager));
  }

  // A mouse event with the buttons given, at a main-window point.
  static void Mouse(int type, int x, int y, int buttons) { SendAtWindowPoint(KIVshell, type, x, y, buttons, 0); }

  // Taken just before the step under test, the mark keeps assertions logged by the setup or by
  // earlier steps out of the check.
  static size_t Mark() { return host::Headless().DebugText().size(); }
  static bool AssertedSince(size_t mark) {
    return host::Headless().DebugText().find("Assert:", mark) != std::string::npos;
  }
};

TEST_F(CardPictures, OnePictureSetsKeepEveryCardInCels) {
  // A cel is 13 * (suit - 1) + rank - 2, with either ace as the last of its suit: the king of
  // hearts is 26 + 11 = 37 and the ace of spades 39 + 12 = 51. The jokers follow, diamonds before
  // clubs.
  struct Case {
    CardCode card;
    int32_t cel;
  } cases[] = {{MakeCard(TWO, CLUBS), 0},     {MakeCard(ACELOW, CLUBS), 12}, {MakeCard(ACEHIGH, CLUBS), 12},
               {MakeCard(TWO, DIAMONDS), 13}, {MakeCard(KING, HEARTS), 37},  {MakeCard(ACEHIGH, SPADES), 51},
               {MakeCard(JOKER, DIAMONDS), 52}, {MakeCard(JOKER, CLUBS), 53}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.card);
    // The design picks the picture, counted up from the set's number, and has no part in the cel
    // of a face.
    EXPECT_EQ(GetCardViewNumber(c.card, false, 2), STANDARD + 2);
    EXPECT_EQ(GetCardCelNumber(c.card, 2, false), c.cel);
  }
  // A back is the user's, its cel the design.
  EXPECT_EQ(GetCardViewNumber(FACE_DOWN_CARD, false, 1), GetShell()->GetCardBack());
  // The face-down flag outweighs the card: a queen shows the same back as FACE_DOWN_CARD, and the
  // cel then comes from the design, 3 in the next line.
  EXPECT_EQ(GetCardViewNumber(MakeCard(QUEEN, SPADES), true, 1), GetShell()->GetCardBack());
  EXPECT_EQ(GetCardCelNumber(MakeCard(QUEEN, SPADES), 3, true), 3);
}

TEST_F(CardPictures, OlderSetsHaveAPictureForEveryCard) {
  // Here the card picks the picture and the cel stays 0. Within a suit the offset is rank - 1 with
  // either ace at 0. Spades start at 0, clubs at 13 and hearts at 39, so the two of clubs is 13 +
  // 1 and the king of hearts 39 + 12.
  FaceRoom::faceSet = 2800;
  EXPECT_EQ(GetCardViewNumber(MakeCard(ACEHIGH, SPADES), false, 0), 2800);
  EXPECT_EQ(GetCardViewNumber(MakeCard(ACELOW, SPADES), false, 0), 2800);
  EXPECT_EQ(GetCardViewNumber(MakeCard(TWO, CLUBS), false, 0), 2800 + 14);
  EXPECT_EQ(GetCardViewNumber(MakeCard(KING, HEARTS), false, 0), 2800 + 39 + 12);
  EXPECT_EQ(GetCardCelNumber(MakeCard(KING, HEARTS), 0, false), 0);
}

TEST_F(CardPictures, JokersFollowTheFaceSet) {
  // For these sets the jokers are counted from the shell's base and not from the set's own number,
  // in pairs with diamonds first.
  const int32_t base = GetShell()->GetCardFrontViewBase();
  struct Case {
    int32_t set;
    int diamonds;
    int clubs;
  } cases[] = {{27127, 6, 7}, {27694, 2, 3}, {3150000, 8, 9}, {3150002, 8, 9},
               {3150001, 10, 11}, {3150003, 4, 5}, {2800, 0, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.set);
    FaceRoom::faceSet = c.set;
    EXPECT_EQ(GetCardViewNumber(MakeCard(JOKER, DIAMONDS), false, 0), base + c.diamonds);
    EXPECT_EQ(GetCardViewNumber(MakeCard(JOKER, CLUBS), false, 0), base + c.clubs);
  }
  // Sets with one picture per design hold their jokers in that picture, so the number is the set
  // plus the design, as for any other card.
  for (int32_t set : {3150140, 3150148, 3150164, 3150168}) {
    FaceRoom::faceSet = set;
    EXPECT_EQ(GetCardViewNumber(MakeCard(JOKER, CLUBS), false, 3), set + 3);
  }
  // A set the program does not know falls back to the first jokers.
  FaceRoom::faceSet = 12345;
  const size_t mark = Mark();
  // The fallback still tells the jokers apart: clubs gets offset 1, as in set 2800 above.
  EXPECT_EQ(GetCardViewNumber(MakeCard(JOKER, CLUBS), false, 0), base + 1);
  EXPECT_TRUE(AssertedSince(mark));
}

TEST_F(CardPictures, AnEmptyCardHidesAndACardShowsItsCel) {
  const size_t mark = Mark();
  auto* card = new CardDisplay(0);
  card->SetCard(MakeCard(ACEHIGH, SPADES));
  card->Show();
  EXPECT_TRUE(card->IsShown());
  EXPECT_EQ(card->GetView(), STANDARD);
  EXPECT_EQ(card->GetCel(), 51);
  // Show() is called again on purpose: with an empty code it must leave the card hidden, and
  // without asserting.
  card->SetCard(EMPTY_CARD);
  card->Show();
  EXPECT_FALSE(card->IsShown());
  EXPECT_FALSE(AssertedSince(mark)) << host::Headless().DebugText().substr(mark);
  delete card;
}

TEST_F(CardPictures, AStackIsRaggedAndShadowedAboveItsFirstCard) {
  auto* stock = new StockDisplay(0, 1);
  // The stock's priority is 10 and its lowest card gets 11, so the cards lie above the stock's own
  // level.
  stock->InitAt(300, 200, 10, -1);
  stock->ShowStack(1, FACE_DOWN_CARD);
  ASSERT_NE(stock->GetCardDisplay(0), nullptr);
  EXPECT_EQ(stock->GetVisibleCount(), 1);
  EXPECT_EQ(stock->GetTopCardX(), 300);
  EXPECT_EQ(stock->GetTopCardY(), 200);
  EXPECT_EQ(stock->GetCardDisplay(0)->GetDesign(), 1);
  EXPECT_EQ(stock->GetCardDisplay(0)->GetPriority(), 11);
  // The lowest card has its shadow hidden; the fourteenth, further down, shows one.
  EXPECT_FALSE(stock->GetShadow(0)->IsShown());

  stock->ShowStack(14, FACE_DOWN_CARD);
  EXPECT_EQ(stock->GetVisibleCount(), 14);
  CardDisplay* top = stock->GetTopCardDisplay();
  // The offsets grow in steps and not with each card: the fourteenth lies 1 left and 3 up, and the
  // thirteenth at the very same point.
  EXPECT_EQ(top->GetX(), 300 - 1);
  EXPECT_EQ(top->GetY(), 200 - 3);
  EXPECT_EQ(stock->GetCardDisplay(12)->GetX(), top->GetX());
  EXPECT_EQ(stock->GetCardDisplay(12)->GetY(), top->GetY());
  EXPECT_TRUE(stock->GetShadow(13)->IsShown());
  // A shadow lies 2 left and 1 up of its own card, here at 297, 196.
  EXPECT_EQ(stock->GetShadow(13)->GetX(), 300 - 1 - 2);
  EXPECT_EQ(stock->GetShadow(13)->GetY(), 200 - 3 - 1);
  // The next card goes one offset above the top card.
  EXPECT_EQ(stock->GetNextCardX(), 300 + StockDisplay::GetStackOffsetX(15));
  EXPECT_EQ(stock->GetNextCardY(), 200 + StockDisplay::GetStackOffsetY(15));

  // A smaller stack hides the rest; moving the stock moves what it made.
  stock->ShowStack(3, FACE_DOWN_CARD);
  EXPECT_EQ(stock->GetVisibleCount(), 3);
  EXPECT_FALSE(stock->GetCardDisplay(5)->IsShown());
  // Card 5 is hidden by now, but its display is kept for a larger stack and must move along with
  // the stock, or it would come back at the old place.
  const int x5 = stock->GetCardDisplay(5)->GetX();
  stock->MoveTo(310, 190);
  EXPECT_EQ(stock->GetCardDisplay(5)->GetX(), x5 + 10);
  EXPECT_EQ(stock->GetTopCardX(), 310 + StockDisplay::GetStackOffsetX(3));
  delete stock;
}

TEST_F(CardPictures, AStackAboveTheLimitAssertsAndShowsTheLimit) {
  auto* stock = new StockDisplay(0, 0);
  stock->InitAt(100, 100, 10, -1);
  const size_t mark = Mark();
  // One card too many is enough to assert, and the stack is then cut to the limit.
  stock->ShowStack(StockDisplay::MAX_STACK + 1, FACE_DOWN_CARD);
  EXPECT_TRUE(AssertedSince(mark));
  EXPECT_EQ(stock->GetVisibleCount(), StockDisplay::MAX_STACK);
  delete stock;
}

TEST_F(CardPictures, DraggingKeepsWhereTheCardWasAndRightClicksWaitForIt) {
  auto* dragged = new PlayableCard(0);
  auto* other = new PlayableCard(1);
  dragged->SetCard(MakeCard(TEN, HEARTS));
  other->SetCard(MakeCard(TWO, CLUBS));
  // The cards lie far enough apart that each mouse point below falls on just one: 110, 310 on the
  // first and 410, 310 on the second.
  dragged->MoveTo(100, 300);
  other->MoveTo(400, 300);
  dragged->SetPriority(20);
  dragged->Show();
  other->Show();

  Send(EVT_MOUSE_MOVE, 110, 310);
  Mouse(EVT_MOUSE_DOWN, 110, 310, MOD_LEFT_BUTTON);
  EXPECT_TRUE(cardBeingDragged);
  // A dragged card is raised from its priority of 20 to 500 so that it passes over the others.
  EXPECT_EQ(dragged->GetPriority(), 500);
  Mouse(EVT_MOUSE_MOVE, 160, 330, MOD_LEFT_BUTTON);
  // The card was gripped 10 right of and 10 below its corner and keeps that distance, so the
  // pointer at 160, 330 puts it at 150, 320.
  EXPECT_EQ(dragged->GetX(), 150);
  EXPECT_EQ(dragged->GetY(), 320);
  // A right click on another card does nothing while one is dragged.
  Mouse(EVT_MOUSE_DOWN, 410, 310, MOD_RIGHT_BUTTON);
  Mouse(EVT_MOUSE_UP, 410, 310, MOD_RIGHT_BUTTON);
  EXPECT_EQ(other->clicks, 0);

  Mouse(EVT_MOUSE_UP, 160, 330, MOD_LEFT_BUTTON);
  EXPECT_FALSE(cardBeingDragged);
  EXPECT_EQ(dragged->drops, 1);
  // The starting point outlasts the drop, so a game can still send the card back; RestoreDragStart
  // returns its priority as well as its place.
  EXPECT_EQ(dragged->GetDragStartX(), 100);
  EXPECT_EQ(dragged->GetDragStartY(), 300);
  dragged->RestoreDragStart();
  EXPECT_EQ(dragged->GetX(), 100);
  EXPECT_EQ(dragged->GetPriority(), 20);

  // Once the drag is over a right click is a click.
  Mouse(EVT_MOUSE_DOWN, 410, 310, MOD_RIGHT_BUTTON);
  Mouse(EVT_MOUSE_UP, 410, 310, MOD_RIGHT_BUTTON);
  // Exactly one click also shows that the right click made during the drag was dropped and not
  // kept for later.
  EXPECT_EQ(other->clicks, 1);
  EXPECT_FALSE(other->IsPressed());
  delete dragged;
  delete other;
}

}  // namespace
