// The card flights of a game: moves between piles, drags and their return,
// the deal, the sweep off the table and the layout of resting cards. Cards
// change piles at once; the flights only carry their pictures.
#include <algorithm>
#include <cmath>
#include <vector>

#include "bonus/game/cardgame.h"
#include "bonus/game/gamesettings.h"
#include "bonus/game/subtractiverandom.h"

namespace {

// How much each card above a leader lies in front of the one below.
constexpr int32_t kFollowerDepth = 3;
// The launch delay's growth per card dealt from a waiting pile.
constexpr float kLaunchDelayStep = 0.2f;

float F(int32_t v) { return static_cast<float>(v); }

}  // namespace

// Keeps each id in m_dragged at most once, so that a single removal in FlightStep lets the card
// go.
void CCardGame::AddDragged(const CCard& card) {
  if (m_dragged.GetDepthOf(card.GetId()) < 0) m_dragged.AddCard(card, 1);
}

// True for the leader and for the cards lying directly above it in the target pile, as many as the
// flight has followers. Depth counts from the top and is turned into an index from the bottom: in
// a pile of 5, a leader at depth 3 has index 1, and with 2 followers the flight carries indexes 2
// and 3.
bool CCardGame::FlightCarries(const CCardFlight& flight, int32_t id) const {
  if (flight.card == id) return true;
  const CTablePile* pile = GetPile(flight.target);
  if (!pile || flight.followers <= 0) return false;
  const int32_t leader = pile->GetCount() - 1 - pile->GetDepthOf(flight.card);
  const int32_t at = pile->GetCount() - 1 - pile->GetDepthOf(id);
  return pile->GetDepthOf(flight.card) >= 0 && pile->GetDepthOf(id) >= 0 && at > leader &&
         at <= leader + flight.followers;
}

void CCardGame::StopFlightOf(int32_t id) {
  for (int32_t i = 0; i < m_flights.GetCount(); ++i) {
    if (m_flights[i].card != id) continue;
    // Sending the sprite to the place where it already is ends its journey there. The card itself
    // needs no change, since it joined its pile when the flight began.
    if (CCardSprite* sprite = GetCardSprite(id)) {
      sprite->FlyTo(sprite->GetX(), sprite->GetY(), sprite->GetTargetDepth(), static_cast<int32_t>(sprite->GetAngle()),
                    1);
    }
    m_flights.RemoveAt(i);
    return;
  }
}

// Looks at the leaders of flights and at m_dragged, which is where the followers of a flight are
// found. LayOutPiles relies on this to leave such cards alone.
int32_t CCardGame::IsCardInFlight(int32_t id) const {
  for (int32_t i = 0; i < m_flights.GetCount(); ++i) {
    if (m_flights[i].card == id) return 1;
  }
  return m_dragged.GetDepthOf(id) >= 0 ? 1 : 0;
}

// Starts one flight and, unless the card leaves the table, changes the piles at once. A negative
// from means the card comes from no pile and must be given in card. Every early return leaves
// without adding a flight or changing the state.
void CCardGame::MoveCards(int32_t from, int32_t to, int32_t id, int32_t onTop, const CCard* card) {
  CCardFlight flight;
  flight.source = from;
  flight.target = to;
  flight.card = id;
  // A smaller depth lies further in front, so each flight already under way puts the new one 100
  // further forward: with two flights it starts at the base minus 200.
  int32_t q = m_nFlightDepthBase - 100 * m_flights.GetCount();
  CCardSprite* sprite = GetCardSprite(id);
  CTablePile* source = GetPile(from);
  const bool effects = m_pSettings && m_pSettings->effectsOn;

  if (to == kOffTop || to == kOffBottom) {
    const int32_t r = m_pRandom ? m_pRandom->Below(1200) : 0;
    flight.targetX = r - 200;
    flight.targetY = to == kOffTop ? -150 : 750;
    if (sprite) {
      // The source pile knows the card best; card serves when there is no source. If neither has
      // it, the picture is shown face up.
      const CCard* held = source ? source->FindCard(id) : card;
      sprite->SetFaceUpAndShadow(held ? held->IsFaceUp() : 1, 1);
      // The first call fixes the flying depth at the present place and the second sets the goal.
      // The moves between piles below use the same pair.
      sprite->FlyTo(sprite->GetX(), sprite->GetY(), q, static_cast<int32_t>(sprite->GetAngle()), 1);
      sprite->FlyTo(F(flight.targetX), F(flight.targetY), 0, 0, 0);
    }
  } else {
    CTablePile* target = GetPile(to);
    if (!target) return;
    int32_t tx = target->GetX(), ty = target->GetY();
    // Place and resting depth must be worked out before the card is added, because the present
    // count is the index it is about to take. An empty pile uses its own position.
    if (target->GetCount() > 0) target->GetNextCardPosition(tx, ty);
    flight.targetX = tx;
    flight.targetY = ty;
    const int32_t s = RestingDepth(*target, target->GetCount());
    const int32_t angle = target->GetAngle();
    for (int32_t i = 0; i < m_flights.GetCount();) {
      const CCardFlight& other = m_flights[i];
      if (other.card == id && other.followers < 2) {
        // Stopping the flight removes an entry from the array, so other may no longer be used and
        // i must not advance.
        StopFlightOf(id);
        continue;
      }
      if (other.target == to) {
        const CCardSprite* leader = GetCardSprite(other.card);
        // Keeps the order of cards flying to the same pile by spreading their resting depths
        // threefold. If the new card is to rest at 110, the other leader at 111, and the other
        // flight has depth 900, then q = (110 - 111) * 3 + 900 = 897. A later match in the loop
        // overwrites an earlier one.
        q = (s - (leader ? leader->GetTargetDepth() : 0)) * 3 + other.depth;
      } else if (source && other.source == from && source->GetPriority() != 0) {
        // A card leaving the same pile after another one flies just behind it.
        q = other.depth + kFollowerDepth;
      }
      ++i;
    }

    if (from < 0) {
      if (!card) return;
      if (sprite) {
        sprite->SetFaceUpAndShadow(card->IsFaceUp(), 1);
        sprite->FlyTo(sprite->GetX(), sprite->GetY(), q, 0, 1);
        sprite->FlyTo(F(tx), F(ty), s, angle, 0);
      }
      // Taken when the card is not on top of a pile that moves its cards together. The top card on
      // its own goes through the last branch.
      target->AddCard(*card, 1);
    } else if (source && source->IsCascadeMoving() && source->GetTopCard() && source->GetTopCard()->GetId() != id) {
      // An id that the pile does not hold has depth -1, which makes first equal to the count, and
      // the check below returns.
      const int32_t first = source->GetCount() - 1 - source->GetDepthOf(id);
      if (first < 0 || first >= source->GetCount()) return;
      // The cards are copied first because the loop further down takes them out of the very pile
      // they are read from.
      std::vector<CCard> moving;
      for (int32_t k = first; k < source->GetCount(); ++k) moving.push_back(*source->GetCardAt(k));
      for (size_t k = 0; k < moving.size(); ++k) {
        CCardSprite* each = GetCardSprite(moving[k].GetId());
        // With effects off the sprites are left where they are; FlightStep then drops the flights
        // and LayOutPiles puts the pictures in place.
        if (effects && each) {
          each->FlyTo(each->GetX(), each->GetY(), q - kFollowerDepth * static_cast<int32_t>(k), 0, 0);
          AddDragged(moving[k]);
        }
      }
      if (effects && sprite) sprite->FlyTo(F(tx), F(ty), s, angle, 0);
      // Going from the lowest card upwards keeps their order in the target pile.
      for (const CCard& each : moving) {
        target->AddCard(each, 1);
        source->RemoveCard(each);
      }
      // The cards above the leader follow it.
      flight.followers = static_cast<int32_t>(moving.size()) - 1;
    } else {
      const CCard* held = source ? source->FindCard(id) : nullptr;
      if (!held) return;
      // A copy is needed because held points into the source pile, which RemoveCard changes.
      const CCard moving = *held;
      const bool fast = target->GetPriority() == 0 && source &&
                        (source->GetPriority() == 1 || source->GetPriority() == 4);
      // The delay is cut to a whole number when it is set, so at 0.2 a card roughly every fifth
      // card waits one unit longer. Slower moves do not raise the delay but still receive the
      // current one.
      if (fast) m_fLaunchDelay += kLaunchDelayStep;
      if (sprite) {
        if (fast) sprite->SetFast(1);
        if (moving.IsJoker() || moving.IsRemover()) {
          const bool bonusPile = target->GetKind() == PILE_JOKERS || target->GetKind() == PILE_REMOVERS;
          sprite->SetFadeMode(bonusPile ? CCardSprite::FADE_GROW_SHRINK : CCardSprite::FADE_GROW);
        }
        sprite->SetFaceUp(moving.IsFaceUp());
        sprite->FlyTo(sprite->GetX(), sprite->GetY(), q, 0, 1);
        sprite->FlyTo(F(tx), F(ty), s, angle, 0);
        sprite->SetDelay(static_cast<int32_t>(m_fLaunchDelay));
      }
      // onTop matters in this branch alone; the other branches pass 1.
      target->AddCard(moving, onTop);
      source->RemoveCard(moving);
    }
  }
  // Stored so that later flights to or from the same piles can place themselves relative to this
  // one.
  flight.depth = q;
  m_flights.Add(flight);
  m_bResort = true;
  SetState(GAME_FLYING);
}

// Picks up the card and all cards above it. They stay in their pile; being in m_dragged is what
// keeps LayOutPiles from pulling them back.
void CCardGame::StartDrag(int32_t id) {
  CTablePile* pile = GetPile(PileOfCard(id));
  if (!pile) return;
  const int32_t first = pile->GetCount() - 1 - pile->GetDepthOf(id);
  for (int32_t k = first; k < pile->GetCount(); ++k) {
    const CCard& card = *pile->GetCardAt(k);
    if (CCardSprite* sprite = GetCardSprite(card.GetId())) {
      sprite->SetFaceUpAndShadow(card.IsFaceUp(), 1);
      sprite->FlyTo(sprite->GetX(), sprite->GetY(), m_nFlightDepthBase - kFollowerDepth * (k - first),
                    static_cast<int32_t>(sprite->GetAngle()), 0);
    }
    AddDragged(card);
  }
  m_nDraggedCard = id;
  m_nDragging = 1;
  m_bResort = true;
  SetState(GAME_DRAGGING);
}

void CCardGame::FollowDrag(int32_t x, int32_t y) {
  CCardSprite* leader = GetCardSprite(m_nDraggedCard);
  CTablePile* pile = GetPile(PileOfCard(m_nDraggedCard));
  if (!leader || !pile) return;
  const int32_t before = leader->GetDepth();
  // The grab offset keeps the card from jumping to the pointer: with the pointer at 300 and an
  // offset of 20, the card goes to 280.
  int32_t cx = x - m_nGrabX, cy = y - m_nGrabY;
  leader->FollowTo(F(cx), F(cy), m_nFlightDepthBase, 0);
  if (leader->GetDepth() != before) m_bResort = true;
  const int32_t first = pile->GetCount() - 1 - pile->GetDepthOf(m_nDraggedCard);
  for (int32_t k = first + 1; k < pile->GetCount(); ++k) {
    // The step is taken even when a card has no sprite, so that the cards above keep their
    // spacing.
    pile->StepPosition(cx, cy);
    if (CCardSprite* sprite = GetCardSprite(pile->GetCardAt(k)->GetId())) {
      sprite->FollowTo(F(cx), F(cy), m_nFlightDepthBase - kFollowerDepth * (k - first), 0);
    }
  }
}

void CCardGame::ReturnDrag() {
  const int32_t id = m_nDraggedCard;
  for (int32_t i = 0; i < m_flights.GetCount(); ++i) {
    // A flight that already carries this card together with others is left to finish.
    if (m_flights[i].card == id && m_flights[i].followers > 0) return;
  }
  StopFlightOf(id);
  const int32_t index = PileOfCard(id);
  CTablePile* pile = GetPile(index);
  CCardSprite* sprite = GetCardSprite(id);
  if (!pile || !sprite) return;
  CCardFlight flight;
  // Source and target are the same pile because a dragged card has never left it.
  flight.source = index;
  flight.target = index;
  flight.card = id;
  flight.depth = m_nFlightDepthBase;
  pile->GetCardPosition(id, flight.targetX, flight.targetY);
  sprite->FollowTo(F(flight.targetX), F(flight.targetY), m_nFlightDepthBase, pile->GetAngle());
  if (pile->IsCascadeMoving() && m_pSettings && m_pSettings->effectsOn) {
    const int32_t first = pile->GetCount() - 1 - pile->GetDepthOf(id);
    for (int32_t k = first + 1; k < pile->GetCount(); ++k) AddDragged(*pile->GetCardAt(k));
    // In a pile of 6 with the dragged card at index 3, 6 - 1 - 3 = 2 cards follow.
    flight.followers = pile->GetCount() - 1 - first;
  }
  m_flights.Add(flight);
  m_bResort = true;
  SetState(GAME_FLYING);
}

// Brings the followers along and returns true once the leader and all followers found are at rest.
// A leader still waiting out its delay counts as moving. If the leader has left the target pile,
// its followers are no longer looked at.
bool CCardGame::StepFlight(const CCardFlight& flight) {
  CCardSprite* leader = GetCardSprite(flight.card);
  bool moving = leader && (leader->IsMoving() || leader->GetDelay() > 0);
  CTablePile* pile = GetPile(flight.target);
  if (!pile || !leader) return !moving;
  const int32_t first = pile->GetCount() - 1 - pile->GetDepthOf(flight.card);
  if (pile->GetDepthOf(flight.card) < 0) return !moving;
  const bool leaderMoving = moving;
  int32_t fx = static_cast<int32_t>(leader->GetX()), fy = static_cast<int32_t>(leader->GetY());
  for (int32_t j = 1; j <= flight.followers && first + j < pile->GetCount(); ++j) {
    CCardSprite* follower = GetCardSprite(pile->GetCardAt(first + j)->GetId());
    if (!follower) continue;
    pile->StepPosition(fx, fy);
    // While the leader moves, the followers trail behind it. Once it has landed, each is sent to
    // its own resting place, and the comparison keeps a card that has arrived from being sent
    // again, which would keep the flight from ending.
    if (leaderMoving) {
      follower->FollowTo(F(fx), F(fy), leader->GetDepth() - kFollowerDepth * j, 0);
    } else if (!follower->IsMoving()) {
      int32_t px = 0, py = 0;
      pile->GetPositionAt(first + j, px, py);
      const int32_t depth = RestingDepth(*pile, first + j);
      if (follower->GetX() != F(px) || follower->GetY() != F(py) || follower->GetDepth() != depth) {
        follower->FlyTo(F(px), F(py), depth, pile->GetAngle(), 0);
      }
    }
    if (follower->IsMoving()) moving = true;
  }
  return !moving;
}

void CCardGame::FlightStep() {
  bool allFinished = true;
  if (m_pSettings && m_pSettings->effectsOn) {
    for (int32_t i = 0; i < m_flights.GetCount();) {
      // A copy, because the entry is removed below while its values are still needed.
      const CCardFlight flight = m_flights[i];
      if (!StepFlight(flight)) {
        allFinished = false;
        ++i;
        continue;
      }
      CTablePile* pile = GetPile(flight.target);
      if (pile && pile->GetDisposition() == DISPOSITION_PILE) {
        for (int32_t k = 0; k < pile->GetCount(); ++k) {
          const CCard& card = *pile->GetCardAt(k);
          // In a pile of this disposition just the bottom card keeps its shadow.
          if (CCardSprite* sprite = GetCardSprite(card.GetId())) sprite->SetFaceUpAndShadow(card.IsFaceUp(), k == 0);
        }
      }
      // Must come before the check below, or FlightCarries would find this same flight and its
      // cards would never be let go.
      m_flights.RemoveAt(i);
      // The cards of the flight that no other flight carries are let go.
      std::vector<int32_t> carried{flight.card};
      if (pile && pile->GetDepthOf(flight.card) >= 0) {
        const int32_t first = pile->GetCount() - 1 - pile->GetDepthOf(flight.card);
        for (int32_t j = 1; j <= flight.followers && first + j < pile->GetCount(); ++j) {
          carried.push_back(pile->GetCardAt(first + j)->GetId());
        }
      }
      for (int32_t id : carried) {
        bool other = false;
        for (int32_t k = 0; k < m_flights.GetCount() && !other; ++k) other = FlightCarries(m_flights[k], id);
        if (!other) {
          if (const CCard* card = m_dragged.FindCard(id)) m_dragged.RemoveCard(*card);
        }
      }
    }
  } else {
    m_flights.RemoveAll();
  }
  bool decided = false;
  if (m_flights.GetCount() == 0) {
    EndFlights();
    // EndFlights may have settled a result. In that case the piles are not laid out again.
    decided = m_nResult != RESULT_UNTESTED;
  }
  if (allFinished && !decided) LayOutPiles();
}

void CCardGame::ArrangeDeal() {
  std::vector<CCardFlight> flights;
  for (int32_t i = 0; i < m_flights.GetCount(); ++i) flights.push_back(m_flights[i]);
  auto targetDepth = [this](const CCardFlight& f) {
    const CCardSprite* sprite = GetCardSprite(f.card);
    return sprite ? sprite->GetTargetDepth() : 0;
  };
  // Cards that will rest furthest back come first, ties go by pile, and the stable sort keeps the
  // remaining ties in the order they were added. The depths are read from the sprites' targets, so
  // MoveCards must have run before.
  std::stable_sort(flights.begin(), flights.end(), [&](const CCardFlight& a, const CCardFlight& b) {
    const int32_t da = targetDepth(a), db = targetDepth(b);
    return da != db ? da > db : a.target < b.target;
  });
  // Remembers the first card for a priority 0 pile and the first for any other pile; -1 means
  // there is none.
  m_nDealSoundCards[0] = m_nDealSoundCards[1] = -1;
  const int32_t n = static_cast<int32_t>(flights.size());
  const int32_t packCount = m_pack.GetCardCount();
  float distance = 1000;
  bool first = true;
  int32_t previousDepth = 0;
  for (int32_t k = 0; k < n; ++k) {
    CCardFlight& flight = flights[static_cast<size_t>(k)];
    CCardSprite* sprite = GetCardSprite(flight.card);
    const CTablePile* pile = GetPile(flight.target);
    if (!sprite || !pile) continue;
    const int32_t depth = targetDepth(flight);
    // With the pile at y 100, a pack of 52 and 2 cards in the pile, depth 110 starts at 100 + 3300
    // - 5000 - 2000 = -3600 and depth 111 at -3570, so the card that rests further back has the
    // shorter way.
    if (pile->GetPriority() == 0) {
      if (m_nDealSoundCards[0] == -1) m_nDealSoundCards[0] = flight.card;
      // Far above the screen, the deeper cards higher, so that they drop in
      // their order.
      sprite->JumpTo(F(pile->GetX()), F(pile->GetY() + 30 * depth - 100 * (packCount - pile->GetCount()) - 2000));
      sprite->SetDepth(m_nFlightDepthBase - 25 * n - k);
    } else {
      if (m_nDealSoundCards[1] == -1) m_nDealSoundCards[1] = flight.card;
      // With n = 10 and k = 3 this is the base minus 203, against minus 253 for a card dropping
      // onto a priority 0 pile, so the dropping cards stay in front.
      flight.depth = m_nFlightDepthBase - 20 * n - k;
      // Spaces out the arrivals: resting depths of 110, 110 and 109 give distances of 1000, 1100
      // and 1400.
      if (!first) distance += depth != previousDepth ? 300.0f : 100.0f;
      first = false;
      previousDepth = depth;
      const int32_t a = m_pRandom ? m_pRandom->Below(20) : 0;
      const int32_t b = m_pRandom ? m_pRandom->Below(20) : 0;
      // Subtracting 10.5 from a whole number never gives 0, so length cannot be 0 in the division
      // below.
      const float dx = F(b) - 10.5f, dy = F(a) - 10.5f;
      const float length = std::sqrt(dx * dx + dy * dy);
      sprite->JumpTo(F(pile->GetX()) + dx / length * distance, F(pile->GetY()) + dy / length * distance);
    }
  }
  // The sorting and the new depths were made on copies and take effect here.
  m_flights.RemoveAll();
  for (const CCardFlight& flight : flights) m_flights.Add(flight);
}

void CCardGame::LayOutPiles() {
  for (auto& pile : m_piles) {
    // The base depth grows with the pile: z 0 and 5 cards give 105.
    pile->SetBaseDepth(pile->GetZ() + pile->GetCount() + 100);
    for (int32_t k = 0; k < pile->GetCount(); ++k) {
      const CCard& card = *pile->GetCardAt(k);
      CCardSprite* sprite = GetCardSprite(card.GetId());
      // Cards that are flying, dragged or turning are left alone, or they would be torn out of
      // their movement.
      if (!sprite || IsCardInFlight(card.GetId()) || sprite->IsTurning()) continue;
      sprite->SetFaceUp(card.IsFaceUp());
      int32_t x = 0, y = 0;
      pile->GetPositionAt(k, x, y);
      sprite->FlyTo(F(x), F(y), RestingDepth(*pile, k), pile->GetAngle(), 1);
    }
  }
  SortSprites();
}

// Drops the flights whose leader has no sprite or is at rest without a delay, and returns how many
// are left. Followers are not looked at and m_dragged is not changed, unlike in FlightStep. With
// effects off the result is 0.
int32_t CCardGame::DropRestingFlights() {
  if (!m_pSettings || !m_pSettings->effectsOn) m_flights.RemoveAll();
  for (int32_t i = 0; i < m_flights.GetCount();) {
    const CCardSprite* sprite = GetCardSprite(m_flights[i].card);
    if (!sprite || (!sprite->IsMoving() && sprite->GetDelay() == 0)) {
      m_flights.RemoveAt(i);
    } else {
      ++i;
    }
  }
  return m_flights.GetCount();
}
