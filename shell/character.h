// The figure drawn for a seat's player, its name plaque and the speech
// request a game hands to it. This is the part the shell needs: where the
// figure stands, whether it is shown, whether it talks, and its plaque. The
// animation, the gestures and the lip-synced lines are the characters' own
// and fill these classes in; until then a line asked for is recorded and its
// waiting script is cued at once, so no game ever waits on a silent figure.
#pragma once

#include <cstdint>
#include <string>

#include "kivlib/kivobject.h"

class Player;
class kivEvent;
class kivPlane;
class kivScript;

// What a game asks a character to say.
struct LipSyncRequest {
  int32_t seat = -1;                  // the speaker's seat
  int32_t situation = -1;             // -1 none
  int32_t alternativeSituation = -1;  // -1 none
  double alternativeChance = 0.0;     // the probability of the alternative situation
  double importance = 0.5;            // 0 to 1, 0.5 neutral
};

// The name plaque under a figure: a name text, two score texts and up to
// three tags (badges shown by their views).
class Plaque : public kivObject {
 public:
  static constexpr int TAG_SLOTS = 3;

  Plaque();
  ~Plaque() override;

  void SetText(const char* text) { m_szName = text ? text : ""; }
  const char* GetText() const { return m_szName.c_str(); }
  // Puts a tag with that view in a free slot; false when all are taken.
  bool AddTag(int32_t view);
  // Deletes the tag with that view.
  void RemoveTag(int32_t view);
  bool HasTag(int32_t view) const;
  int GetX() const { return m_nX; }
  int GetY() const { return m_nY; }
  void MoveTo(int x, int y) {
    m_nX = x;
    m_nY = y;
  }

 private:
  std::string m_szName;
  int32_t m_aTags[TAG_SLOTS] = {};
  int m_nX = 0;
  int m_nY = 0;
};

class Character : public kivObject {
 public:
  static constexpr int WIDTH = 100;
  static constexpr int HEIGHT = 84;

  Character();
  ~Character() override;

  // Binds the figure to its player and the plane it is drawn on.
  void Init(Player* player, kivPlane* plane, bool a, bool b, bool c);
  Player* GetPlayer() const { return m_poPlayer; }
  kivPlane* GetPlane() const { return m_poPlane; }

  // True when the event's point lies on the figure.
  bool HitTest(const kivEvent& event) const;
  int GetX() const { return m_nX; }
  int GetY() const { return m_nY; }
  int GetHeight() const { return HEIGHT; }
  // The head's centre lies left of the middle of the main plane (the other
  // way round when mirrored).
  bool IsOnLeftSide() const;
  void MoveTo(int x, int y);
  void SetPriority(int priority) { m_nPriority = priority; }
  int GetPriority() const { return m_nPriority; }
  void Show(bool force, int32_t plaqueView);
  void Hide(bool stopTalking);
  bool IsShown() const { return m_bShown; }
  bool m_bMirrored = false;

  // Speech is allowed by the player's speech switch, and a computer needs a
  // person at the table to hear it.
  bool CanSpeak() const;
  void DoLipSyncComplete(const LipSyncRequest& request, kivScript* cueScript, int cueValue, int speakerVoice,
                         bool allowCharacterToCharacter);
  bool IsTalking() const { return m_bTalking; }
  bool IsSpeaking() const { return m_bTalking; }
  void StopTalking(bool cue);

  Plaque* GetPlaque() { return &m_oPlaque; }

  // Says one recorded line (the line's resource number), plays one variant
  // of a gesture, or blinks. Nothing is drawn or heard yet: the action is
  // noted and a waiting script goes on at once.
  void SayLine(int32_t line, int situation, kivScript* cueScript, int cueValue, bool flag);
  void PlayGesture(int32_t gesture, int variant, kivScript* cueScript);
  void PlayBlink(int variant, kivScript* cueScript);
  // The last line said (-1 none), gesture played ({-1, -1} none) and blink.
  int32_t GetLastLine() const { return m_nLastLine; }
  int32_t GetLastGesture() const { return m_nLastGesture; }
  int GetLastGestureVariant() const { return m_nLastGestureVariant; }
  int GetLastBlink() const { return m_nLastBlink; }

  // The requests handed to the figure so far, the last one kept.
  int GetRequestCount() const { return m_nRequests; }
  const LipSyncRequest& GetLastRequest() const { return m_oLastRequest; }

 private:
  Player* m_poPlayer = nullptr;
  kivPlane* m_poPlane = nullptr;
  Plaque m_oPlaque;
  int m_nX = 0;
  int m_nY = 0;
  int m_nPriority = 0;
  bool m_bShown = false;
  bool m_bTalking = false;
  kivScript* m_poCueScript = nullptr;
  int m_nRequests = 0;
  LipSyncRequest m_oLastRequest;
  int32_t m_nLastLine = -1;
  int32_t m_nLastGesture = -1;
  int m_nLastGestureVariant = -1;
  int m_nLastBlink = -1;
};
