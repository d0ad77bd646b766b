// The reward notice in a game room's lower right corner. Open, it shows the
// player's balance and the last rewards earned with their amounts; closed,
// only its button. An earned reward joins the top of the list and swings the
// button's tag (with a sound while open); each further reward earned
// meanwhile swings it once more, 30 frames after the previous swing. A click
// on the open notice opens the rewards dialog.
#pragma once

#include <cstdint>

#include "kivlib/kivbutton.h"
#include "kivlib/kivprop.h"
#include "kivlib/kivscript.h"

class kivText;
class RewardTagDisplay;

// The list of recent rewards: four lines, the newest at the bottom, each a
// name and an amount; a placeholder line until the first reward.
class RewardsTriggerTextBox : public kivView {
 public:
  static constexpr int LINES = 4;

  explicit RewardsTriggerTextBox(RewardTagDisplay* owner);
  ~RewardsTriggerTextBox() override;

  void Build(kivPlane* plane);
  void AddTrigger(int32_t trigger, bool anyGame);
  void Layout(bool expanded);
  void Hide() override;
  bool WantsEvent(kivEvent& event) override;
  void MouseMove(kivEvent& event) override;

  // Empties every line and shows that rewards are not paid now.
  void ShowInactive();
  // Shows that rewards are paid, while no reward is listed.
  void ShowActive();
  bool IsPlaceholder() const { return m_bPlaceholder; }
  kivText* GetNameText(int line) const { return m_apoName[line]; }
  kivText* GetAmountText(int line) const { return m_apoAmount[line]; }

 private:
  bool HasSecondLine();
  const char* PlaceholderText() const;

  RewardTagDisplay* m_poOwner;
  kivText* m_apoName[LINES] = {};
  kivText* m_apoAmount[LINES] = {};
  bool m_bPlaceholder = true;
};

// The button that opens and closes the notice, with the tag that swings out.
class RewardsOpenButton : public kivButton {
 public:
  explicit RewardsOpenButton(RewardTagDisplay* owner);
  ~RewardsOpenButton() override;

  void Build(kivPlane* plane);
  void Show() override;
  void Hide() override;
  void Click() override;
  void Doit() override;
  kivProp* GetTag() const { return m_poTag; }

 private:
  RewardTagDisplay* m_poOwner;
  kivProp* m_poTag;
};

// Plays the opening or closing picture, then lets the notice show its new
// state.
class RewardsOpenTagScript : public kivScript {
 public:
  RewardsOpenTagScript(bool opening, RewardTagDisplay* notice);
  ~RewardsOpenTagScript() override;
  void DoState() override;

 private:
  bool m_bOpening;
  RewardTagDisplay* m_poNotice;
};

class RewardTagDisplay : public kivProp {
 public:
  static constexpr int SWING_GAP_FRAMES = 30;

  RewardTagDisplay();
  ~RewardTagDisplay() override;

  void Build();
  void Show() override;
  void Hide() override;
  bool WantsEvent(kivEvent& event) override;
  void LeftMouseUp(kivEvent& event) override;
  void MouseMove(kivEvent& event) override;
  void Doit() override;

  void ShowTrigger(int32_t trigger, bool anyGame);
  void PlayOpen();
  bool IsOpenAnimationRunning() const;
  void StartOpenTagScript(bool opening);
  void SetActive(bool active);
  bool IsActive() const { return m_bActive; }
  // A reward earned while the tag swings: one more swing later.
  void AddPendingTrigger() { ++m_nPending; }
  int GetPendingCount() const { return m_nPending; }

  bool IsOpen() const;
  bool IsOpening() const { return m_bOpening; }
  void SetOpening(bool opening) { m_bOpening = opening; }
  RewardsOpenButton* GetOpenButton() const { return m_poButton; }
  RewardsTriggerTextBox* GetTriggerList() const { return m_poList; }
  kivText* GetBalanceText() const { return m_poBalance; }
  kivView* GetBody() const { return m_poBody; }
  kivView* GetHoverView() const { return m_poHover; }

 private:
  RewardsOpenButton* m_poButton;
  kivText* m_poBalance;
  kivView* m_poBody;
  RewardsTriggerTextBox* m_poList;
  kivView* m_poHover;
  bool m_bOpening = false;
  bool m_bActive = true;
  int m_nPending = 0;
  int m_nPendingTimer = 0;
};
