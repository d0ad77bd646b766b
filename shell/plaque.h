// The name plaque under a seat's figure: the room's plaque picture with the
// player's name and two score lines, up to three tags (badges) and a medal.
// While it is its figure's turn in a game the plaque blinks between its two
// pictures; the large plaque from the rewards shop stays lit instead and
// runs its animated overlay.
#pragma once

#include <cstdint>

#include "kivlib/kivprop.h"

class Character;
class PlaqueTag;
class kivText;

class Plaque : public kivProp {
 public:
  static constexpr int TAG_SLOTS = 3;
  static constexpr int32_t LARGE_VIEW = 2600716;
  static constexpr int32_t LARGE_OVERLAY_VIEW = 2600717;
  // The large plaque hangs this far up and left of the room's place.
  static constexpr int LARGE_DX = -31;
  static constexpr int LARGE_DY = -40;

  explicit Plaque(Character* owner);
  ~Plaque() override;
  Plaque(const Plaque&) = delete;
  Plaque& operator=(const Plaque&) = delete;

  // Puts the plaque in the room's plaque picture on the plane, with its
  // three texts (empty, centred), its medal and its overlay; all hidden.
  void Setup(kivPlane* plane);
  // Texts two above the plaque, the score texts three, medal four, overlay
  // five; tags keep five above.
  void SetPriority(int priority) override;
  void Hide() override;
  void MoveTo(int x, int y) override;
  // Picks the picture (the player's bought plaque, the room's, or a
  // non-zero viewOverride), places the plaque and its texts, tags and medal
  // and shows them; view 0 hides the plaque.
  void Update(int32_t viewOverride);
  // Blinks on the turn of its figure in a game room.
  void Doit() override;
  // A click on the plaque is the room's (its seat's menu at a casino table):
  // the press and the release are claimed.
  void LeftMouseDown(kivEvent& event) override;
  void LeftMouseUp(kivEvent& event) override;
  bool IsBlinkOn() const { return m_nBlinkOn != 0; }

  // A game's own text in the name line (until the next Update).
  void SetText(const char* text);
  const char* GetText();
  // Puts a tag with that view (at that cel, with that balloon text) in the
  // first free slot and lays the tags out; the slot, or -1 when a tag of that
  // view is there already or (with an assertion) all three are taken.
  int AddTag(int32_t view, int cel = 0, const char* text = nullptr);
  // The present tags side by side on the plaque's lower edge, where the
  // shell places one, two or three of them; shown.
  void LayoutTags();
  // Deletes the first tag that shows that view.
  void RemoveTag(int32_t view);
  // Deletes every tag.
  void RemoveAllTags();
  bool HasTag(int32_t view) const;
  PlaqueTag* GetTag(int slot) const { return slot >= 0 && slot < TAG_SLOTS ? m_apoTags[slot] : nullptr; }

  Character* GetCharacter() const { return m_poCharacter; }
  kivText* GetNameText() const { return m_poNameText; }
  kivText* GetScoreText() const { return m_poScoreText; }
  kivText* GetScore2Text() const { return m_poScore2Text; }
  kivView* GetMedal() const { return m_poMedal; }
  kivProp* GetOverlay() const { return m_poOverlay; }

 private:
  // The view the plaque would show now, before a caller's override.
  int32_t ChooseView() const;

  Character* m_poCharacter;
  uint8_t m_nBlinkOn = 0;
  kivText* m_poNameText;
  kivText* m_poScoreText;
  kivText* m_poScore2Text;
  kivView* m_poMedal;
  kivProp* m_poOverlay;
  PlaqueTag* m_apoTags[TAG_SLOTS] = {};
  // When the blink last turned: the game clock's time, in milliseconds, of
  // the doit that turned it.
  uint32_t m_nLastBlinkTick = 0;
  // The large plaque's offset while it shows.
  int m_nDx = 0;
  int m_nDy = 0;
};
