// The hall of fame on screen: the ten records in two columns of framed
// plaques, each with its title, holder, figure, game and date, and the
// holder drawn as they were when they set it (portrait, made face or the
// computer gambler's figure). Its close button in the corner, Escape or a
// click anywhere closes it.
#pragma once

#include "kivlib/kivdialogbox.h"
#include "casino/halloffame.h"

class FaceCreatorFace;
class Player;
class kivView;

class CasinoHallOfFameDialog : public kivDialogBox {
 public:
  static constexpr int DIALOG_VIEW = 3207406;
  static constexpr int OVERLAY_BACK_VIEW = 3207408;
  static constexpr int OVERLAY_FRONT_VIEW = 3207407;
  static constexpr int FRAME_VIEW = 3207409;
  static constexpr int TEXT_FONT = 31;
  static constexpr int GAME_FONT = 68;
  static constexpr int DATE_FONT = 47;
  // The close button over the top right corner, above the frames.
  static constexpr int CLOSE_BUTTON = 3;
  static constexpr int CLOSE_VIEW = 1092;
  static constexpr int CLOSE_X = 612;
  static constexpr int CLOSE_Y = 6;
  static constexpr int CLOSE_PRIORITY = 300;
  // The frames' view ids, one per record (the overlays are 1 and 2).
  static constexpr int FRAME_ID = 20;
  // The text ids of a record: 100 + 10 * rec, then + 1..4.
  enum RecordText { TITLE = 0, HOLDER = 1, VALUE = 2, GAME = 3, DATE = 4 };

  explicit CasinoHallOfFameDialog(HallOfFame& hallOfFame);
  ~CasinoHallOfFameDialog() override;
  CasinoHallOfFameDialog(const CasinoHallOfFameDialog&) = delete;
  CasinoHallOfFameDialog& operator=(const CasinoHallOfFameDialog&) = delete;

  void Init() override;
  void HandleEvent(kivEvent& event) override;
  // Fills the records' texts and pictures from the hall of fame, then shows
  // the dialog.
  void Show();
  void UpdateRecords();

  // Two columns of five records, their frames inside the panel and their
  // texts clear of the close button in the top right corner.
  static int RecordX(int rec) { return rec % 2 == 0 ? 122 : 435; }
  static int RecordY(int rec) { return 19 + 94 * (rec / 2); }
  static int PictureX(int rec) { return rec % 2 == 0 ? 12 : 325; }
  static int PictureY(int rec) { return 20 + 94 * (rec / 2); }
  static int TextId(int rec, RecordText text) { return 100 + 10 * rec + text; }

  FaceCreatorFace* GetFace(int rec) const { return m_apFaces[rec]; }
  kivView* GetPortraitBack(int rec) const { return m_apPortraitBack[rec]; }
  kivView* GetPortraitFront(int rec) const { return m_apPortraitFront[rec]; }
  Player* GetHolder(int rec) const { return m_apHolders[rec]; }
  bool IsDone() const { return m_bDone; }
  // The hall of fame closed it or is going.
  void Detach() { m_poHall = nullptr; }

 private:
  void DrawRecord(int rec);
  void DeleteFigures();

  HallOfFame* m_poHall;
  bool m_bDone = false;
  FaceCreatorFace* m_apFaces[HOF_NUM_RECORDS] = {};
  kivView* m_apPortraitBack[HOF_NUM_RECORDS] = {};
  kivView* m_apPortraitFront[HOF_NUM_RECORDS] = {};
  Player* m_apHolders[HOF_NUM_RECORDS] = {};
};
