// The figure drawn for a seat's player, its name plaque and the speech
// request a game hands to it. The figure is two layers on the table's plane,
// a body that shows the animation cels and a head above it; a computer shows
// the picture of its side of the table, a person the chosen portrait. The
// idles, gestures and lip-synced lines are still to come: a line asked for
// is recorded and its waiting script is cued at once, so no game ever waits
// on a silent figure.
#pragma once

#include <cstdint>
#include <string>

#include "kivlib/kivobject.h"

class Character;
class CharacterPart;
class PlaqueTag;
class Player;
class kivEvent;
class kivText;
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
  Plaque(const Plaque&) = delete;
  Plaque& operator=(const Plaque&) = delete;

  void SetText(const char* text);
  const char* GetText() const { return m_szName.c_str(); }
  // Puts a tag with that view (at that cel, with that balloon text) in the
  // first free slot and lays the tags out; the slot, or -1 when a tag of that
  // view is there already or (with an assertion) all three are taken.
  int AddTag(int32_t view, int cel = 0, const char* text = nullptr);
  // The present tags side by side on the plaque's lower edge: one in the
  // middle (x 31), two at 22 and 40, three at 13, 31 and 49; shown.
  void LayoutTags();
  // Deletes the first tag that shows that view.
  void RemoveTag(int32_t view);
  // Deletes every tag.
  void RemoveAllTags();
  bool HasTag(int32_t view) const;
  PlaqueTag* GetTag(int slot) const { return slot >= 0 && slot < TAG_SLOTS ? m_apoTags[slot] : nullptr; }
  int GetX() const { return m_nX; }
  int GetY() const { return m_nY; }
  void MoveTo(int x, int y) {
    m_nX = x;
    m_nY = y;
    LayoutTags();
  }
  // The figure the plaque belongs to, and its drawing priority.
  Character* GetCharacter() const { return m_poCharacter; }
  void SetCharacter(Character* character) { m_poCharacter = character; }
  int GetPriority() const;
  // The name and the two score lines, placed by the room.
  kivText* GetNameText() const { return m_poNameText; }
  kivText* GetScoreText() const { return m_poScoreText; }
  kivText* GetScore2Text() const { return m_poScore2Text; }

 private:
  std::string m_szName;
  PlaqueTag* m_apoTags[TAG_SLOTS] = {};
  Character* m_poCharacter = nullptr;
  kivText* m_poNameText;
  kivText* m_poScoreText;
  kivText* m_poScore2Text;
  int m_nX = 0;
  int m_nY = 0;
};

class Character : public kivObject {
 public:
  static constexpr int WIDTH = 100;
  static constexpr int HEIGHT = 84;

  Character();
  ~Character() override;

  // Binds the figure to its player and puts its body (priority 110) and
  // head (111) on the plane, hidden until shown.
  void Init(Player* player, kivPlane* plane, bool showPlaque, bool revengeAllowed, bool commentsAllowed);
  Player* GetPlayer() const { return m_poPlayer; }
  kivPlane* GetPlane() const { return m_poPlane; }
  // The two drawn layers: the body shows the animation cels, the head sits
  // above it.
  CharacterPart* GetBody() const { return m_poBody; }
  CharacterPart* GetHead() const { return m_poHead; }

  // True when the event's point lies on the body or the head.
  bool HitTest(kivEvent& event) const;
  // The head's position.
  int GetX() const;
  int GetY() const;
  int GetHeight() const { return HEIGHT; }
  // The head's centre lies left of the middle of the main plane.
  bool IsOnLeftSide() const;
  bool IsOnRightSide() const { return !IsOnLeftSide(); }
  void MoveTo(int x, int y);
  // Head at p, body just below it (a computer whose figure is 5 draws its
  // body above its head).
  void SetPriority(int priority);
  // The body's priority.
  int GetPriority() const;
  // Draws the figure as its player is: a computer's figure in the view of
  // its side, a person's portrait; an empty seat shows nothing. With force
  // the views are set again and any line or animation ends.
  void Show(bool force, int32_t plaqueView);
  void Hide(bool stopTalking);
  bool IsShown() const { return !IsHidden(); }
  bool IsHidden() const;
  // A click on the talking figure: the line ends and the figure is shown
  // again at rest.
  void InterruptLine();
  // The situation viewer's Reverse box: the figure shown as on the other
  // side. It does not change the side the figure sits on.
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
  // A computer's reaction to the revenge button or a harsh comment: a pie in
  // the face, a boxing glove or an electric shock, each as likely, in a
  // variant of the figure's gesture and with one of its sounds; with a
  // follow-up the figure answers (situation 1182) when it ends. A figure
  // without revenge gestures does nothing.
  void PlayRevengeReaction(kivScript* cueScript, bool withFollowUp);
  // The sound and follow-up situation of the last gesture (0 and -1 none).
  int32_t GetLastEffectSound() const { return m_nLastEffectSound; }
  int GetLastFollowUp() const { return m_nLastFollowUp; }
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
  CharacterPart* m_poBody;
  CharacterPart* m_poHead;
  Plaque m_oPlaque;
  bool m_bShowPlaque = false;
  bool m_bRevengeAllowed = false;
  bool m_bCommentsAllowed = false;
  int32_t m_nPlaqueViewOverride = 0;
  bool m_bTalking = false;
  kivScript* m_poCueScript = nullptr;
  int m_nRequests = 0;
  LipSyncRequest m_oLastRequest;
  int32_t m_nLastLine = -1;
  int32_t m_nLastGesture = -1;
  int m_nLastGestureVariant = -1;
  int m_nLastBlink = -1;
  int32_t m_nLastEffectSound = 0;
  int m_nLastFollowUp = -1;
};
