// The tutorial panel of every card table, at the place its room gives (the
// top-left corner unless the table says otherwise). Folded it shows only its
// header (the title and a close button); when the mouse comes onto it, it
// unfolds into the game's name and its topic lines (summary, how to play,
// rules, options), and while the mouse rests on a line a box beside it
// shows that topic's text and pictures, whole on the screen. Folded, it
// covers nothing the table shows: when cards, piles, buttons, plaques or
// texts come under its place it moves to the free stretch of the menu bar
// along the window's foot, and back once its place is clear again. One
// panel serves the whole program; each game loads its topics into it when
// its room starts.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "kivlib/kivdialogbox.h"
#include "kivlib/kivtext.h"
#include "kivlib/platform/geometry.h"

class CardTutorialDialog;
class kivRect;
class kivView;

// The mouse position the current card room last saw, in window coordinates;
// (-1, -1) when there is none.
kivPoint CardRoomMousePosition();

// One topic of a game's panel.
struct CardTutorialTopic {
  // The line's caption; an empty key hides the line.
  char captionKey[256];
  char textKey[256];
  int32_t width;
  // -1 fits the box to its content.
  int32_t height;
  // The picture under the text and a second one beside it; 0 none.
  int32_t picture;
  int32_t secondPicture;
  int32_t secondX;
  int32_t secondY;
};

// A game's panel: its name and four topics.
struct CardTutorialRecord {
  int32_t id;
  uint8_t flag;
  char titleKey[259];
  CardTutorialTopic topics[4];
};

// A game's usual record: the four topics every game shares ("SID_TUTORIAL_
// SUMMARY", "SID_TUTORIAL_HOWTOPLAY", "SID_TUTORIAL_RULES", "SID_TUTORIAL_
// OPTIONS") over the game's texts, the stem followed by "_TUTORIAL_SUMMARY"
// and so on ("SID_GIN" gives "SID_GIN_TUTORIAL_SUMMARY"), each 600 wide and
// as high as its content.
CardTutorialRecord MakeCardTutorialRecord(int32_t id, const char* titleKey, const char* textStem);

// Loads a game's usual record (above) into the program's panel when the
// panel exists; nothing otherwise.
void LoadCardTutorialTopics(int32_t id, const char* titleKey, const char* textStem);

// One topic line of the panel.
class CardTutorialTitle : public kivText {
 public:
  explicit CardTutorialTitle(int topic, bool hasCaption) : m_nTopic(topic), m_bHasCaption(hasCaption) {}

  void Init() override { kivText::Init(); }
  void Hide() override { kivText::Hide(); }
  // The highlight under the mouse, or none; shows the line. A line without
  // a caption stays as it is.
  virtual void SetHighlight(bool on);
  int GetTopic() const { return m_nTopic; }

 protected:
  int m_nTopic;
  bool m_bHasCaption;
};

// The box that shows one topic beside the panel: at most 640 by 480 pixels
// on the shell's main plane, framed in six rectangles.
class CardTutorialInfoBox : public kivPlane {
 public:
  static constexpr int MAX_WIDTH = 640;
  static constexpr int MAX_HEIGHT = 480;

  explicit CardTutorialInfoBox(CardTutorialDialog* panel);
  ~CardTutorialInfoBox() override;

  // A press on the box closes it.
  void HandleEvent(kivEvent& event) override;

  // Makes the frame, the text and the two picture views when missing.
  void LayOut();
  // Shows the topic of that index (-1: only the bare box again).
  void ShowTopic(int index);
  // Hides the box and what it shows and takes the highlight off the lines.
  void Hide();
  // Whether the mouse lies inside the shown box.
  bool IsOnScreen();
  int GetTopic() const { return m_nTopic; }
  kivText* GetText() const { return m_poText; }

 private:
  CardTutorialDialog* m_poPanel;
  int m_nTopic = -1;
  kivRect* m_apoFrames[6] = {};
  kivText* m_poText = nullptr;
  kivView* m_apoPictures[2] = {};
};

class CardTutorialDialog : public kivDialogBox {
 public:
  static constexpr int32_t PANEL_VIEW = 1227;
  static constexpr int32_t CLOSE_VIEW = 1092;
  static constexpr int CLOSE_BUTTON = 2;
  static constexpr int HEADER_HEIGHT = 33;

  CardTutorialDialog();
  ~CardTutorialDialog() override;

  void Init() override;
  void HandleEvent(kivEvent& event) override;
  // Unfolds, folds and opens topic boxes as the mouse moves.
  void Doit() override;
  // The close button switches the panel off for the player.
  void ButtonClicked(int id) override;

  // Replaces the topics with count topics of the record.
  void LoadTopics(int count, const CardTutorialRecord* record);
  void ClearTopics();
  // Brings the picture, the game's name and the lines in line with the
  // topics and the fold.
  virtual void Refresh();
  // The words of a topic's text (the platform's variant of the key).
  virtual std::string GetTopicText(int index) const;
  // The mouse in window coordinates; (-1, -1) when unknown.
  virtual kivPoint GetMouse() const { return CardRoomMousePosition(); }
  // Hides the panel, its lines and the topic box.
  void HideTopics();

  // The room's place for the folded panel; the panel goes there now.
  void SetHome(kivPoint place);
  kivPoint GetHome() const { return m_oHome; }
  // Where the folded panel stands: its home, or the free stretch of the
  // window's foot while something of the table lies under its home.
  kivPoint GetFoldedPlace() const { return m_oFolded; }
  // Takes the folded panel off whatever of the table it covers (see above);
  // true when it moved.
  bool KeepClear();
  // What the table shows that the folded panel may not cover, in window
  // coordinates: cards and stocks at rest, buttons, plaques, texts, the
  // table's small pictures (pile outlines, count badges, marks) and the
  // boards standing beside the play.
  std::vector<IntRect> GetTableObstacles() const;

  bool IsUnfolded() const { return m_bUnfolded; }
  int GetTopicCount() const { return static_cast<int>(m_aTopics.size()); }
  const CardTutorialTopic& GetTopic(int index) const { return m_aTopics[static_cast<size_t>(index)]; }
  CardTutorialTitle* GetTitleLine(int index) const { return m_aTitles[static_cast<size_t>(index)]; }
  int GetTitleLineCount() const { return static_cast<int>(m_aTitles.size()); }
  kivText* GetGameTitle() const { return m_poGameTitle; }
  CardTutorialInfoBox* GetInfoBox() const { return m_poInfoBox; }
  // The mouse in panel coordinates.
  kivPoint GetMouseInPanel() const;

 protected:
  // Remembers a drag's end as the panel's new home; true while the player
  // drags it.
  bool FollowDrag();
  // Now and then, while folded, takes the panel off what it covers.
  void KeepClearNow();
  // The folded or unfolded panel at its place: unfolded at the window's
  // foot it grows upward.
  void StandAtPlace();

  int32_t m_nId = 0;
  uint8_t m_nFlag = 0;
  std::string m_szTitleKey;
  std::vector<CardTutorialTopic> m_aTopics;
  std::vector<CardTutorialTitle*> m_aTitles;
  bool m_bUnfolded = false;
  kivText* m_poGameTitle = nullptr;
  CardTutorialInfoBox* m_poInfoBox = nullptr;

 private:
  // Whether the folded panel at that place lies inside the window and over
  // none of the obstacles.
  bool IsClearAt(kivPoint place, const std::vector<IntRect>& obstacles) const;
  // Puts the open topic box beside the line, whole on the screen.
  void PlaceInfoBox(CardTutorialTitle& line);
  bool m_bHasHome = false;
  kivPoint m_oHome;
  kivPoint m_oFolded;
  bool m_bWasDragged = false;
  int m_nNextClearCheck = 0;
};

// The program's one tutorial panel, made by the first card game room that
// needs it and deleted with that room.
extern CardTutorialDialog* cardTutorialDialog;

