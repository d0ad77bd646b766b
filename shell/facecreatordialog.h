// The face creator: the player builds a face piece by piece on a preview
// figure. One kind of piece is shown at a time as a grid of twelve
// thumbnails with page numbers; skin tones, arrows that move the current
// piece, a random face, a new face, loading, saving, no piece and the
// piece's position back where it was; where faces talk, a voice list with a
// sample button. Saved faces go to the faces folder with their voice, and to
// the dialog that opened the creator.
#pragma once

#include <cstdint>

#include "kivlib/kivcheckbox.h"
#include "kivlib/kivdialogbox.h"
#include "kivlib/kivview.h"
#include "shell/facerecord.h"

class FaceCreatorDialog;
class FaceCreatorFace;
struct FaceCreatorLayout;
class FMResourceManager;
class Player;
class kivText;

// One thumbnail of the grid: the piece's own pictures, the paired right-hand
// piece on the eyes and brows, and on the body and clothing pages a rim, a
// shade and the first clothing over the body.
class PieceSelectButton : public kivRadioButton {
 public:
  static constexpr int VIEW_COUNT = 9;

  explicit PieceSelectButton(FaceCreatorDialog* dialog);
  ~PieceSelectButton() override;

  // Makes the picture views in the button's plane.
  void CreateViews();
  void SetPiece(int kind, int index);
  void Click() override;
  // Where the thumbnail of place p sits.
  int GridX(int place) const;
  int GridY(int place) const;
  void Hide() override;

  int GetIndex() const { return m_nIndex; }
  int GetKind() const { return m_nKind; }
  kivView* GetPieceView(int i) const { return i >= 0 && i < VIEW_COUNT ? m_apoViews[i] : nullptr; }

 private:
  FaceCreatorDialog* m_poDialog;
  int32_t m_nIndex = -1;
  int32_t m_nKind = 0;
  kivView* m_apoViews[VIEW_COUNT] = {};
};

// A page number: the number centred in the middle of its picture.
class FaceCreatorDialogPageRadioButton : public kivRadioButton {
 public:
  void LayoutLabel() override;
};

// Where a product's face creator puts its controls, what its kind tabs
// are, and the words and numbers it uses for its voices and messages.
struct FaceCreatorLayout {
  struct Spot {
    int x;
    int y;
  };
  // The panel's size when its picture is missing.
  int width;
  int height;
  // The commands 1000 to 1009, in id order.
  Spot commands[10];
  // Up, down, left, right.
  Spot moves[4];
  Spot firstSkin;
  Spot skinStep;
  // The kinds with a tab, in the tabs' order, ended by -1; their pictures
  // follow on from firstTabView.
  int tabKinds[FACE_FEATURE_KINDS + 1];
  int32_t firstTabView;
  Spot firstTab;
  Spot tabStep;
  int tabsPerColumn;
  Spot title;
  Spot firstPageButton;
  Spot pageLabel;
  Spot pair;
  Spot firstSide;
  Spot voiceList;
  Spot voiceButton;
  Spot preview;
  // The grid's left edge and its two rows.
  int gridX;
  int gridTop;
  int gridBottom;
  // The voice list's item of voice v is voiceItemBase + v.
  int voiceItemBase;
  // The caption of the creator's messages.
  const char* caption;
  // The kind whose tab a new face opens on.
  int firstKind;

  static const FaceCreatorLayout& CardGames();
};

class FaceCreatorDialog : public kivDialogBox {
 public:
  // Control ids.
  static constexpr int ID_RANDOM = 1000;
  static constexpr int ID_NONE = 1001;
  static constexpr int ID_RESET = 1002;
  static constexpr int ID_NEW = 1003;
  static constexpr int ID_HELP = 1004;
  static constexpr int ID_LOAD = 1005;
  static constexpr int ID_SAVE = 1006;
  static constexpr int ID_CLOSE = 1007;
  static constexpr int ID_PREV_PAGE = 1008;
  static constexpr int ID_NEXT_PAGE = 1009;
  static constexpr int ID_UP = 1010;
  static constexpr int ID_DOWN = 1011;
  static constexpr int ID_LEFT = 1012;
  static constexpr int ID_RIGHT = 1013;
  static constexpr int ID_FIRST_SKIN = 1014;
  static constexpr int KIND_TAB_GROUP = 1018;
  static constexpr int PAGE_GROUP = 1020;
  static constexpr int ID_SIDE_LEFT = 1021;
  static constexpr int ID_SIDE_RIGHT = 1022;
  static constexpr int ID_SIDE_BOTH = 1023;
  static constexpr int ID_VOICE_LIST = 1024;
  static constexpr int ID_VOICE_BUTTON = 1025;
  static constexpr int SIDE_GROUP = 1026;
  // The kind tab of kind k is FIRST_KIND_TAB + k.
  static constexpr int FIRST_KIND_TAB = 1027;
  static constexpr int FIRST_PAGE_BUTTON = 1139;
  static constexpr int LAST_PAGE_BUTTON = 1238;
  static constexpr int FIRST_FRAME = 1239;
  static constexpr int FRAME_GROUP = 0;
  static constexpr int PAGE_BUTTONS = 21;
  static constexpr int PIECES_PER_PAGE = 12;
  static constexpr int HELP_TOPIC = 8;
  static constexpr int NAME_SIZE = 28;
  // Nudge directions.
  enum Direction { UP = 0, RIGHT = 1, DOWN = 2, LEFT = 3 };

  // faceFile: the face to edit; null or "" for a new one.
  FaceCreatorDialog(FMResourceManager* catalogue, const char* faceFile);
  ~FaceCreatorDialog() override;
  const FaceCreatorLayout& GetLayout() const { return *m_poLayout; }

  void Init() override;
  void HandleEvent(kivEvent& event) override;
  // -1 (the save that the version dialog finished) does nothing more.
  void ButtonClicked(int id) override;
  void CheckBoxChanged(int id) override;
  void DropListChanged(int item, int id) override;

  // Shows the dialog and the face.
  void RefreshFace();
  void NewFace();
  // The new-face command: a new face with no file and nothing to save.
  void StartNewFace();
  bool LoadFace(const char* faceFile);
  bool WriteFace(const char* faceFile);
  // Saves over the face being edited, or as a new face.
  bool SaveEdited(bool asNew);
  // Whether a command that would drop the face may go on; asks, saves or
  // opens the version dialog first when the face has changed.
  bool AskToSave(bool askFirst, int command);
  void RandomFace();
  void SelectKind(int kind);
  // first: the catalogue index of the page's first piece; -1 the page of the
  // current piece.
  void ShowPiecePage(int first, bool keepPageButtons);
  void SetSkinButtons(int skin);
  void ApplyPiece(PieceSelectButton* button);
  void RemovePiece();
  void ResetPosition();
  void Nudge(int direction);
  void TurnPage(bool forward);
  void UpdateMoveButtons();
  // A thumbnail of place p (or its frame) was clicked.
  void ChoosePiece(int place, bool fromFrame);

  void OpenLoadDialog();
  void CloseLoadDialog(const char* faceFile);
  void OpenVersionDialog(int command);
  void CloseVersionDialog();

  // What the load and version dialogs and the tests use.
  const char* GetFaceFile() const { return m_szFaceName; }
  const FaceRecord& GetSavedRecord() const { return m_oSavedRecord; }
  const FaceRecord& GetCurrentRecord() const;
  FaceCreatorFace* GetFace() const { return m_poFace; }
  Player* GetPreviewPlayer() const { return m_poPlayer; }
  FMResourceManager* GetCatalogue() const { return m_poCatalogue; }
  int GetCurrentKind() const { return m_nCurrentKind; }
  int GetSelectedIndex() const { return m_nSelectedIndex; }
  int GetPage() const { return m_nPage; }
  int GetPageCount() const;
  PieceSelectButton* GetPieceButton(int place) const;
  kivRadioButton* GetPageButton(int n) const;
  // The side of an eye or brow pair the edits act on: ID_SIDE_LEFT,
  // ID_SIDE_RIGHT or ID_SIDE_BOTH.
  int GetSide();
  // The voice shown in the voice list; 33 without one.
  int GetShownVoice();

 protected:
  // A product's creator with its own layout (which must outlive it).
  FaceCreatorDialog(FMResourceManager* catalogue, const char* faceFile, const FaceCreatorLayout& layout);
  // The page number buttons.
  virtual kivRadioButton* MakePageButton();

 private:
  // The torso the clothing lists are for: the face's.
  int32_t CurrentTorso() const;
  bool IsPairedKind(int kind) const;
  int LeftKindOf(int kind) const;
  int RightKindOf(int kind) const;
  void SetPieceOrNone(int kind, int32_t piece);
  void RenumberPageButtons();
  void UncheckFrames();
  kivRadioButton* GetFrame(int place);
  void ShowVoice(int voice);
  // The face's record as last saved or loaded, and the random face's.
  void MarkSaved();

  char m_szFaceName[NAME_SIZE] = {};
  Player* m_poPlayer = nullptr;
  FaceCreatorFace* m_poFace = nullptr;
  FaceRecord m_oSavedRecord;
  FaceRecord m_oRandomRecord;
  int32_t m_nCurrentKind = 0;
  int32_t m_nSelectedIndex = -1;
  int32_t m_nPage = 0;
  kivButton* m_poPrevPageButton = nullptr;
  kivButton* m_poNextPageButton = nullptr;
  kivButton* m_apoMoveButtons[4] = {};
  kivView m_oTitleView;
  kivButton* m_apoSkinButtons[4] = {};
  kivRadioButtonGroup* m_poKindTabs = nullptr;
  kivRadioButtonGroup* m_poPageNumberButtons = nullptr;
  kivRadioButtonGroup* m_poSideChoice = nullptr;
  kivRadioButtonGroup* m_poFrames = nullptr;
  kivRadioButtonGroup* m_poPieceGroup = nullptr;
  kivView* m_poPairView = nullptr;
  kivText* m_poPageLabel = nullptr;
  FMResourceManager* m_poCatalogue;
  const FaceCreatorLayout* m_poLayout;
  // Set while the dialog checks its own buttons.
  bool m_bBusy = false;
  // A record of none, for the face before Init made it.
  FaceRecord m_oEmpty;
};
