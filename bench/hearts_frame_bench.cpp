// The Hearts table's frames, timed headless: the program starts on the data
// of the build's bin folder (no sound device needed: OpenAL Soft's null
// driver mixes as a sound card's would), a person signs in, and each round
// enters Hearts with its own seed at the player's game speed, then plays as a
// person would (three cards passed, then the first legal card) through the
// deal, the pass and the tricks of two hands. Every frame (one doit of the
// shell, 17 ms apart on the test clock) is timed in the thread's processor
// time; entering the room, the frame that loads the table, is timed apart.
// Prints the frames' p50, p99 and max and the slowest frames with what they
// did: the animation running, the resources the frame loaded, the area it
// drew and the trick it was in. Goal (Release): p99 at most 2 ms.
//
// Usage: hearts_frame_bench [--rounds N] [--hands N] [--slowest N]
#include <time.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cxxabi.h>
#include <filesystem>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "Card/cardshell.h"
#include "Card/hearts/heartsstate.h"
#include "Card/hearts/room/heartsdisplay.h"
#include "Card/hearts/room/heartsgame.h"
#include "Card/hearts/room/heartsroom.h"
#include "Card/hearts/room/heartsroominterface.h"
#include "Card/hearts/room/heartsshellhooks.h"
#include "Card/hearts/room/heartsstandings.h"
#include "host/host.h"
#include "kivlib/kivbutton.h"
#include "kivlib/kivscript.h"
#include "kivlib/kivshell.h"
#include "kivlib/platform/application.h"
#include "kivlib/platform/random.h"
#include "kivlib/platform/resourcemanager.h"
#include "kivlib/platform/sprite.h"
#include "shell/player.h"
#include "shell/room.h"
#include "shell/shell.h"
#include "tools/common/programdemo.h"
#include "tools/common/signin.h"

namespace {

constexpr double GOAL_P99_MS = 2.0;

double ThreadMs() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

int CachedResources() {
  ResourceManager* manager = gApp ? gApp->m_poResourceManager : nullptr;
  return manager ? manager->GetCachedCount() : 0;
}

std::string Demangled(const char* name) {
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> plain(abi::__cxa_demangle(name, nullptr, nullptr, &status), std::free);
  return status == 0 && plain ? plain.get() : name;
}

// The table animation the room script runs now, or what the room does.
std::string Activity() {
  if (!heartsRoom) return "no room";
  kivScript* script = heartsRoom->GetScript();
  if (script && script->GetChild()) return Demangled(typeid(*script->GetChild()).name());
  return "room script";
}

struct FrameRecord {
  double ms = 0;
  int round = 0, hand = 0, trick = 0, frame = 0;
  int loaded = 0;
  int64_t drawn = 0;
  std::string what;
};

bool StandingsShown() {
  return heartsDisplay && heartsDisplay->GetHandResults() && heartsDisplay->GetHandResults()->IsShown();
}

bool PersonsTurn() {
  return heartsState && heartsRoom && heartsState->GetCurrentPlayer() == 0 && !heartsRoom->IsScriptBusy() &&
         !StandingsShown() && (!heartsState->AllHavePassed() || heartsState->m_oRecord.passStarted);
}

// The person's move as a click would make it: the three highest cards and
// OK for a pass, else the first legal card.
void PersonActs() {
  HeartsStateRecord& r = heartsState->m_oRecord;
  HeartsPlayerDisplay* south = heartsDisplay->GetPlayer(0);
  if (heartsState->GetNextToPass() == 0) {
    for (int k = 0; k < HEARTS_PASS_SIZE; ++k) {
      CardCode next = EMPTY_CARD;
      for (CardCode c : r.seats[0].hand)
        if (c != EMPTY_CARD) next = c;
      if (HeartsCardDisplay* shown = south->FindHandCard(next)) shown->OnClick();
    }
    heartsDisplay->DoCommand(HEARTS_COMMAND_PASS_OK);
    return;
  }
  for (CardCode c : r.seats[0].hand)
    if (c != EMPTY_CARD && heartsState->IsLegalPlay(0, c)) {
      if (HeartsCardDisplay* shown = south->FindHandCard(c)) shown->OnClick();
      return;
    }
}

double Percentile(std::vector<double> values, double share) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const size_t at = std::min(values.size() - 1, static_cast<size_t>(share * static_cast<double>(values.size())));
  return values[at];
}

}  // namespace

int main(int argc, char** argv) {
  int rounds = 10, hands = 2, slowest = 12;
  for (int i = 1; i + 1 < argc; i += 2) {
    if (!std::strcmp(argv[i], "--rounds")) rounds = std::max(1, std::atoi(argv[i + 1]));
    else if (!std::strcmp(argv[i], "--hands")) hands = std::max(1, std::atoi(argv[i + 1]));
    else if (!std::strcmp(argv[i], "--slowest")) slowest = std::max(0, std::atoi(argv[i + 1]));
  }
  char tmpl[] = "/tmp/pellor-hearts-frame-bench-XXXXXX";
  std::string folder;
  const bool loaded = programdemo::LoadOnBuildData(PELLOR_BIN_DIR, tmpl, []() -> Shell* {
    CardShell* made = CreateCardShell();
    made->RegisterGame(HEARTS_GAME_NUMBER, new HeartsRoomInterface);
    return made;
  }, folder);
  if (!loaded) {
    std::fprintf(stderr, "hearts_frame_bench: the program's data in %s could not be loaded\n", PELLOR_BIN_DIR);
    return 1;
  }
  Shell* shell = GetShell();
  shell->Init();
  g_bAppActive = true;
  programdemo::Frames(3);
  if (!SignInThroughDialog()) {
    std::fprintf(stderr, "hearts_frame_bench: the sign-in failed\n");
    return 1;
  }
  programdemo::Frames(3);

  std::vector<FrameRecord> frames;
  std::vector<double> roomLoads;
  for (int round = 0; round < rounds; ++round) {
    if (gApp->m_poRandom) gApp->m_poRandom->Seed(static_cast<uint32_t>(round + 1));
    // Leaving the table for the main screen lets the room's pictures go, as
    // a player's return to the table would.
    if (round > 0) {
      shell->GoToRoom(ROOM_MAIN_NAVIGATION, false);
      programdemo::Frames(3);
    }
    const double before = ThreadMs();
    shell->GoToGame(HEARTS_GAME_NUMBER, -1, false);
    host::Headless().AdvanceMilliseconds(17);
    KIVshell->DoFrame();
    roomLoads.push_back(ThreadMs() - before);
    if (!heartsRoom || !heartsState) {
      std::fprintf(stderr, "hearts_frame_bench: the Hearts room did not open\n");
      return 1;
    }
    heartsRoom->CloseGettingStartedDialog();
    const int firstHand = heartsState->m_oRecord.handNumber;
    for (int frame = 0; frame < 20000; ++frame) {
      if (!heartsState || heartsState->m_oRecord.handNumber >= firstHand + hands) break;
      if (StandingsShown()) heartsDisplay->GetHandResults()->ButtonClicked(HeartsStandingsDialog::ID_OK);
      if (PersonsTurn()) PersonActs();
      FrameRecord record;
      record.round = round + 1;
      record.hand = heartsState->m_oRecord.handNumber - firstHand + 1;
      record.trick = heartsState->m_oRecord.trickNumber;
      record.frame = frame;
      record.what = Activity();
      const int cachedBefore = CachedResources();
      TSprite::ResetDrawnArea();
      host::Headless().AdvanceMilliseconds(17);
      const double start = ThreadMs();
      KIVshell->DoFrame();
      record.ms = ThreadMs() - start;
      record.drawn = TSprite::GetDrawnArea();
      record.loaded = CachedResources() - cachedBefore;
      if (record.what == "room script") record.what = Activity();
      frames.push_back(record);
    }
  }

  std::vector<double> times;
  times.reserve(frames.size());
  for (const FrameRecord& f : frames) times.push_back(f.ms);
  const double p99 = Percentile(times, 0.99);
  std::printf("Hearts table: %zu frames over %d rounds of %d hands (thread CPU time per frame)\n", frames.size(),
              rounds, hands);
  std::printf("frame p50 %.3f ms, p99 %.3f ms, max %.3f ms (goal p99 <= %.1f ms)\n", Percentile(times, 0.5), p99,
              times.empty() ? 0 : *std::max_element(times.begin(), times.end()), GOAL_P99_MS);
  std::printf("entering the room (its load): min %.2f ms, median %.2f ms, max %.2f ms\n",
              *std::min_element(roomLoads.begin(), roomLoads.end()), Percentile(roomLoads, 0.5),
              *std::max_element(roomLoads.begin(), roomLoads.end()));
  int loadingFrames = 0;
  for (const FrameRecord& f : frames) loadingFrames += f.loaded > 0;
  std::printf("frames that loaded a resource: %d\n", loadingFrames);
  std::vector<const FrameRecord*> order;
  for (const FrameRecord& f : frames) order.push_back(&f);
  std::sort(order.begin(), order.end(), [](const FrameRecord* a, const FrameRecord* b) { return a->ms > b->ms; });
  if (slowest > 0) std::printf("slowest frames:\n");
  for (int i = 0; i < slowest && i < static_cast<int>(order.size()); ++i) {
    const FrameRecord& f = *order[static_cast<size_t>(i)];
    std::printf("  %7.3f ms  round %d hand %d frame %4d trick %2d  %s; %d resource(s) loaded; %lld pixels drawn\n",
                f.ms, f.round, f.hand, f.frame, f.trick, f.what.c_str(), f.loaded, static_cast<long long>(f.drawn));
  }
  std::printf("%s\n", p99 <= GOAL_P99_MS ? "within the goal" : "OUTSIDE THE GOAL");
  ShutDownProgram();
  std::error_code ec;
  std::filesystem::remove_all(folder, ec);
  return 0;
}
