// A person's reward account and the room's reward notice, as far as the shell
// uses them: the account counts triggers and bought items and holds the
// balance; the notice is handed the triggers the user earns. The account's
// files (checklist, ledger), the rewards dialog and the notice's animation
// belong to the rewards economy, which fills these classes in.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "kivlib/kivobject.h"

class Player;

// One decoration slot of a player's account: the catalogue item placed by
// the figure (0 none), whether it is placed, where and how high it stands
// relative to the figure, and its animation's state and counter.
struct SpaceMakerItem {
  int32_t itemId = 0;
  uint8_t placed = 0;
  int32_t dx = 0;
  int32_t dy = 0;
  int32_t priorityDelta = 0;
  int32_t state = 0;
  int32_t counter = 0;
};

class Rewards : public kivObject {
 public:
  explicit Rewards(Player* player);
  ~Rewards() override;

  // Reads the player's reward files; true when the account is ready.
  bool Load(Player* player);
  // How often a game trigger was earned or a catalogue item bought.
  int32_t GetTriggerCount(int32_t id) const;
  // True when no face-creator costume lists the piece, or the player owns a
  // costume that does.
  bool IsFaceItemOwned(int32_t piece) const;
  // Counts the trigger, adds its value to the balance and tells the shell.
  bool RecordTrigger(int32_t id, int32_t count, bool buying);

  // The decoration slots; none is filled until room decorating places
  // items.
  static constexpr int DECOR_SLOTS = 100;
  SpaceMakerItem& GetDecorItem(int slot);
  // The picture of the first placed item that is a plaque, its lit cel
  // view (+ 1) when blinkOn, except for the large plaque; 0 for none.
  int32_t GetPlaqueView(bool blinkOn) const;
  bool HasPlaque() const { return GetPlaqueView(false) > 0; }

  Player* GetPlayer() const { return m_poPlayer; }
  int32_t m_nBalance = 0;

 private:
  Player* m_poPlayer;
  std::map<int32_t, int32_t> m_oCounts;
  SpaceMakerItem m_aDecor[DECOR_SLOTS];
};

// The room's notice of earned rewards.
class RewardTagDisplay : public kivObject {
 public:
  RewardTagDisplay();
  ~RewardTagDisplay() override;

  void Show() { m_bShown = true; }
  bool IsShown() const { return m_bShown; }
  void SetActive(bool active) { m_bActive = active; }
  bool IsActive() const { return m_bActive; }
  void ShowTrigger(int32_t trigger, bool flag);
  void PlayOpen() { m_bOpening = true; }
  bool IsOpening() const { return m_bOpening; }
  void AddPendingTrigger() { ++m_nPending; }
  int GetPendingCount() const { return m_nPending; }
  const std::vector<int32_t>& GetTriggers() const { return m_oTriggers; }

 private:
  std::vector<int32_t> m_oTriggers;
  int m_nPending = 0;
  bool m_bShown = false;
  bool m_bActive = true;
  bool m_bOpening = false;
};
