// The casino's face maker: the shared face creator with the casino's
// catalogue (each torso lists the clothing that goes with it, nothing is
// locked), its smaller layout and its wider stacking of the face's views.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "shell/facecatalogue.h"
#include "shell/facecreator.h"
#include "shell/facecreatordialog.h"

// The catalogue read from the first "INI " resource of 1020009 down to
// 1020000: ten plain lists and the torsos, each with its own clothing.
class FaceMakerCatalogue : public FMResourceManager {
 public:
  static constexpr int32_t FIRST_CATALOGUE_RESOURCE = 1020000;
  static constexpr int CATALOGUE_RESOURCES = 10;
  // The longest torso line read, and the longest entry of it.
  static constexpr int MAX_TORSO_TEXT = 255;
  static constexpr int MAX_ENTRY = 50;

  FaceMakerCatalogue();

  bool HasAnyPieces() const override;
  int GetCount(int kind, int32_t torso = 0) const override;
  int32_t GetPiece(int kind, int index, int32_t torso = 0) const override;
  int FindIndex(int kind, int32_t piece, int32_t torso = 0) const override;
  bool IsPieceAvailable(int kind, int index, Player* player = nullptr, int32_t piece = 0) const override;
  bool HasClothingPerTorso() const override { return true; }
  // The torso entry whose number matches modulo 100000; -1 for none.
  int FindTorso(int32_t torso) const;
  // The resource the catalogue came from; 0 when none was found.
  int32_t GetCatalogueResource() const { return m_nResource; }

  // The CLOTHING keys a torso line names: the torso's number and the one
  // character after it are skipped, the rest is split at blanks into
  // numbers and ranges "a-b" (both ends in).
  static std::vector<int> ParseClothingKeys(const char* text);

 private:
  struct Torso {
    int32_t piece;
    std::vector<int32_t> clothing;
  };
  const std::vector<int32_t>* ListOf(int kind, int32_t torso) const;

  int32_t m_nResource = 0;
  std::vector<Torso> m_aTorsos;
  std::vector<int32_t> m_aLists[FACE_FEATURE_KINDS];
};

// A made face in the casino: its views stack with wider gaps.
class FaceMakerFace : public FaceCreatorFace {
 public:
  int GetPriorityStep(int view) const override;
  static int CasinoPriorityStep(int view);
};

// The page numbers of the face maker.
class FaceMakerDialogPageRadioButton : public FaceCreatorDialogPageRadioButton {};

// The face maker's dialog: owns the catalogue it is given.
class FaceMakerDialog : public FaceCreatorDialog {
 public:
  FaceMakerDialog(FMResourceManager* catalogue, const char* faceFile);
  ~FaceMakerDialog() override;

  static const FaceCreatorLayout& CasinoLayout();

 protected:
  kivRadioButton* MakePageButton() override;

 private:
  std::unique_ptr<FMResourceManager> m_poOwnedCatalogue;
};
