// The figure drawn for a seat's player, its name plaque and the speech
// request a game hands to it. The figure is two layers on the table's plane,
// a body that shows the animation cels and a head above it; a computer shows
// the picture of its side of the table, a person the chosen portrait. The
// head's script idles, gestures and speaks lines with moving lips.
#pragma once

#include <cstdint>
#include <string>

#include "kivlib/kivobject.h"
#include "shell/plaque.h"

class RewardsCuckooClock;
class Character;
class CharacterPart;
class CharacterScript;
class CommentButton;
class FaceCreatorFace;
struct FaceRecord;
class RevengeButton;
class Resource;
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

// A game's own chat line (the window-free rules describe one with these five
// fields under their own name) as the shell's request.
template <class Line>
LipSyncRequest LipSyncRequestOf(const Line& line) {
  LipSyncRequest request;
  request.seat = line.seat;
  request.situation = line.situation;
  request.alternativeSituation = line.alternativeSituation;
  request.alternativeChance = line.alternativeChance;
  request.importance = line.importance;
  return request;
}

class Character : public kivObject {
 public:
  static constexpr int WIDTH = 100;
  static constexpr int HEIGHT = 84;

  Character();
  ~Character() override;

  // Binds the figure to its player and puts its body (priority 110) and
  // head (111) on the plane, hidden until shown; the head's script starts
  // waiting. A computer gets a revenge button when the product has one and
  // no comment buttons are wanted; the comment buttons come when the
  // product, the room and the caller all allow them.
  void Init(Player* player, kivPlane* plane, bool showPlaque, bool revengeAllowed, bool commentsAllowed);
  Player* GetPlayer() const { return m_poPlayer; }
  kivPlane* GetPlane() const { return m_poPlane; }
  // The two drawn layers: the body shows the animation cels, the head sits
  // above it and carries the script.
  CharacterPart* GetBody() const { return m_poBody; }
  CharacterPart* GetHead() const { return m_poHead; }
  CharacterScript* GetScript() const;
  // The made face a person of type 3 sits as; its views lie on the body's
  // plane. Show reads the face file again when the player's face file
  // changed, or after ReloadFace.
  FaceCreatorFace* GetFace() const { return m_poFace; }
  void ReloadFace() { m_sShownFace.clear(); }
  // The face shows this record as the face file's (a face dialog's list
  // already holds it).
  void SetFaceRecord(const char* faceFile, const FaceRecord& record);
  RevengeButton* GetRevengeButton() const { return m_poRevengeButton; }
  // kind 1 the positive button, 0 the negative one.
  CommentButton* GetCommentButton(int kind) const { return kind ? m_poPositiveButton : m_poNegativeButton; }

  // True when the event's point lies on the body or the head.
  bool HitTest(kivEvent& event) const;
  // The head's position.
  int GetX() const;
  int GetY() const;
  int GetHeight() const { return HEIGHT; }
  // Where games put the seat's cards, balloons and markers: the plaque's
  // corner (its middle on the left side of the table), or the head's while
  // the plaque is hidden.
  int GetAnchorX() const;
  int GetAnchorY() const;
  // The head's centre lies left of the middle of the main plane.
  bool IsOnLeftSide() const;
  bool IsOnRightSide() const { return !IsOnLeftSide(); }
  // The side whose pictures are drawn: the seat's, unless the situation
  // viewer's Reverse box turns it round.
  bool IsDrawnAsLeftSide() const { return IsOnLeftSide() != m_bMirrored; }
  // The figure's view for the side it is drawn as (0 for a person).
  int32_t GetFigureView() const;
  void MoveTo(int x, int y);
  // Head at p, body just below it (a computer whose figure is 5 draws its
  // body above its head).
  void SetPriority(int priority);
  // The body's priority.
  int GetPriority() const;
  // Draws the figure as its player is: a computer's figure in the view of
  // its side, a person's portrait; an empty seat shows nothing. With force
  // the views are set again and any line or animation ends; without, a
  // running gesture, idle or line keeps its frames.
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

  // Whether the figure may talk at all: the product and the room must have
  // comment buttons; a computer needs a person at the table to hear it, a
  // person needs a created face that can speak.
  bool CanSpeak() const;
  // Decides whether, what and through whom a game's request is said; when
  // nothing is said the cue script goes on after cueValue ticks. speakerVoice
  // -1 takes the voice of the figure (or of a person's created face).
  void DoLipSyncComplete(const LipSyncRequest& request, kivScript* cueScript, int cueValue, int speakerVoice,
                         bool allowCharacterToCharacter);
  // Hands a situation to another computer at the table (not this figure,
  // not its partner); true when one took it.
  bool DoLipSyncCharacterToCharacter(int situation, kivScript* cueScript, int cueValue);
  // A press on one of the figure's comment buttons (kind 1 positive).
  void OnCommentButton(int kind);
  // The run of a person's comments starts again: none counted, a new
  // threshold of 2 to 4, timed from now.
  void ResetComments();
  void SetCommentThreshold(int threshold) { m_nCommentThreshold = threshold; }

  // The script's state: talking (7 to 13), speaking or queued to (6 to 13),
  // gesturing (an idle animation runs) and reacting (a gesture runs).
  bool IsTalking() const;
  bool IsSpeaking() const;
  bool IsGesturing() const;
  bool IsReacting() const;
  // Ends the line: the sound stops (unless the end of the line itself shows
  // the figure again), with cue the waiting script goes on, and the script
  // starts waiting again.
  void StopTalking(bool cue);

  Plaque* GetPlaque() const { return m_poPlaque; }
  // The picture of the decoration item the player placed in slot (null
  // while the slot shows nothing).
  static constexpr int DECOR_SLOTS = 100;
  CharacterPart* GetDecorView(int slot) const {
    return slot >= 0 && slot < DECOR_SLOTS ? m_apoDecorViews[slot] : nullptr;
  }
  // The portrait's cuckoo clocks, numbered in entry order among the shown
  // ones (null for a number with no clock), and a slot's clock number (-1
  // for other items).
  RewardsCuckooClock* GetCuckooClock(int index) const {
    return index >= 0 && index < DECOR_SLOTS ? m_apoClocks[index] : nullptr;
  }
  int GetClockIndex(int slot) const { return slot >= 0 && slot < DECOR_SLOTS ? m_aClockIndex[slot] : -1; }

  // Plays idle animation index of the figure; a created face plays those of
  // the figure characterId. A gesture plays one variant of the gesture's
  // view, then says a line of the follow-up situation (-1 none); the effect
  // sound (0 none) plays with its first frame. A request the figure cannot
  // play lets its cue script go on at once.
  void PlayIdle(int index, kivScript* cueScript);
  void PlayFaceIdle(int32_t characterId, int index, kivScript* cueScript);
  void PlayAnimation(int32_t view, int variant, kivScript* cueScript, int followUpSituation, int32_t effectSound);
  // Says one recorded line (the line's resource number); the cue script goes
  // on when it ends, or after cueValue ticks when it is not said.
  void SayLine(int32_t line, int situation, kivScript* cueScript, int cueValue, bool compressed);
  // The situation viewer's plain gesture and idle.
  void PlayGesture(int32_t gesture, int variant, kivScript* cueScript);
  // The picture of the figure's gesture of that name, 0 when it has none.
  int32_t FindGesture(const char* name) const;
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
  // The last line asked for (-1 none), gesture played ({-1, -1} none) and
  // idle.
  int32_t GetLastLine() const { return m_nLastLine; }
  int32_t GetLastGesture() const { return m_nLastGesture; }
  int GetLastGestureVariant() const { return m_nLastGestureVariant; }
  int GetLastBlink() const { return m_nLastBlink; }

  // The requests handed to the figure so far, the last one kept.
  int GetRequestCount() const { return m_nRequests; }
  const LipSyncRequest& GetLastRequest() const { return m_oLastRequest; }

  // What the script keeps on the figure while it talks.
  bool CanIdle() const { return m_bCanIdle; }
  bool CanGesture() const { return m_bCanGesture; }
  void SetCanIdle(bool on) { m_bCanIdle = on; }
  void SetCanGesture(bool on) { m_bCanGesture = on; }
  int GetMouthMood() const { return m_nMouthMood; }
  void SetMouthMood(int mood) { m_nMouthMood = mood; }
  int32_t GetSpeakView() const { return m_nSpeakView; }
  void SetSpeakView(int32_t view) { m_nSpeakView = view; }
  Resource* GetSpeechSound() const { return m_poSpeechSound; }
  void SetSpeechSound(Resource* sound) { m_poSpeechSound = sound; }
  void SetKeepSound(bool keep) { m_bKeepSound = keep; }
  float GetPan() const { return m_fPan; }
  uint32_t GetSpeechStartMs() const { return m_nSpeechStartMs; }
  void SetSpeechStartMs(uint32_t ms) { m_nSpeechStartMs = ms; }

 private:
  // The checks every figure request shares: the cue script goes on at once
  // when the figure cannot play it.
  bool CanAnimate(kivScript* cueScript, bool allowed);
  // Cues a waiting script after ticks (0: at once).
  static void CueLater(kivScript* script, int ticks);
  void ShowComputer(bool force);
  // A person's made face; false when its file cannot be read.
  bool ShowFace();
  void ShowCommentButtons();
  // The decoration items the player placed beside the figure, drawn where
  // the room shows plaques.
  void ShowDecorations();
  void PlaceDecorations();
  void CountComment(int kind);

  Player* m_poPlayer = nullptr;
  kivPlane* m_poPlane = nullptr;
  CharacterPart* m_poBody;
  CharacterPart* m_poHead;
  FaceCreatorFace* m_poFace = nullptr;
  // The face file whose record the face holds.
  std::string m_sShownFace;
  Plaque* m_poPlaque;
  CharacterPart* m_apoDecorViews[DECOR_SLOTS] = {};
  RewardsCuckooClock* m_apoClocks[DECOR_SLOTS] = {};
  int m_aClockIndex[DECOR_SLOTS] = {};
  RevengeButton* m_poRevengeButton = nullptr;
  CommentButton* m_poPositiveButton = nullptr;
  CommentButton* m_poNegativeButton = nullptr;
  bool m_bCanGesture = true;
  bool m_bCanIdle = true;
  bool m_bShowPlaque = false;
  bool m_bRevengeAllowed = false;
  bool m_bCommentsAllowed = false;
  int32_t m_nPlaqueViewOverride = 0;
  int m_nMouthMood = 0;
  int m_nCommentCount = 0;
  int m_nCommentThreshold = 2;
  int m_nCommentStamp = 0;
  uint8_t m_nLastCommentKind = 1;
  int32_t m_nSpeakView = 0;
  Resource* m_poSpeechSound = nullptr;
  bool m_bKeepSound = false;
  float m_fPan = 0.5f;
  uint32_t m_nSpeechStartMs = 0;
  int m_nRequests = 0;
  LipSyncRequest m_oLastRequest;
  int32_t m_nLastLine = -1;
  int32_t m_nLastGesture = -1;
  int m_nLastGestureVariant = -1;
  int m_nLastBlink = -1;
  int32_t m_nLastEffectSound = 0;
  int m_nLastFollowUp = -1;
};
