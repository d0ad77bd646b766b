// The tutorial panel of a casino table: the card tables' panel with the
// tips of the round's phase (before the bet, during the hand), a hint
// button, a practice-mode box and a close button. Pointing at a tip opens
// its box; the coach writes its advice into the first tips, and a practice
// warning opens the strategy tip until the player clicks or comes onto the
// panel. Like the card tables' panel it keeps clear of the table: folded,
// it leaves its corner for the menu bar's free stretch when something comes
// under it, and unfolded it folds as soon as the pointer reaches the
// buttons the player is to click where the panel lies over them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Card/cardtutorial.h"

// A phase's tips: the card tables' record layout with eleven topics.
struct CasinoTutorialRecord {
  static constexpr int TOPICS = 11;
  int32_t id;
  uint8_t hint;  // the hint may be asked for while these tips show
  char titleKey[259];
  CardTutorialTopic topics[TOPICS];
};

class CasinoTutorialTitle : public CardTutorialTitle {
 public:
  static constexpr int32_t MARKER_VIEW = 1055;

  CasinoTutorialTitle(int topic, bool hasCaption) : CardTutorialTitle(topic, hasCaption) {}
  ~CasinoTutorialTitle() override;
  void Init() override;
  void Hide() override;
  // Selected: the light background; not: none, and the tip's own font. The
  // marker stands at the title's right end either way.
  void SetHighlight(bool on) override;
  kivView* GetMarker() const { return m_poMarker; }
  void SetMarker(kivView* marker) { m_poMarker = marker; }

 private:
  kivView* m_poMarker = nullptr;
};

class CasinoTutorialInfoBox : public CardTutorialInfoBox {
 public:
  explicit CasinoTutorialInfoBox(CardTutorialDialog* panel) : CardTutorialInfoBox(panel) {}
};

class CasinoTutorialDialog : public CardTutorialDialog {
 public:
  static constexpr int HINT_BUTTON = 0;
  static constexpr int PRACTICE_BOX = 1;
  static constexpr int CLOSE = 2;
  static constexpr int BUTTON_VIEW = 3200222;
  static constexpr int CHECK_BOX_VIEW = 3200201;
  static constexpr int HINT_MENU_ITEM = 5009;
  // A tip moved off the buttons to click stays above the menu bar.
  static constexpr int KEEP_ABOVE_Y = 446;

  CasinoTutorialDialog() = default;
  ~CasinoTutorialDialog() override;

  void Init() override;
  void Doit() override;
  void ButtonClicked(int id) override;
  void CheckBoxChanged(int id) override;

  // Replaces the tips with count topics of the record (at most eleven).
  void LoadTopics(int count, const CasinoTutorialRecord* record);
  void ClearTopics();
  // The coach's words in place of a tip's caption and text (empty: kept).
  void SetTopicTexts(int topic, const std::string& caption, const std::string& text);
  void SetTopicPictures(int topic, int32_t first, int32_t second, int dx, int dy);
  // The person's play differs from the advice: the hint is shown and the
  // strategy tip opens wherever the pointer is.
  void ShowPracticeWarning();
  void EndForcedOpen();
  // The hint menu item follows the tips: on in tutorial mode with tips that
  // allow it, outside tournaments.
  void UpdateHintItem();
  void Refresh() override;
  std::string GetTopicText(int index) const override;
  kivPoint GetMouse() const override;

  bool IsForcedOpen() const { return m_bForcedOpen; }
  bool AllowsHint() const { return m_nFlag != 0; }
  CasinoTutorialTitle* GetCasinoTitle(int index) const;
  // The title line of a topic, or null when it has none.
  CasinoTutorialTitle* FindTitle(int topic) const;
  std::string GetCaptionText(int index) const;

 private:
  static constexpr int FOLDED_WIDTH = 130;
  static constexpr int FOLDED_HEIGHT = 36;
  bool FirstHasCaption() const;
  // Whether the pointer (in panel coordinates) lies on what the room keeps
  // clear of tips: the buttons the player is to click.
  bool IsOverKeepClear(kivPoint mouse) const;
  void ShowPanelCel(int cel);
  void ShowTopicBeside(int topic, int x, int y);

  bool m_bForcedOpen = false;
  std::vector<std::string> m_aCaptionOverrides;
  std::vector<std::string> m_aTextOverrides;
  kivRect* m_apoLines[2] = {};
};

// The casino's one tutorial panel, made by the first table that needs it.
extern CasinoTutorialDialog* casinoTutorialDialog;
