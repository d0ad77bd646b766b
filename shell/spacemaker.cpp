/*
 * Animates the decoration items kept in a player's rewards account and runs the dialog in which
 * the player places, arranges, stores and sells them. Each item carries a state and a counter: a
 * click sets them, a tick advances them, and the picture to draw is worked out from them. A cuckoo
 * clock takes its own path, driven by the local time. The dialog edits the seat's own account and
 * knows an item by its index there, so list rows carry that index and are renumbered after a sale.
 * Layers are rebuilt before the controls are refreshed, because the refresh compares them.
 */
#include "shell/spacemaker.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "host/host.h"
#include "kivlib/kivbutton.h"
#include "kivlib/kivshell.h"
#include "kivlib/kivtext.h"
#include "kivlib/platform/osutil.h"
#include "kivlib/platform/services.h"
#include "shell/character.h"
#include "shell/dialogparts.h"
#include "shell/characterpart.h"
#include "shell/player.h"
#include "shell/rewardcatalog.h"
#include "shell/rewards.h"
#include "shell/room.h"
#include "shell/shell.h"
#include "shell/shelldialogs.h"
#include "shell/util.h"

namespace {

constexpr int SOUND_CLICK_FIRST = 2600330;  // + RandomNumber(6)

void PlaySound(int32_t sound) {
  if (KIVshell) KIVshell->PlayOggSound(sound, nullptr, true, 5, true, 1.0f, 0.5f, nullptr);
}
void StopSound(int32_t sound) {
  if (KIVshell) KIVshell->StopSound(sound, false);
}
void PlayClick() { PlaySound(SOUND_CLICK_FIRST + RandomNumber(6)); }

bool InRange(int32_t id, int32_t first, int32_t last) { return id >= first && id <= last; }

// The kinds of item animation.
enum class Decor {
  // Stands for every id that KindOf does not list: clicks and ticks pass it by and its cel stays
  // 0.
  STILL,
  BOBBLE,
  HULA,
  DANCER,
  SPEAKERS,
  CLACKERS,
  BIRD,
  DISCO,
  TRAFFIC,
  TWINKLE,
  LIGHTS,
  LAMP,
  CANDELABRA,
  LAVA,
  TROLL,
  CHIA,
  BURGER,
  DRINK,
  FRIES,
  FISH,
  PLANT,
  CLOCK,
};

// A new animated item needs its id here first. The click and tick switches ignore a kind they do
// not name, while DecorCel shows its state directly as the cel.
Decor KindOf(int32_t id) {
  if (InRange(id, 10043, 10046)) return Decor::BOBBLE;
  if (id == 10047 || id == 10232) return Decor::HULA;
  if (id == 10231) return Decor::DANCER;
  if (id == 10061) return Decor::SPEAKERS;
  if (id == 10048) return Decor::CLACKERS;
  if (id == 10049) return Decor::BIRD;
  if (id == 10060) return Decor::DISCO;
  if (id == 10062) return Decor::TRAFFIC;
  if (id == 10077 || id == 10078) return Decor::TWINKLE;
  if (InRange(id, 10071, 10076) || id == 10230) return Decor::LIGHTS;
  if (InRange(id, 10079, 10083) || id == 10237) return Decor::LAMP;
  if (id == 10084 || id == 10085) return Decor::CANDELABRA;
  if (InRange(id, 10086, 10090)) return Decor::LAVA;
  if (id == 10051 || id == 10052) return Decor::TROLL;
  if (id == 10053 || id == 10233) return Decor::CHIA;
  if (id == 10095) return Decor::BURGER;
  if (id == 10096) return Decor::DRINK;
  if (id == 10097) return Decor::FRIES;
  if (id == 10057) return Decor::FISH;
  if (id == 10058) return Decor::PLANT;
  if (id == 10056) return Decor::CLOCK;
  return Decor::STILL;
}

void Toggle(SpaceMakerItem& item) { item.state = item.state == 0 ? 1 : 0; }

// The carnivorous plant's sequences: where each starts, by a draw of 20.
int PlantSequence(int draw) {
  // Out of twenty equally likely draws, 0 to 19, the seven sequences get 4, 4, 4, 2, 3, 1 and 2
  // chances in turn. Each start must stay one past an end state tested in DecorDoit, or two
  // sequences would run together.
  if (draw <= 3) return 1;
  if (draw <= 7) return 65;
  if (draw <= 11) return 85;
  if (draw <= 13) return 117;
  if (draw <= 16) return 182;
  if (draw == 17) return 213;
  return 526;
}

Rewards* RewardsOf(Player* player) { return player ? player->GetRewards() : nullptr; }

// Checks against the capacity of the table, not the number of items in use, so an unused slot also
// passes. Null covers a missing player, a missing account and an index out of range.
SpaceMakerItem* EntryOf(Player* player, int entry) {
  Rewards* rewards = RewardsOf(player);
  if (!rewards || entry < 0 || entry >= REWARDS_SPACEMAKER_ITEMS) return nullptr;
  return &rewards->GetDecorItem(entry);
}

bool OnMainPlane(Player* player) {
  Character* character = player ? player->GetCharacter() : nullptr;
  return character && KIVshell && character->GetPlane() == KIVshell->pMainPlane;
}

}  // namespace

// ---------------------------------------------------------------------------
// The per-item rules.

bool DecorClick(SpaceMakerItem& item) {
  // The result says whether the new state is to be saved at once. It is true for lasting changes
  // such as a lamp switched on or a burger bitten, and false for motions that run down or move on
  // by ticks.
  switch (KindOf(item.itemId)) {
    case Decor::BOBBLE:
      // A click during the motion is ignored, so the counter runs on to its end instead of
      // starting afresh.
      if (item.state == 0) {
        PlaySound(2600358);
        item.state = 1;
        item.counter = 0;
      }
      return false;
    case Decor::HULA:
    case Decor::DANCER:
      if (item.state == 0) {
        PlaySound(2600356);
      } else {
        StopSound(2600356);
        PlaySound(2600357);
      }
      Toggle(item);
      item.counter = 0;
      return false;
    case Decor::SPEAKERS:
      if (item.state == 0)
        PlaySound(2600359);
      else
        StopSound(2600359);
      Toggle(item);
      item.counter = 0;
      return false;
    case Decor::CLACKERS:
      if (item.state == 0) {
        // Each rhythm has its own loop of states, starting at 1, 13 or 24, and the counter holds
        // the whole playing time in ticks. With n = 3 the first rhythm runs 180 ticks, which is
        // three rounds of ten states at six ticks each.
        const int rhythm = RandomNumber(3);
        const int n = 3 + RandomNumber(4);
        if (rhythm == 0) {
          item.state = 1;
          item.counter = 60 * n;
        } else if (rhythm == 1) {
          item.state = 13;
          item.counter = 60 * n;
        } else {
          item.state = 24;
          item.counter = 72 * n;
        }
      }
      return false;
    case Decor::BIRD:
      PlayClick();
      // The sign of the counter is the bird's order: positive keeps it going round after round,
      // negative lets it finish the present round and then rest.
      item.counter = item.state > 0 ? -6 : 6;
      return false;
    case Decor::DISCO:
    case Decor::TRAFFIC:
    case Decor::TWINKLE:
      PlayClick();
      Toggle(item);
      item.counter = 0;
      return true;
    case Decor::LIGHTS:
      PlayClick();
      Toggle(item);
      return true;
    case Decor::LAMP:
      PlaySound(item.state == 0 ? 2600350 : 2600351);
      Toggle(item);
      return true;
    case Decor::CANDELABRA:
      // States 1 to 15 are the burning loop and 16 starts the putting out. A click while it is
      // already going out changes no state and only restarts the current step.
      if (item.state == 0) {
        item.state = 1;
        PlaySound(2600360);
      } else if (item.state <= 15) {
        item.state = 16;
        PlaySound(2600361);
      }
      item.counter = 0;
      return false;
    case Decor::LAVA:
      PlayClick();
      // Warm states 1 to 44 mirror the cooling states 88 down to 45, so a click turns the lamp
      // round at the same point. State 10 becomes 79 and cools from there, and a click at 79 gives
      // 10 again. State 1 would give 88, which counts as off, so it goes straight to 0.
      if (item.state == 0)
        item.state = 1;
      else if (item.state <= 87)
        item.state = 89 - item.state == 88 ? 0 : 89 - item.state;
      item.counter = 0;
      return false;
    case Decor::TROLL:
      PlaySound(2600362);
      // States run from 0 to 6 and then start over, one pose per click.
      item.state = item.state + 1 >= 7 ? 0 : item.state + 1;
      return true;
    case Decor::CHIA:
      item.state = item.state < 3 ? item.state + 1 : 0;
      PlaySound(2600355);
      return true;
    case Decor::BURGER: {
      // Once eaten it stays eaten.
      static const int32_t kBites[4] = {2600300, 2600301, 2600302, 2600302};
      // The sound is chosen by the state before it rises, so bites at 0 to 3 are heard and leave
      // states 1 to 4. At 4 the test fails and further clicks are silent.
      if (item.state >= 0 && item.state < 4) PlaySound(kBites[item.state++]);
      return true;
    }
    case Decor::DRINK: {
      static const int32_t kSips[3] = {2600320, 2600321, 2600322};
      // State 3 is the empty glass: further clicks play the other sound and the state stays at 3.
      if (item.state >= 3 || item.state < 0)
        PlaySound(2600323);
      else
        PlaySound(kSips[item.state++]);
      return true;
    }
    case Decor::FRIES: {
      static const int32_t kBites[5] = {2600310, 2600311, 2600312, 2600312, 2600313};
      if (item.state >= 0 && item.state < 5) PlaySound(kBites[item.state++]);
      return true;
    }
    default:
      return false;
  }
}

// Advances one item by one tick. It changes only the state and counter and may start or stop a
// sound; drawing is left to whoever asks for the cel, and nothing is saved here.
void DecorDoit(SpaceMakerItem& item) {
  switch (KindOf(item.itemId)) {
    case Decor::BOBBLE:
    case Decor::HULA:
    case Decor::DANCER:
      if (item.state == 1 && ++item.counter >= 160) {
        item.state = 0;
        item.counter = 0;
        StopSound(2600356);
      }
      return;
    case Decor::SPEAKERS:
      if (item.state == 1 && ++item.counter >= 200) {
        item.state = 0;
        item.counter = 0;
        // The speakers' own music ends with their dance.
        StopSound(2600359);
      }
      return;
    case Decor::CLACKERS:
      if (item.state <= 0) return;
      --item.counter;
      // The state moves every sixth tick. The three wraps keep each rhythm within its own states,
      // 1 to 10, 13 to 21 or 24 to 35, and the knock sounds twice per round, on the states tested
      // below.
      if (item.counter % 6 == 0) {
        ++item.state;
        if (item.state == 11) item.state = 1;
        if (item.state == 22) item.state = 13;
        if (item.state == 36) item.state = 24;
        const int s = item.state;
        if (s == 1 || s == 6 || s == 13 || s == 18 || s == 24 || s == 30) PlaySound(2600365);
      }
      if (item.counter <= 0) {
        item.state = 0;
        item.counter = 0;
      }
      return;
    case Decor::BIRD: {
      // At rest both values are zero. While flying, the counter closes in on zero from either side
      // and six ticks make one state.
      if (item.state <= 0 && item.counter == 0) return;
      const int sign = item.counter < 0 ? -1 : 1;
      item.counter -= sign;
      if (item.counter != 0) return;
      ++item.state;
      item.counter = 6 * sign;
      // State 18 is the last of a round. A positive sign reloads the counter and starts the next
      // round from 0, while a negative one leaves zero, which the test at the top takes as rest.
      if (item.state >= 19) {
        item.state = 0;
        item.counter = sign < 0 ? 0 : 6;
      }
      return;
    }
    case Decor::DISCO:
      if (item.state > 0 && ++item.counter >= 8) {
        item.counter = 0;
        if (++item.state >= 12) item.state = 1;
      }
      return;
    case Decor::TRAFFIC:
      if (item.state > 0 && ++item.counter >= 60) {
        item.counter = 0;
        // Goes 1, 2, 3 and back to 1, since 3 % 3 + 1 is 1. State 0 is left out because it means
        // switched off.
        item.state = item.state % 3 + 1;
      }
      return;
    case Decor::TWINKLE:
      if (item.state > 0 && ++item.counter >= 20) {
        item.counter = 0;
        // Draws again until the pattern differs from the present one, so every change can be seen.
        int next = item.state;
        while (next == item.state) next = 1 + RandomNumber(10);
        item.state = next;
      }
      return;
    case Decor::CANDELABRA:
      if (item.state > 0 && ++item.counter >= 11) {
        item.counter = 0;
        ++item.state;
        // The wrap must stay ahead of the end test. Burning steps from 15 to 16 and back to 1,
        // whereas a click sets 16 directly, so the next step gives 17 and runs on to the end
        // state, which depends on the item.
        if (item.state == 16) item.state = 1;
        const int out = item.itemId == 10084 ? 23 : 20;
        if (item.state >= out) item.state = 0;
      }
      return;
    case Decor::LAVA:
      if (item.state > 0 && ++item.counter >= 11) {
        item.counter = 0;
        ++item.state;
        // Reaching 45 by counting up means the warm loop is over and starts again at 1. A click
        // that sets 45 or more is past this test, so cooling runs on to 88 and ends at 0.
        if (item.state == 45) item.state = 1;
        if (item.state >= 88) item.state = 0;
      }
      return;
    case Decor::FISH:
      if (++item.counter < 10) return;
      item.counter = 0;
      // The fish swims without being clicked. State 0 and the ends of the first two sequences draw
      // the next one: 7 chances in 10 for 1 to 35, 2 for 36 to 62 and 1 for 63 to 99. The last
      // sequence plays a sound on leaving state 80 and returns to 0 before drawing again.
      if (item.state == 0 || item.state == 35 || item.state == 62) {
        const int draw = RandomNumber(10);
        item.state = draw <= 6 ? 1 : draw <= 8 ? 36 : 63;
      } else if (item.state == 80) {
        PlaySound(2600340 + RandomNumber(3));
        item.state = 81;
      } else if (item.state >= 99) {
        item.state = 0;
      } else {
        ++item.state;
      }
      return;
    case Decor::PLANT: {
      // The sequence from 213 to 525 is much the longest and moves every second tick; the others,
      // and the rest state, move every fifth.
      const bool quick = item.state >= 213 && item.state <= 525;
      if (++item.counter < (quick ? 2 : 5)) return;
      item.counter = 0;
      const int s = item.state;
      if (s == 0) {
        // At rest the plant draws once every five ticks and stirs on one value in a hundred. The
        // states listed below are the last of each sequence and lead back to rest.
        if (RandomNumber(100) == 1) item.state = PlantSequence(RandomNumber(20));
      } else if (s == 64 || s == 84 || s == 116 || s == 181 || s == 212 || s == 525 || s >= 547) {
        item.state = 0;
      } else {
        ++item.state;
      }
      return;
    }
    default:
      return;
  }
}

// For the kinds with a plain on and off state the counter gives the cel: a bobbling item at
// counter 37 has done 9 steps of four ticks and shows cel 9 % 8 = 1. For the other moving kinds
// the state is the cel itself, with a negative state shown as 0.
int DecorCel(const SpaceMakerItem& item) {
  const int step = std::max(0, item.counter);
  switch (KindOf(item.itemId)) {
    case Decor::STILL:
    case Decor::CLOCK:
      return 0;
    case Decor::BOBBLE:
      return item.state == 1 ? (step / 4) % 8 : 0;
    case Decor::HULA:
      return item.state == 1 ? (step / 4) % 6 : 0;
    case Decor::DANCER:
      return item.state == 1 ? (step / 8) % 8 : 0;
    case Decor::SPEAKERS:
      return item.state == 1 ? (step / 4) % 12 : 0;
    default:
      return std::max(0, item.state);
  }
}

// Applies the click, then sets the new cel at once so the picture does not wait for the next tick.
// EntryOf gives null for a null player, so the player exists beyond the check.
void DoDecorItemAction(Player* player, int entry) {
  SpaceMakerItem* item = EntryOf(player, entry);
  if (!item) {
    Assert("false", __FILE__, __LINE__);
    return;
  }
  const bool save = DecorClick(*item);
  if (Character* character = player->GetCharacter())
    if (CharacterPart* view = character->GetDecorView(entry)) view->SetCel(DecorCel(*item));
  if (save) RewardsOf(player)->SaveSpaceMaker();
}

// The same figure serves two places. On the main plane a click plays with the item, in the dialog
// it selects the item's row, and on any other plane it does nothing.
void OnDecorItemClicked(Player* player, int entry) {
  Character* character = player ? player->GetCharacter() : nullptr;
  if (!character) {
    Assert("false", __FILE__, __LINE__);
    return;
  }
  if (KIVshell && character->GetPlane() == KIVshell->pMainPlane) {
    DoDecorItemAction(player, entry);
  } else if (g_poSpacemakerDialog && character->GetPlane() == g_poSpacemakerDialog) {
    g_poSpacemakerDialog->SelectEntry(entry);
  }
}

// Called once per tick for an entry. The clock is handled here apart, since it needs the time and
// several views; clockIndex matters for it alone.
void DoitDecorItem(Player* player, int entry, int clockIndex) {
  SpaceMakerItem* item = EntryOf(player, entry);
  Character* character = player ? player->GetCharacter() : nullptr;
  if (!item || !character) {
    Assert("false", __FILE__, __LINE__);
    return;
  }
  if (KindOf(item->itemId) == Decor::CLOCK) {
    RewardsCuckooClock* clock = character->GetCuckooClock(clockIndex);
    // The clock stands still anywhere but on the main plane, so the dialog's figure does not
    // strike the hour from the same account as well.
    if (!clock || !OnMainPlane(player)) return;
    int hour = 0, minute = 0;
    GetDecorLocalTime(hour, minute);
    // Advance first and draw after, so that the doors and cuckoo show the state of this tick.
    clock->Doit(entry, hour, minute);
    clock->Update(entry, clockIndex);
    return;
  }
  DecorDoit(*item);
}

int GetDecorItemCel(Player* player, int entry) {
  SpaceMakerItem* item = EntryOf(player, entry);
  return item ? DecorCel(*item) : 0;
}

void GetDecorLocalTime(int& hour, int& minute) {
  const host::LocalTime now = host::ToLocalTime(host::CalendarSeconds());
  hour = now.hour;
  minute = now.minute;
}

// ---------------------------------------------------------------------------
RewardsCuckooClock::RewardsCuckooClock() { MakeWidgetPart(this); }

// The parts belong to the clock. The body does not: it is the character's own view of the entry,
// fetched again on each update.
RewardsCuckooClock::~RewardsCuckooClock() {
  for (kivView* part : m_apoParts) delete part;
}

void RewardsCuckooClock::Create(Player* player) {
  m_player = player;
  Character* character = player ? player->GetCharacter() : nullptr;
  // Without a character on a plane the parts go to the main plane, or to none when there is no
  // shell.
  kivPlane* plane = character && character->GetPlane() ? character->GetPlane()
                                                        : (KIVshell ? KIVshell->pMainPlane : nullptr);
  SetPlane(plane);
  SetViewAndInit(VIEW, 0, 0, 0, -1);
  // The clock's own view stays hidden; what is seen is the character's view of the entry with the
  // parts laid over it.
  kivView::Hide();
  for (kivView*& part : m_apoParts) {
    // Parts are made on the first call and reused on later ones, so calling again moves them to
    // the new plane without leaking views.
    if (!part) part = MakeWidgetPart(new kivView);
    part->SetPlane(plane);
    part->SetViewAndInit(VIEW, 0, 0, 0, -1);
    part->Hide();
  }
}

// Part 0 climbs from cel 128 to 151 through the morning and falls back after noon, in half-hour
// steps: 6:30 gives 128 + 12 + 1 = 141 and 18:30 gives 175 - 36 - 1 = 138. Part 1 runs the
// opposite way through 152 to 175. Part 2 has five cels an hour, so 14:25 gives 68 + 10 + 2 = 80,
// and part 3 has one a minute. Hours must be 0 to 23.
int RewardsCuckooClock::PartCel(int part, int hour, int minute) {
  const int half = minute >= 30 ? 1 : 0;
  switch (part) {
    case 0:
      return hour < 12 ? 128 + 2 * hour + half : 175 - 2 * hour - half;
    case 1:
      return hour >= 12 ? 128 + 2 * hour + half : 175 - 2 * hour - half;
    case 2:
      return 68 + 5 * (hour % 12) + minute / 12;
    case 3:
      return 8 + minute;
    default:
      return 0;
  }
}

// Lays the parts over the body view and sets their cels from the local time and the item's state.
// Create must have run first: without parts, or without a body or item, nothing changes.
void RewardsCuckooClock::Update(int entry, int clockIndex) {
  m_nEntry = entry;
  m_nClockIndex = clockIndex;
  Character* character = m_player ? m_player->GetCharacter() : nullptr;
  CharacterPart* body = character ? character->GetDecorView(entry) : nullptr;
  SpaceMakerItem* item = EntryOf(m_player, entry);
  if (!body || !item || !m_apoParts[0]) return;
  body->SetView(VIEW);
  int hour = 0, minute = 0;
  GetDecorLocalTime(hour, minute);
  for (int i = 0; i < PARTS; ++i) {
    m_apoParts[i]->MoveTo(body->GetX(), body->GetY());
    // The first four parts lie one layer above the body, the doors and cuckoo two above. Restack
    // keeps these two layers free, so a change here needs one there.
    m_apoParts[i]->SetPriority(body->GetPriority() + (i < 4 ? 1 : 2));
  }
  for (int i = 0; i < 4; ++i) {
    m_apoParts[i]->SetCel(PartCel(i, hour, minute));
    m_apoParts[i]->Show();
  }
  kivView* doors = m_apoParts[4];
  kivView* cuckoo = m_apoParts[5];
  if (item->state >= 1 && item->state <= 4) {
    doors->SetCel(item->state);
    doors->Show();
    cuckoo->Hide();
  } else if (item->state >= 5 && item->state <= 7) {
    // From state 5 the doors stay at their last cel, 4, while the cuckoo moves through cels 5 to
    // 7.
    doors->SetCel(4);
    doors->Show();
    cuckoo->SetCel(item->state);
    cuckoo->Show();
  } else {
    // At rest the closed doors show cel 1, the same as the first step of opening.
    if (item->state != 0) Assert("m_player->rewards->spaceMakerData[index].state == 0", __FILE__, __LINE__);
    doors->SetCel(1);
    doors->Show();
    cuckoo->Hide();
  }
}

void RewardsCuckooClock::Hide() {
  kivView::Hide();
  for (kivView* part : m_apoParts)
    if (part) part->Hide();
}

// Advances the clock by one tick and returns true on the ticks when the cuckoo calls. States 1 to
// 4 move the doors, 5 to 7 the cuckoo; a positive counter means opening or calling, a negative one
// closing. The hour starts only while the minute is 0, so an hour whose first minute passes
// without a tick is not struck.
bool RewardsCuckooClock::Schedule(SpaceMakerItem& item, int& lastHour, int hour, int minute) {
  // Remembering the hour keeps the clock from striking again if it comes to rest while the minute
  // is still 0.
  if (minute == 0 && item.state == 0 && lastHour != hour) {
    item.state = 1;
    item.counter = 8;
    lastHour = hour;
    return false;
  }
  // Must be read before the counter moves: once the counter reaches zero its sign is gone, and the
  // doors could not tell closing from opening.
  const bool closing = item.counter < 0;
  if (item.counter < 0)
    ++item.counter;
  else if (item.counter > 0)
    --item.counter;
  bool calls = false;
  if (item.state >= 5 && item.state <= 7 && item.counter % 8 == 0) {
    // One call takes 40 ticks. At 32 left the state goes from 5 to 6 and the call sounds, at 24 it
    // is 7, at 16 back to 6 and at 8 it is 5 again. At three o'clock the counter starts at 120, so
    // calls fall at 112, 72 and 32.
    const int r = item.counter % 40;
    if (r >= 24) {
      ++item.state;
      calls = r == 32;
    } else {
      item.state = r <= 8 ? 5 : item.state - 1;
    }
    // After the last call the doors close from state 4, eight ticks to each step.
    if (item.counter == 0) {
      item.counter = -8;
      item.state = 4;
    }
  } else if (item.state >= 1 && item.state <= 4 && item.counter == 0) {
    if (closing) {
      --item.state;
      item.counter = item.state == 0 ? 0 : -8;
    } else {
      ++item.state;
      // Doors open in four steps of eight ticks. Then the counter takes 40 ticks for each stroke;
      // 12 and 0 both leave remainder 0, so they are given the 480 ticks of twelve strokes.
      if (item.state < 5)
        item.counter = 8;
      else
        item.counter = hour % 12 == 0 ? 480 : 40 * (hour % 12);
    }
  } else if (item.state < 0 || item.state > 7) {
    // A damaged account: the clock comes to rest.
    item.state = 0;
    item.counter = 0;
  }
  return calls;
}

void RewardsCuckooClock::Doit(int entry, int hour, int minute) {
  SpaceMakerItem* item = EntryOf(m_player, entry);
  if (!item) return;
  if (Schedule(*item, m_nLastHour, hour, minute)) PlaySound(SOUND_CUCKOO);
}

// ---------------------------------------------------------------------------
// The arrangement rules.

namespace {

constexpr int FRONT_FIRST_LAYER = 200;
constexpr int BACK_FIRST_LAYER = 99;
// Keys are kind times 10000 plus layer. Kind 4 with a layer above 190 passes this limit, and kind
// 3 with a layer below 109 passes the next one. A key from one limit to the other is picked by
// neither pass of Restack and keeps its layer.
constexpr int FRONT_LIMIT_KEY = 40190;
constexpr int BACK_LIMIT_KEY = 30109;
constexpr int KEY_PER_KIND = 10000;
constexpr int PLACED_FRONT_LAYER = 300;
constexpr int PLACED_BACK_LAYER = -1;

bool Lookup(int32_t id, CatalogItem& out) {
  Shell* shell = GetShell();
  return shell && shell->GetCatalogItem(id, &out, 0);
}

// An item the catalog does not know counts as kind 0, which sorts it behind all positive kinds.
int KindOfEntry(const SpaceMakerItem& item) {
  CatalogItem row;
  return Lookup(item.itemId, row) ? row.GetPlacementKind() : 0;
}

// The kind outweighs the layer, so sorting by key never mixes kinds as long as layers stay well
// within 10000.
int KeyOf(const SpaceMakerItem& item) { return KindOfEntry(item) * KEY_PER_KIND + item.priorityDelta; }

bool IsPlacedEntry(const SpaceMakerItem& item) { return item.itemId != 0 && item.placed; }

// Stricter than EntryOf: only the entries in use count, which run from 0 without gaps.
bool ValidEntry(Rewards& rewards, int entry) { return entry >= 0 && entry < rewards.CountSpaceMakerItems(); }

}  // namespace

// Rewrites the layers of the placed items as two compact runs while keeping their order. Kind 4
// items at 205 and 300 and a kind 5 item at 200 have keys 40205, 40300 and 50200 and become 200,
// 201 and 202. The other methods only need to write a rough layer and call this.
void SpacemakerDialog::Restack(Rewards& rewards) {
  const int used = rewards.CountSpaceMakerItems();
  bool handled[REWARDS_SPACEMAKER_ITEMS] = {};
  // In front: every key above the limit, smallest first, from layer 200 up.
  int limit = FRONT_LIMIT_KEY, layer = FRONT_FIRST_LAYER;
  bool taken = false;
  for (;;) {
    int best = -1, bestKey = 0;
    for (int i = 0; i < used; ++i) {
      const SpaceMakerItem& item = rewards.GetDecorItem(i);
      if (handled[i] || !IsPlacedEntry(item)) continue;
      const int key = KeyOf(item);
      // The limit itself is shut out only until the first pick. After that an equal key must pass,
      // or the second of two items sharing a key would be lost; the lower entry goes first.
      if (key < limit || (key == limit && !taken)) continue;
      if (best < 0 || key < bestKey) best = i, bestKey = key;
    }
    if (best < 0) break;
    // A picked item gets a new layer and so a new key, which could come up again in a later round;
    // the mark keeps it out.
    handled[best] = true;
    taken = true;
    rewards.GetDecorItem(best).priorityDelta = layer++;
    limit = bestKey;
  }
  // Behind: every key below the limit, largest first, from layer 99 down,
  // leaving a clock two free layers above it for its hands and doors.
  limit = BACK_LIMIT_KEY;
  layer = BACK_FIRST_LAYER;
  taken = false;
  for (;;) {
    int best = -1, bestKey = 0;
    for (int i = 0; i < used; ++i) {
      const SpaceMakerItem& item = rewards.GetDecorItem(i);
      if (handled[i] || !IsPlacedEntry(item)) continue;
      const int key = KeyOf(item);
      if (key > limit || (key == limit && !taken)) continue;
      if (best < 0 || key > bestKey) best = i, bestKey = key;
    }
    if (best < 0) break;
    handled[best] = true;
    taken = true;
    SpaceMakerItem& item = rewards.GetDecorItem(best);
    // With layer 93 next, a clock takes 91 and the item after it 90, leaving 92 and 93 to the
    // clock's parts. The floor of 0 keeps a long stack from going negative.
    if (item.itemId == CLOCK_ITEM) layer -= 2;
    item.priorityDelta = std::max(layer, 0);
    layer = std::max(layer - 1, 0);
    limit = bestKey;
  }
}

// Looks for the preset matching the present offset and takes the next used one, wrapping round.
// Offsets that match none start at preset 0. With a single used preset the item returns to it, and
// with none it stays where it is.
void SpacemakerDialog::NextPosition(Rewards& rewards, int entry) {
  if (!ValidEntry(rewards, entry)) return;
  SpaceMakerItem& item = rewards.GetDecorItem(entry);
  CatalogItem row;
  if (!Lookup(item.itemId, row)) return;
  int start = 0;
  for (int i = 0; i < CATALOG_PRESETS; ++i)
    if (row.GetPresetX(i) == item.dx && row.GetPresetY(i) == item.dy) {
      start = i + 1;
      break;
    }
  for (int k = 0; k < CATALOG_PRESETS; ++k) {
    const int i = (start + k) % CATALOG_PRESETS;
    if (!row.IsPresetUsed(i)) continue;
    item.dx = row.GetPresetX(i);
    item.dy = row.GetPresetY(i);
    return;
  }
}

// Moves an item past one neighbour by spreading the layers, shifting this one between two others
// and letting Restack close the gaps. A positive direction brings it nearer the front. The kind
// still rules the order, so an item cannot leave its own kind's group.
void SpacemakerDialog::MoveForwardBack(Rewards& rewards, int entry, int direction) {
  if (!ValidEntry(rewards, entry)) return;
  Restack(rewards);
  SpaceMakerItem& moved = rewards.GetDecorItem(entry);
  // Copied before the loop, which rewrites this item's layer too; the tests below need the compact
  // number.
  const int layer = moved.priorityDelta;
  bool jump = false;
  const int used = rewards.CountSpaceMakerItems();
  for (int i = 0; i < used; ++i) {
    SpaceMakerItem& item = rewards.GetDecorItem(i);
    if (!IsPlacedEntry(item)) continue;
    const int d = item.priorityDelta;
    // A clock has two free layers above it, so its upper neighbour is three higher. With items at
    // 93 and 89 round a clock at 90, the spread gives 39, -1 and 9. Moving the upper one back
    // needs 35, giving 4, and moving the lower one forward gives 34; both pass only the clock.
    if (item.itemId == CLOCK_ITEM && i != entry &&
        ((direction < 0 && layer == d + 3) || (direction > 0 && d == layer + 1)))
      jump = true;
    // Spread the layers by ten so one move passes exactly one neighbour.
    item.priorityDelta = d < FRONT_FIRST_LAYER ? 10 * d - 891 : 10 * d - 1800;
  }
  // The lowest front layer cannot go further back, nor the highest back layer further forward,
  // since that would cross from one run to the other.
  const bool stuck = (direction < 0 && layer == FRONT_FIRST_LAYER) || (direction > 0 && layer == BACK_FIRST_LAYER);
  if (!stuck) {
    // Neighbours are ten apart after the spread, so 15 passes one and stops short of the next. A
    // clock moving forward must also clear its own two free layers, hence 35.
    if (direction < 0)
      moved.priorityDelta -= jump ? 35 : 15;
    else
      moved.priorityDelta += jump || moved.itemId == CLOCK_ITEM ? 35 : 15;
  }
  Restack(rewards);
}

void SpacemakerDialog::BringToFront(Rewards& rewards, int entry) {
  if (!ValidEntry(rewards, entry)) return;
  Restack(rewards);
  rewards.GetDecorItem(entry).priorityDelta = PLACED_FRONT_LAYER;
  Restack(rewards);
}

void SpacemakerDialog::SendToBack(Rewards& rewards, int entry) {
  if (!ValidEntry(rewards, entry)) return;
  Restack(rewards);
  rewards.GetDecorItem(entry).priorityDelta = PLACED_BACK_LAYER;
  Restack(rewards);
}

// Tells whether an arrow may be used; one axis is tested at a time, with dx taking precedence.
// Refresh uses the answer to enable the buttons.
bool SpacemakerDialog::CanMove(Rewards& rewards, int entry, int dx, int dy) {
  if (!ValidEntry(rewards, entry)) return false;
  const SpaceMakerItem& item = rewards.GetDecorItem(entry);
  CatalogItem row;
  if (!Lookup(item.itemId, row)) return false;
  const int axis = dx != 0 ? 0 : 1;
  bool movable = false;
  for (int i = 0; i < CATALOG_PRESETS; ++i) {
    const int32_t value = axis == 0 ? row.GetPresetX(i) : row.GetPresetY(i);
    // An axis on which every used preset is 0 is fixed for this item, whatever its bounds say.
    // MoveBy does not repeat this rule; the disabled arrow upholds it.
    if (value != 0 && value != CatalogItem::UNUSED) movable = true;
  }
  if (!movable) return false;
  const int32_t now = axis == 0 ? item.dx : item.dy;
  const int step = axis == 0 ? dx : dy;
  return step < 0 ? now > row.GetLeast(axis) : now < row.GetGreatest(axis);
}

// Gives the offset at which the item is shown and leaves the saved one untouched. An item without
// any used preset keeps its offset unclamped.
void SpacemakerDialog::DrawnOffset(const CatalogItem& row, const SpaceMakerItem& item, int& dx, int& dy) {
  dx = item.dx;
  dy = item.dy;
  bool placeable = false;
  for (int i = 0; i < CATALOG_PRESETS; ++i) placeable = placeable || row.IsPresetUsed(i);
  if (!placeable) return;
  // std::clamp requires the lower bound not to exceed the upper, so an axis with reversed bounds
  // is left alone.
  if (row.GetLeast(0) <= row.GetGreatest(0)) dx = std::clamp<int>(dx, row.GetLeast(0), row.GetGreatest(0));
  if (row.GetLeast(1) <= row.GetGreatest(1)) dy = std::clamp<int>(dy, row.GetLeast(1), row.GetGreatest(1));
}

void SpacemakerDialog::MoveBy(Rewards& rewards, int entry, int dx, int dy) {
  if (!ValidEntry(rewards, entry)) return;
  SpaceMakerItem& item = rewards.GetDecorItem(entry);
  CatalogItem row;
  if (!Lookup(item.itemId, row)) return;
  // An offset saved outside the bounds moves from where it is drawn.
  int drawnX = 0, drawnY = 0;
  DrawnOffset(row, item, drawnX, drawnY);
  item.dx = drawnX;
  item.dy = drawnY;
  // The bound is checked before the step and not after, which is exact for the single-pixel steps
  // the arrow buttons pass; a larger step could overshoot.
  if ((dx < 0 && item.dx > row.GetLeast(0)) || (dx > 0 && item.dx < row.GetGreatest(0))) item.dx += dx;
  if ((dy < 0 && item.dy > row.GetLeast(1)) || (dy > 0 && item.dy < row.GetGreatest(1))) item.dy += dy;
}

// ---------------------------------------------------------------------------
void SpaceMakerItemListBox::OnRowDoubleClicked(kivListBoxText*) {}

// Finds the row by its hidden value, since sorting moves rows and two items may share a name. Row
// numbers therefore hold only until the list next changes.
int SpaceMakerItemListBox::FindEntry(int entry) {
  for (int i = 0; i < GetNumItems(); ++i)
    if (GetItem(i) && GetItem(i)->GetValue() == entry) return i;
  return -1;
}

void SpaceMakerItemListBox::AddEntry(int entry, int32_t itemId) {
  Shell* shell = GetShell();
  const char* name = shell ? shell->GetCatalogItemName(itemId) : nullptr;
  // The entry rides along as the row's hidden code, so equal names stay
  // apart.
  AddItem(nullptr, name ? name : "", entry, entry);
}

// Returns an index into the account, not a row number, or -1 when nothing is selected.
int SpaceMakerItemListBox::GetSelectedEntry() {
  kivListBoxItem* item = GetSelectedItem();
  return item ? item->GetValue() : -1;
}

// ---------------------------------------------------------------------------
namespace {

constexpr int DIALOG_VIEW = 3100257;
constexpr int DIALOG_WIDTH = 640;
constexpr int DIALOG_HEIGHT = 480;
constexpr int ITEM_FRAME_VIEW = 2600213;
constexpr int DONE_VIEW = 3300229;
constexpr int BUTTON_VIEW = 3300222;
constexpr int WIDE_BUTTON_VIEW = 3300240;
constexpr int LEFT_VIEW = 3300205;
constexpr int RIGHT_VIEW = 3300206;
constexpr int UP_VIEW = 3300203;
constexpr int DOWN_VIEW = 3300204;
constexpr int FONT_TITLE = 73;
constexpr int FONT_LABEL = 72;
constexpr int FONT_PRESSED = 75;
constexpr int FONT_DISABLED = 74;
constexpr int FONT_BODY = 31;
constexpr int FONT_MONEY = 175;
constexpr int PORTRAIT_PRIORITY = 111;
// The portrait within the Adjust frame: its name plaque and every kind of
// item, anywhere its bounds let it stand, stay inside the frame and above
// the arrow buttons (our figures are drawn from their top left corner).
constexpr int PORTRAIT_X = 480;
constexpr int PORTRAIT_Y = 75;
constexpr int LEFT_VCENTER = JUSTIFY_LEFT | JUSTIFY_VCENTER;
constexpr int32_t FIRST_TOY = 10051, LAST_TOY = 10053, FIRST_FOOD = 10095, LAST_FOOD = 10097, CHIA_POODLE = 10233;

}  // namespace

SpacemakerDialog::SpacemakerDialog() : kivDialogBox(true, nullptr) {}

// The dialog owns its copy of the player but only borrows the rewards, so the account is detached
// before the copy is deleted. Without a seat in Init there is no copy to clear away.
SpacemakerDialog::~SpacemakerDialog() {
  if (m_poPlayer) {
    m_poPlayer->DeleteCharacter();
    // The account belongs to the seat's player.
    m_poPlayer->ShareRewards(nullptr);
    delete m_poPlayer;
  }
}

void SpacemakerDialog::Init() {
  SetPicture(DIALOG_VIEW, 0);
  // If the background picture gave no size, the dialog takes a fixed size and a plain colour, so
  // the controls placed below still have room.
  if (!m_poBackground || m_poBackground->GetWidth() <= 0) {
    SetSize(DIALOG_WIDTH, DIALOG_HEIGHT);
    SetBackgroundColor(246, 240, 222);
  }
  AddText(nullptr, ID_TITLE, GetString("SID_SHELL_SPACEMAKER"), FONT_TITLE, 588, 25, 3, 5, 1,
          JUSTIFY_RIGHT | JUSTIFY_TOP, -1);
  AddEtchedHLine(2, 385, 595);
  AddButton(nullptr, ID_DONE, DONE_VIEW, 505, 395, 1, GetString("SID_SHELL_DONE"), FONT_LABEL, FONT_PRESSED,
            FONT_DISABLED, -1, '\r');
  AddText(nullptr, -1, GetString("SID_SHELL_ITEMSINUSE"), FONT_LABEL, 200, 20, 16, 40, 1, JUSTIFY_LEFT | JUSTIFY_TOP,
          -1);
  AddText(nullptr, -1, GetString("SID_SHELL_ITEMSINCLOSET"), FONT_LABEL, 200, 20, 16, 180, 1,
          JUSTIFY_LEFT | JUSTIFY_TOP, -1);
  m_poInUse = new SpaceMakerItemListBox;
  m_poCloset = new SpaceMakerItemListBox;
  for (SpaceMakerItemListBox* list : {m_poInUse, m_poCloset}) {
    const int id = list == m_poInUse ? ID_IN_USE : ID_CLOSET;
    dialogparts::AddShellList(this, list, id, 10, id == ID_IN_USE ? 38 : 178, 1);
  }
  AddGroupBox(nullptr, -1, GetString("SID_SHELL_SELECTED_ITEM"), FONT_LABEL, 163, 274, 252, 39, 0, 35, 60, 71, 35, 60,
              71, false);
  m_oItemFrame = AddView(nullptr, -1, ITEM_FRAME_VIEW, 15, 28, 0, 0, 255, false)->GetRect();
  AddView(nullptr, ID_PICTURE, ITEM_FRAME_VIEW, 272, 53, 1, 0, 255, false)->Hide();
  AddText(nullptr, ID_NAME, "", FONT_BODY, 155, 20, 255, 159, 1, JUSTIFY_CENTER | JUSTIFY_VCENTER, -1);
  AddButton(nullptr, ID_PLACE, BUTTON_VIEW, 291, 185, 1, GetString("SID_SHELL_PLACE"), FONT_LABEL, FONT_PRESSED,
            FONT_DISABLED, -1, 0);
  AddText(nullptr, ID_SELL_LABEL, GetString("SID_SHELL_SELLVALUE"), FONT_BODY, 142, 20, 268, 259, 1, LEFT_VCENTER,
          -1);
  AddText(nullptr, ID_SELL_VALUE, "", FONT_MONEY, 118, 20, 292, 279, 1, LEFT_VCENTER, -1);
  AddButton(nullptr, ID_SELL, BUTTON_VIEW, 291, 220, 1, GetString("SID_SHELL_SELL"), FONT_LABEL, FONT_PRESSED,
            FONT_DISABLED, -1, 0);
  AddGroupBox(nullptr, -1, GetString("SID_SHELL_TOTALS"), FONT_LABEL, 403, 48, 12, 324, 0, 35, 60, 71, 35, 60, 71,
              false);
  AddText(nullptr, ID_OWNED, "", FONT_BODY, 155, 20, 33, 331, 1, LEFT_VCENTER, -1);
  AddText(nullptr, ID_LIMIT, "", FONT_BODY, 155, 20, 33, 348, 1, LEFT_VCENTER, -1);
  AddText(nullptr, ID_BALANCE_LABEL, GetString("SID_SHELL_ACCOUNTBALANCE"), FONT_BODY, 155, 20, 243, 331, 1,
          LEFT_VCENTER, -1);
  AddText(nullptr, ID_BALANCE, "", FONT_MONEY, 135, 20, 264, 351, 1, LEFT_VCENTER, -1);
  m_oAdjustFrame = AddGroupBox(nullptr, -1, GetString("SID_SHELL_ADJUST_ITEM"), FONT_LABEL, 162, 333, 425, 39, 0, 35,
                               60, 71, 35, 60, 71, false)
                       ->GetRect();
  struct Arrow {
    int id, view, x, y;
    char key;
  };
  for (const Arrow& arrow : {Arrow{ID_LEFT, LEFT_VIEW, 480, 220, 3}, Arrow{ID_RIGHT, RIGHT_VIEW, 520, 220, 4},
                             Arrow{ID_UP, UP_VIEW, 500, 200, 1}, Arrow{ID_DOWN, DOWN_VIEW, 500, 240, 2}})
    AddButton(nullptr, arrow.id, arrow.view, arrow.x, arrow.y, 1, nullptr, -1, -1, -1, -1, arrow.key)
        ->SetRepeat(20, 5);
  AddButton(nullptr, ID_NEXT_POSITION, WIDE_BUTTON_VIEW, 437, 262, 1, GetString("SID_SHELL_NEXT_POSITION"),
            FONT_LABEL, FONT_PRESSED, FONT_DISABLED, -1, 0);
  AddButton(nullptr, ID_FORWARD, WIDE_BUTTON_VIEW, 437, 297, 2000, GetString("SID_SHELL_MOVEFORWARD"), FONT_LABEL,
            FONT_PRESSED, FONT_DISABLED, -1, 0);
  AddButton(nullptr, ID_BACK, WIDE_BUTTON_VIEW, 437, 332, 2000, GetString("SID_SHELL_MOVEBACK"), FONT_LABEL,
            FONT_PRESSED, FONT_DISABLED, -1, 0);

  // The dialog's own figure of the seat's player, wearing the seat's
  // account.
  Shell* shell = GetShell();
  Player* seat = shell ? shell->GetUser() : nullptr;
  if (shell && seat) {
    // The figure is a separate player loaded from the seat's profile, but its rewards are the
    // seat's own object. Changes made here therefore reach the seat directly, with no copying
    // back.
    m_poPlayer = shell->CreatePlayer();
    m_poPlayer->Init(0, 0);
    m_poPlayer->Load(seat->GetProfilePath());
    m_poPlayer->ShareRewards(seat->GetRewards());
    m_poRewards = seat->GetRewards();
    m_poPlayer->CreateCharacter(-1, this, true, false, false);
    if (Character* character = m_poPlayer->GetCharacter()) {
      character->SetPriority(PORTRAIT_PRIORITY);
      character->MoveTo(PORTRAIT_X, PORTRAIT_Y);
    }
  }
  // Read once from the account; from here on PlacePlaque and MoveItem keep it in step with the
  // items.
  m_nPlaqueView = m_poRewards && m_poRewards->HasShownPlaque() ? m_poRewards->GetShownPlaqueView(false)
                                                               : NO_PLAQUE_VIEW;
  FillLists();
  Refresh();
}

// Adds rows without clearing the lists, so it is meant for one call on empty lists; later changes
// move single rows instead.
void SpacemakerDialog::FillLists() {
  if (!m_poRewards) return;
  const int used = m_poRewards->CountSpaceMakerItems();
  for (int i = 0; i < used; ++i) {
    const SpaceMakerItem& item = m_poRewards->GetDecorItem(i);
    (item.placed ? m_poInUse : m_poCloset)->AddEntry(i, item.itemId);
  }
  m_poInUse->SortItems();
  m_poCloset->SortItems();
}

// Sets all labels, the picture and the buttons afresh from the selection and the account. It first
// puts everything in the state for no selection, then fills in what a known item allows.
void SpacemakerDialog::Refresh() {
  Shell* shell = GetShell();
  if (!shell || !m_poRewards) return;
  const int inUse = m_poInUse->GetSelectedEntry();
  const int inCloset = m_poCloset->GetSelectedEntry();
  // The list in use wins if both should have a selection; ButtonClicked follows the same order, so
  // the item shown is the one acted on.
  const int entry = inUse >= 0 ? inUse : inCloset;
  kivButton* place = GetButton(ID_PLACE);
  place->SetLabelText(GetString(inUse >= 0 ? "SID_SHELL_REMOVE" : "SID_SHELL_PLACE"));
  place->SetEnabled(entry >= 0);
  SetText(ID_NAME, "");
  kivView* picture = GetView(ID_PICTURE);
  picture->Hide();
  char money[64] = {};
  shell->FormatMoney(money, sizeof money, 0, true);
  SetText(ID_SELL_VALUE, money);
  GetButton(ID_SELL)->Disable();
  CatalogItem row;
  const bool known = entry >= 0 && ValidEntry(*m_poRewards, entry) &&
                     shell->GetCatalogItem(m_poRewards->GetDecorItem(entry).itemId, &row, 0);
  if (known) {
    const SpaceMakerItem& item = m_poRewards->GetDecorItem(entry);
    picture->SetView(row.m_nView);
    // For these items the state is a lasting look, so the picture shows it: a burger after two
    // bites appears with cel 2. Other items show cel 0 even while they are switched on.
    const bool stateful = (item.itemId >= FIRST_TOY && item.itemId <= LAST_TOY) ||
                          (item.itemId >= FIRST_FOOD && item.itemId <= LAST_FOOD) || item.itemId == CHIA_POODLE;
    picture->SetCel(stateful ? std::max(0, item.state) : 0);
    // Each item, plaque or not, stands in the middle of the frame, whatever
    // its picture's size.
    picture->MoveTo(272, 53);
    dialogparts::CentreInFrame(picture, m_oItemFrame);
    picture->Show();
    const char* name = shell->GetCatalogItemName(item.itemId);
    SetText(ID_NAME, name ? name : "");
    shell->FormatMoney(money, sizeof money, shell->GetRewardValue(item.itemId, false), true);
    SetText(ID_SELL_VALUE, money);
    GetButton(ID_SELL)->Enable();
  }
  shell->FormatMoney(money, sizeof money, m_poRewards->GetBalance(), true);
  SetText(ID_BALANCE, money);
  char text[128] = {};
  std::snprintf(text, sizeof text, GetString("SID_SHELL_ITEMSOWNED_FORMAT"), m_poRewards->CountSpaceMakerItems());
  SetText(ID_OWNED, text);
  std::snprintf(text, sizeof text, GetString("SID_SHELL_MAXITEMS_FORMAT"), REWARDS_SPACEMAKER_ITEMS);
  SetText(ID_LIMIT, text);
  if (m_poPlayer && m_poPlayer->GetCharacter()) m_poPlayer->GetCharacter()->Show(false, m_nPlaqueView);

  bool back = false, forward = false, next = false, left = false, right = false, up = false, down = false;
  // Only a placed item can be adjusted, and a plaque never, so for everything else all seven
  // buttons stay disabled.
  if (inUse >= 0 && known && !shell->IsPlaqueItem(row.m_nId)) {
    const SpaceMakerItem& item = m_poRewards->GetDecorItem(inUse);
    const int kind = row.GetPlacementKind();
    const int used = m_poRewards->CountSpaceMakerItems();
    for (int i = 0; i < used; ++i) {
      const SpaceMakerItem& other = m_poRewards->GetDecorItem(i);
      // Only items of the same kind count, because an item can change places only within its kind.
      // The comparison relies on layers already made distinct by Restack.
      if (i == inUse || !IsPlacedEntry(other) || KindOfEntry(other) != kind) continue;
      if (other.priorityDelta < item.priorityDelta) back = true;
      if (other.priorityDelta > item.priorityDelta) forward = true;
    }
    for (int i = 0; i < CATALOG_PRESETS; ++i) next = next || row.IsPresetUsed(i);
    left = CanMove(*m_poRewards, inUse, -1, 0);
    right = CanMove(*m_poRewards, inUse, 1, 0);
    up = CanMove(*m_poRewards, inUse, 0, -1);
    down = CanMove(*m_poRewards, inUse, 0, 1);
  }
  GetButton(ID_BACK)->SetEnabled(back);
  GetButton(ID_FORWARD)->SetEnabled(forward);
  GetButton(ID_NEXT_POSITION)->SetEnabled(next);
  GetButton(ID_LEFT)->SetEnabled(left);
  GetButton(ID_RIGHT)->SetEnabled(right);
  GetButton(ID_UP)->SetEnabled(up);
  GetButton(ID_DOWN)->SetEnabled(down);
}

// Reached by clicking an item on the dialog's figure. The closet's selection goes first, so that
// Refresh finds a single selected entry.
void SpacemakerDialog::SelectEntry(int entry) {
  const int row = m_poInUse ? m_poInUse->FindEntry(entry) : -1;
  if (row < 0) {
    Assert("false", __FILE__, __LINE__);
    return;
  }
  m_poCloset->ClearSelection();
  m_poInUse->Select(row, true);
  Refresh();
}

// Keeps the selection in one list at a time. Only a list that really has a selection clears the
// other, so a notice about an emptied list does no harm.
void SpacemakerDialog::ListChanged(int id) {
  if (id == ID_IN_USE && m_poInUse->GetSelectedEntry() >= 0) m_poCloset->ClearSelection();
  if (id == ID_CLOSET && m_poCloset->GetSelectedEntry() >= 0) m_poInUse->ClearSelection();
  Refresh();
}

// Runs after the new plaque is already marked as placed and listed. The caller must have checked
// the shell, the account and the entry.
void SpacemakerDialog::PlacePlaque(int entry) {
  // One plaque at a time: the others go to the closet.
  const int used = m_poRewards->CountSpaceMakerItems();
  Shell* shell = GetShell();
  for (int i = 0; i < used; ++i) {
    SpaceMakerItem& other = m_poRewards->GetDecorItem(i);
    if (i == entry || !other.placed || !shell->IsPlaqueItem(other.itemId)) continue;
    other.placed = 0;
    const int row = m_poInUse->FindEntry(i);
    if (row < 0) {
      Assert("index >= 0", __FILE__, __LINE__);
      continue;
    }
    m_poInUse->RemoveItem(row, nullptr);
    m_poCloset->AddEntry(i, other.itemId);
  }
  m_poCloset->SortItems();
  CatalogItem row;
  if (Lookup(m_poRewards->GetDecorItem(entry).itemId, row)) m_nPlaqueView = row.m_nView;
}

// Moves the selected entry of one list to the other; a null target means selling it. The account
// is changed along with the lists, while the final restack, refresh and save are left to
// ButtonClicked.
void SpacemakerDialog::MoveItem(SpaceMakerItemListBox* from, SpaceMakerItemListBox* to) {
  Shell* shell = GetShell();
  const int entry = from->GetSelectedEntry();
  if (!shell || !m_poRewards || !ValidEntry(*m_poRewards, entry)) {
    Assert("false", __FILE__, __LINE__);
    return;
  }
  SpaceMakerItem& item = m_poRewards->GetDecorItem(entry);
  // Copied because a sale moves later entries up one, after which the reference would name a
  // different item.
  const int32_t id = item.itemId;
  if (!to) {
    char text[512] = {};
    const char* name = shell->GetCatalogItemName(id);
    std::snprintf(text, sizeof text, GetString("SID_SHELL_CONFIRMSELL_FORMAT"), name ? name : "");
    if (ShowMessageBox(text, GetString("SID_SHELL_SELL"), host::MBS_YESNO) != host::IDR_YES) return;
  }
  const int fromRow = from->FindEntry(entry);
  if (!to) {
    if (!m_poRewards->SellSpaceMakerItem(entry)) return;
    from->RemoveItem(fromRow, nullptr);
    // Later entries moved up one.
    for (SpaceMakerItemListBox* list : {m_poInUse, m_poCloset})
      for (int i = 0; i < list->GetNumItems(); ++i) {
        kivListBoxItem* row = list->GetItem(i);
        // After selling entry 2, the row holding 5 must hold 4. The account has already shifted,
        // so the name is read at the new index; the sold row is gone by now and cannot be
        // renumbered.
        if (row->GetValue() > entry) {
          const char* name = shell->GetCatalogItemName(m_poRewards->GetDecorItem(row->GetValue() - 1).itemId);
          row->SetValue(row->GetValue() - 1);
          row->SetText(name ? name : "", row->GetValue());
        }
      }
    if (shell->IsPlaqueItem(id)) m_nPlaqueView = NO_PLAQUE_VIEW;
    // Leaves before the resets at the end, which would otherwise hit the entry that moved into the
    // sold one's slot.
    return;
  }
  item.placed = to == m_poInUse ? 1 : 0;
  from->RemoveItem(fromRow, nullptr);
  to->AddEntry(entry, id);
  to->SortItems();
  from->ClearSelection();
  const int toRow = to->FindEntry(entry);
  if (toRow >= 0) to->Select(toRow, true);
  if (to == m_poInUse) {
    // A rough layer is enough, as Restack tidies it. Kinds 1 to 3 get -1 and enter at the bottom
    // of their kind, as kind 3 then has key 29999; kinds from 4 up get 300 and enter on top, as
    // with 40300 for kind 4. Swapping the values would put kinds 3 and 4 between the two limits,
    // where neither pass picks them up.
    item.priorityDelta = KindOfEntry(item) < 4 ? PLACED_BACK_LAYER : PLACED_FRONT_LAYER;
    Restack(*m_poRewards);
    // The item kept its offset in the closet, so placing it again moves it on to the next preset
    // instead of the one it last had.
    NextPosition(*m_poRewards, entry);
    if (shell->IsPlaqueItem(id)) PlacePlaque(entry);
  } else if (shell->IsPlaqueItem(id)) {
    m_nPlaqueView = NO_PLAQUE_VIEW;
  }
  // An item changing lists starts at rest, so a running animation is not carried over. This also
  // sets eaten food and posed toys back to their first state.
  item.state = 0;
  item.counter = 0;
}

// The selections are read once at the start, before any move changes the lists, and decide which
// entry the button acts on.
void SpacemakerDialog::ButtonClicked(int id) {
  const int inUse = m_poInUse ? m_poInUse->GetSelectedEntry() : -1;
  const int inCloset = m_poCloset ? m_poCloset->GetSelectedEntry() : -1;
  switch (id) {
    case ID_DONE:
    case ID_CLOSE:
      if (Room* room = GetCurrentRoom()) room->CloseSpaceMakerDialog();
      break;
    case ID_PLACE:
      if (inUse >= 0)
        MoveItem(m_poInUse, m_poCloset);
      else if (inCloset >= 0)
        MoveItem(m_poCloset, m_poInUse);
      else
        Assert("false", __FILE__, __LINE__);
      break;
    case ID_SELL:
      if (inUse >= 0 || inCloset >= 0)
        MoveItem(inUse >= 0 ? m_poInUse : m_poCloset, nullptr);
      else
        Assert("false", __FILE__, __LINE__);
      break;
    case ID_LEFT:
    case ID_RIGHT:
    case ID_UP:
    case ID_DOWN:
    case ID_NEXT_POSITION:
    case ID_FORWARD:
    case ID_BACK:
      // The adjusting buttons need an item in use. Refresh disables them otherwise, so getting
      // here without one is reported as an error.
      if (inUse < 0 || !m_poRewards) {
        Assert("false", __FILE__, __LINE__);
        break;
      }
      if (id == ID_LEFT) MoveBy(*m_poRewards, inUse, -1, 0);
      if (id == ID_RIGHT) MoveBy(*m_poRewards, inUse, 1, 0);
      if (id == ID_UP) MoveBy(*m_poRewards, inUse, 0, -1);
      if (id == ID_DOWN) MoveBy(*m_poRewards, inUse, 0, 1);
      if (id == ID_NEXT_POSITION) NextPosition(*m_poRewards, inUse);
      if (id == ID_FORWARD) MoveForwardBack(*m_poRewards, inUse, 1);
      if (id == ID_BACK) MoveForwardBack(*m_poRewards, inUse, -1);
      break;
    default:
      break;
  }
  if (!m_poRewards) return;
  // Restacking comes first because Refresh compares layers to enable the forward and back buttons,
  // and because the saved account should hold the compact layers.
  Restack(*m_poRewards);
  Refresh();
  m_poRewards->SaveSpaceMaker();
}
