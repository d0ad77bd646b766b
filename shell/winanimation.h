// The celebration a room plays over the table when a game is won: one of a
// program's short animations (the card games have fourteen) with their own
// pictures, moves and sounds, two of them showing the winner's name. The room pauses its song while it plays;
// when it ends (by itself, at a click, or when the room ends it) the song
// plays again and the game's script is cued, once.
#pragma once

#include <string>
#include <vector>

#include "kivlib/kivprop.h"
#include "kivlib/kivscript.h"

class kivText;

constexpr int WIN_ANIMATION_VARIANTS = 14;

// One row of the variant table.
struct WinAnimationVariant {
  int view;
  int x, y;
  int ticksPerCel;
  int sound;  // 0: none
};

// A program's set of win animations: its table and where the steps put
// their pictures. The steps place them on the card games' stage, a 640 by
// 480 area whose corner is at (80, 60); a program with another window moves
// them all by (dx, dy). The card games' set is in force unless the program
// gives its own (SetProduct, once at start-up, for the program's life).
struct WinAnimationSet {
  const WinAnimationVariant* variants;
  int count;
  int dx, dy;
  // The winner's name: its font; where 2400013 shows it at once and where
  // the steps of 2400010 show it.
  int nameFont;
  int nameAtOnceX, nameAtOnceY;
  int nameLaterX, nameLaterY;
  // The dusk under 2400004.
  int duskX, duskY;
  // The animation that plays once and ends without a fade, with its
  // companion played once above it.
  int onceView, onceCompanion;
  // The main views that run the stage's and the flower's steps (their
  // other pictures follow in order), and the album's first ring of stars.
  int stageView, bloomView, firstRingView;
  // The stage's four pieces start (and end) here, the curtains moving this
  // many pixels a step.
  int stageStartX[4], stageStartY[4];
  int curtainStep;
  // The walker and the parade stand between the stage's drapes.
  bool drapes;
  // The streamers and balloons start at this y (stage coordinates) around
  // the middle, balloons within this many pixels of it, streamers within
  // this many.
  int balloonY, balloonSpread, streamerSpread;

  static const WinAnimationSet& CardGames();
  // The set in force: the program's, else the card games'.
  static const WinAnimationSet& Product();
  static void SetProduct(const WinAnimationSet* set);
};

const WinAnimationVariant& GetWinAnimationVariant(int variant);

class WinAnimation : public kivActor {
 public:
  WinAnimation();
  ~WinAnimation() override;

  // variant -1: one of the set's animations at random. The owner is cued when the
  // animation ends.
  void Play(kivScript* owner, int seat, int variant);
  // Ends the animation: hides it and its parts, plays the paused song again
  // and cues the owner (only the first time after a Play).
  void Stop();
  void CelChanged() override;

  bool IsPlaying() const { return m_bPlaying; }
  // The set the animation plays from (the one in force at Play).
  const WinAnimationSet& Set() const { return *m_poSet; }
  // A place on the card games' stage, where this program shows it.
  int X(int x) const { return x + m_poSet->dx; }
  int Y(int y) const { return y + m_poSet->dy; }
  int GetVariant() const { return m_nVariant; }
  int GetSound() const { return m_nSound; }
  const std::string& GetWinnerName() const { return m_szWinner; }
  // The song to resume when the animation ends; -1 none.
  void SetResumeSong(int song) { m_nResumeSong = song; }
  int GetResumeSong() const { return m_nResumeSong; }

  // The parts; all belong to the animation.
  kivProp* GetOverlay() const { return m_poOverlay; }
  kivText* GetNameText() const { return m_poNameText; }
  // A new actor (or prop) on the animation's plane, set up at (x, y).
  kivActor* AddActor(int view, int x, int y, int priority, bool shown);
  kivProp* AddProp(int view, int x, int y, int priority, bool shown);
  const std::vector<kivProp*>& GetParts() const { return m_aParts; }
  kivProp* GetPart(size_t index) const { return index < m_aParts.size() ? m_aParts[index] : nullptr; }
  // Plays one of the animation's sounds.
  void PlaySound(int sound);
  // Ends through the room, as every variant's last state does.
  void End();

 private:
  void DeleteParts();

  bool m_bPlaying = false;
  const WinAnimationSet* m_poSet = &WinAnimationSet::CardGames();
  int m_nVariant = 0;
  int m_nSound = 0;
  kivScript* m_poOwner = nullptr;
  std::string m_szWinner;
  int m_nResumeSong = -1;
  kivProp* m_poOverlay = nullptr;
  kivText* m_poNameText = nullptr;
  std::vector<kivProp*> m_aParts;
  // The script that ended the animation may still be running the state that
  // ended it: it is kept until the next play or the animation's end.
  kivScript* m_poEndedScript = nullptr;
};

// Runs the variant the room's animation shows, state by state.
class WinAnimationScript : public kivScript {
 public:
  void DoState() override;

 private:
  WinAnimation* Animation() const;
  void StandardStates(WinAnimation& a);
  void Rocket(WinAnimation& a);     // variant 5
  void Slides(WinAnimation& a);     // variant 6
  void Stage(WinAnimation& a);      // variant 7
  void Walker(WinAnimation& a);     // variant 8
  void Bloom(WinAnimation& a);      // variant 9
  void Parade(WinAnimation& a);     // variant 10
  void Spotlight(WinAnimation& a);  // variant 11
  void Cascade(WinAnimation& a);    // variant 12
  void Balloons(WinAnimation& a);   // variant 13
  // Shows a part running to its last cel with a sound; the next state when
  // it gets there.
  void RunToEnd(WinAnimation& a, size_t part, int sound, int next);
  // Every part (and the animation) loses step alpha; true once at 5 or below.
  bool FadeAll(WinAnimation& a, int step);

  int m_nCount = 0;
  int m_nIndex = 0;
};
