/*
 * Runs the shop screen: it turns clicks on category and ware buttons into selections, charges the
 * player's money for them and redraws what the buttons, captions and house show. Load must come
 * first and OnLoaded after it, because the dialog's controls have to exist before the house is put
 * among them. Mode, category and money live in the player's profile, chosen house elements in
 * m_house and chosen extras in m_chosenExtras. OnCommand changes that state and then runs
 * UpdateBuyState, RefreshWares and RefreshCaptions, in that order, to bring the screen in line
 * with it.
 */
#include "bonus/ui/houseshop.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>

#include "bonus/engine/htmllog.h"
#include "bonus/engine/imagepack.h"
#include "bonus/engine/sound.h"
#include "bonus/ui/button.h"
#include "bonus/ui/fontset.h"
#include "bonus/ui/gameapplication.h"
#include "bonus/ui/gamecontext.h"
#include "bonus/ui/profile.h"
#include "bonus/ui/screenhelpers.h"

using screens::Named;
using screens::NumberAfter;

namespace {

constexpr int kKeyEscape = 27;
// Numbers handed to ShowScreen or SetNextScreens, except kMainMenu, which Redraw compares with the
// next screen of the closed local menu.
constexpr int16_t kLocalMenu = 39, kReleasePictures = 55, kHouseHelp = 57, kMainMenu = 25, kApplyCardBack = 64;
constexpr int32_t kClickSound = 2, kBuySound = 20;
// shopCategory indexes the three tables below in mansion mode, so their rows must stay in the same
// order as the categories.
constexpr int32_t kCategories = 4;
// The bonus games the shop offers: the five of the story, at their gentle pace.
constexpr int32_t kOfferedGames = 5;

const char* const kCategoryBoxes[kCategories] = {"chkImprov", "chkFurniture", "chkPlants", "chkIfun"};
const char* const kMansionIcons[kCategories] = {"I_IMPROV", "I_FURNITURE", "I_PLANTS", "I_FUN"};
const char* const kMansionHeadings[kCategories] = {"KDG2_M_Impr", "KDG2_M_Furn", "KDG2_M_Plants", "KDG2_M_Fun"};

// The name is held in a local CString so that its text stays valid during the comparison.
bool StartsWith(const CControl* control, const char* prefix) {
  const CString held = control->GetName();
  return std::strncmp(held.GetText(), prefix, std::strlen(prefix)) == 0;
}

// The cast to unsigned char is needed because tolower is undefined for negative values, which a
// plain char above 127 can be.
std::string Lower(const char* text) {
  std::string out;
  for (const char* p = text; *p; ++p) out += static_cast<char>(std::tolower(static_cast<unsigned char>(*p)));
  return out;
}

}  // namespace

// The house's elements leave the screen before m_house is destroyed. RequestClose may already have
// removed them, so RemoveFromScreen can run twice for one shop.
CHouseShop::~CHouseShop() { m_house.RemoveFromScreen(); }

// Gives a reference into the profile, so assigning shopMode, shopCategory or money through it
// changes the player's own state at once.
PlayerState& CHouseShop::Player() const { return GetContext()->GetProfile()->Current(); }

int32_t CHouseShop::GetMode() const { return Player().shopMode; }

int32_t CHouseShop::GetCategory() const { return Player().shopCategory; }

// Null when the dialog has no such control or it is not a CButton, so callers test the result
// before use.
CButton* CHouseShop::Ware(int32_t i) const {
  char name[24];
  std::snprintf(name, sizeof name, "chkWare_%ld", static_cast<long>(i));
  return dynamic_cast<CButton*>(FindControl(name));
}

// Built afresh at every call. Positions in the list shift once an element is bought, so an index
// must not be kept across a purchase.
std::vector<CHouseElement*> CHouseShop::Unbought() {
  std::vector<CHouseElement*> list;
  m_house.CollectUnbought(list, GetCategory());
  return list;
}

void CHouseShop::PlayShopSound(int32_t number) {
  if (GetContext() && GetContext()->GetSoundEngine()) GetContext()->GetSoundEngine()->PlaySound(number, 0);
}

// ---- Opening ----------------------------------------------------------------

int32_t CHouseShop::Load(CGameContext* context) {
  if (!context) return 0;
  CImagePack* pack = context->GetImagePack();
  PackFailure failure;
  // Pictures come before the dialog file, and a result other than 1 is a failure that ends loading
  // here.
  if (!pack || pack->TryLoadRange(kFolder, kFirstImage, kLastImage, &failure) != 1) {
    if (context->GetLog()) context->GetLog()->Error("Cannot load the house pictures, %s", kFolder);
    return 0;
  }
  if (!LoadCfg(context, 0, 0, "selvo_house.cfg", 1)) return 0;
  // The prices can be read once LoadCfg has succeeded. A missing entry gives a price of 0.
  m_cardCost = GetCfg().GetI("Dialog.iCardCost", 0);
  m_gameCost = GetCfg().GetI("Dialog.iGameCost", 0);
  PlayerState& player = Player();
  // The range test matters because RefreshCaptions stores -1 as the category when nothing is left
  // to sell, and that value can still be in the profile when the shop opens again.
  if (CControl* mode = FindControl(player.shopMode == UNLOCK ? "chkUnlockable" : "chkMansion")) {
    mode->SetChecked(1);
    if (player.shopCategory >= 0 && player.shopCategory < kCategories)
      if (CControl* box = FindControl(kCategoryBoxes[player.shopCategory])) box->SetChecked(1);
  }
  // The category marks only show the category: the tiles take the clicks.
  for (const char* name : kCategoryBoxes)
    if (CControl* box = FindControl(name)) box->SetDisabled();
  RefreshWares();
  UpdateBuyState();
  RefreshCaptions();
  // Extras chosen on an earlier visit do not carry over.
  m_chosenExtras.clear();
  std::vector<std::string> front = {"controls_background", "btnHelp", "cptGroup3", "lblAvailableSum", "lblCost",
                                    "lblCostSum",          "btnBuy",  "btnSkip"};
  for (int32_t i = 0; i < kCategories; ++i) front.push_back("chkUpgrType_" + std::to_string(i));
  for (int32_t i = 0; i < kWares; ++i) front.push_back("chkWare_" + std::to_string(i));
  // Taking a control out and adding it again moves it behind the others in the dialog's order. The
  // list is worked through from its start, so the background comes before the buttons that lie on
  // it.
  for (const std::string& name : front) {
    if (CControl* control = FindControl(name.c_str())) {
      RemoveObject(control);
      AddObject(control);
    }
  }
  // The shop plays its own sounds: only the focus sound is the dialog's.
  soundFlags = 2;
  return 1;
}

int32_t CHouseShop::OnLoaded() {
  CGameContext* context = GetContext();
  CImagePack* pack = context->GetImagePack();
  m_house.SetRecords(Player().house);
  // Three outcomes: a missing picture saves and ends the program, another failure is logged and
  // returns 0, and LOADED goes on to build the screen.
  const int32_t loaded = m_house.Load(ElementFile(), pack, context->GetLog());
  if (loaded == CHouse::MISSING_PICTURE) {
    // The house cannot be drawn without its pictures: the player's progress
    // is written before the program ends.
    m_missingPicture = true;
    if (context->GetLog()) context->GetLog()->Error("The house has no picture %s", m_house.GetMissingPicture().c_str());
    const std::string alert = "The house shop cannot open: its picture \"" + m_house.GetMissingPicture() +
                              "\" is missing.\n\nYour progress has been saved. Please reinstall Selvo Solitaire.";
    if (GameApplication* app = screens::AppOf(context)) app->SaveAndExit(alert.c_str());
    return 0;
  }
  if (loaded != CHouse::LOADED) {
    if (context->GetLog()) context->GetLog()->Error("Error parsing file %s", ElementFile());
    return 0;
  }
  // The controls are gathered before anything is moved, because removing and adding inside the
  // index loop would shift the positions GetControl counts by.
  std::vector<CControl*> inFront;
  for (int32_t i = 0; i < GetControlCount(); ++i) {
    CControl* control = GetControl(i);
    if (StartsWith(control, "controls_frame_") || StartsWith(control, "cptBigGroup1") || StartsWith(control, "people_"))
      inFront.push_back(control);
  }
  // The house goes in between the two steps: the frame, heading and people controls are added
  // again after it and so end up in front of its elements.
  m_house.AttachTo(this);
  for (CControl* control : inFront) {
    RemoveObject(control);
    AddObject(control);
  }
  // Index of the first of six pictures in a row. If it is 40, checks gets 40 to 45 and the button
  // look gets 40 to 42. With no such picture the ware boxes keep the look they were loaded with.
  const int32_t tile = pack ? pack->FindImage("CHECKBOX_2", 0, 0x8000) : -1;
  for (int32_t i = 0; i < kWares; ++i) {
    auto* box = dynamic_cast<CCheckBox*>(Ware(i));
    if (!box || tile < 0) continue;
    int16_t checks[6];
    for (int16_t k = 0; k < 6; ++k) checks[k] = static_cast<int16_t>(tile + k);
    CButton::Look look;
    for (int16_t k = 0; k < 3; ++k) look.images[k] = checks[k];
    CButton::Placement placement;
    placement.captionCode = 1;
    placement.captionOffset = -5;
    // Init gets the box's present position back, so only the look changes and not the place.
    box->Init("", pack, context->GetFonts() ? context->GetFonts()->GetFont(0) : nullptr, box->PosX(), box->PosY(), look,
              checks, placement);
  }
  SetMoneyLabel("lblAvailableSum", Player().money);
  SetMoneyLabel("lblCostSum", m_house.GetSelectedCost());
  UpdateBuyState();
  RefreshCaptions();
  return 1;
}

int CHouseShop::Update() {
  // The tune is asked for at each update while the dialog is still opening.
  if (IsOpening() && GetContext()) GetContext()->SelectTune(0, 0);
  return CDialog::Update();
}

int CHouseShop::OnMouseHover(int x, int y) {
  // The position is stored before the captions are refreshed, because RefreshWareStates uses it to
  // find a disabled ware under the mouse.
  m_mouseX = x;
  m_mouseY = y;
  RefreshCaptions();
  return CDialog::OnMouseHover(x, y);
}

int CHouseShop::OnKeyDown(int key) {
  // The dialog handles the key first. Escape then opens the local menu over the shop without
  // closing it, and the result is 0 whatever the dialog returned.
  CDialog::OnKeyDown(key);
  if (key == kKeyEscape) {
    if (GameApplication* app = screens::AppOf(GetContext())) app->ShowScreen(kLocalMenu);
  }
  return 0;
}

void CHouseShop::Redraw(CDialog* closed) {
  if (!closed) return;
  // Both tests are needed: leaving the local menu for another screen keeps the shop open, and only
  // its way to the main menu closes the shop as well.
  if (closed->GetFileName() == "local_menu.cfg" && closed->GetNextScreen0() == kMainMenu) RequestClose();
  CDialog::Redraw(closed);
}

void CHouseShop::RequestClose() {
  // The house's elements are taken off before the dialog begins to close.
  m_house.RemoveFromScreen();
  CDialog::RequestClose();
}

// ---- Commands ---------------------------------------------------------------

int32_t CHouseShop::OnCommand(CControl* control) {
  if (!control || !GetContext()) return 1;
  PlayerState& player = Player();
  GameApplication* app = screens::AppOf(GetContext());
  bool bought = false;
  if (Named(control, "btnBuy")) {
    Buy();
    // Runs after Buy, so the elements just paid for are no longer in the unbought list and are not
    // hidden with the rest.
    ClearSelection();
    bought = true;
  } else if (Named(control, "btnSkip")) {
    // Leaving drops the selection and returns early, past the click sound and the refreshes at the
    // end, since the screen is closing.
    ClearSelection();
    SetResult(0);
    SetNextScreens(kReleasePictures, 0);
    if (app) app->ShowScreen(kApplyCardBack);
    RequestClose();
    return 1;
  } else if (Named(control, "btnHelp")) {
    if (app) app->ShowScreen(kHouseHelp);
  } else if (Named(control, "chkMansion") || Named(control, "chkUnlockable")) {
    const int32_t mode = Named(control, "chkMansion") ? MANSION : UNLOCK;
    if (mode != player.shopMode) {
      // The selection must be cleared before the mode or category changes. ClearSelection finds
      // the elements to hide through the player's current category, so after the change it would
      // hide the wrong group and leave the old choices standing in the house.
      ClearSelection();
      player.shopMode = mode;
      player.shopCategory = 0;
    }
    // The two boxes act as one choice.
    if (CControl* mansion = FindControl("chkMansion")) mansion->SetChecked(mode == MANSION);
    if (CControl* unlock = FindControl("chkUnlockable")) unlock->SetChecked(mode == UNLOCK);
  } else {
    const int32_t category = NumberAfter(control, "chkUpgrType_");
    // A click on the current category keeps the selection. RefreshCategoryButtons sets its check
    // mark again later.
    if (category >= 0 && category < kCategories && category != player.shopCategory) {
      ClearSelection();
      player.shopCategory = category;
    }
    const int32_t slot = NumberAfter(control, "chkWare_");
    if (slot >= 0 && slot < kWares) {
      const int32_t item = ItemAtSlot(slot);
      const bool checked = control->IsChecked();
      // In mansion mode item is a position in the unbought list, and the house itself keeps the
      // selection by element name. The bounds test covers a slot past the end, for which item is
      // -1.
      if (player.shopMode == MANSION) {
        std::vector<CHouseElement*> list = Unbought();
        if (item >= 0 && item < static_cast<int32_t>(list.size()) && list[static_cast<size_t>(item)]->GetRecord()) {
          const char* name = list[static_cast<size_t>(item)]->GetRecord()->name;
          if (checked) m_house.SelectByName(name);
          else m_house.UnselectByName(name);
        }
        SetMoneyLabel("lblCostSum", m_house.GetSelectedCost());
      } else if (item >= 0) {
        auto found = std::find(m_chosenExtras.begin(), m_chosenExtras.end(), item);
        // Unchecking takes the extra out and checking adds it if it is not there yet, so a number
        // stands in the list at most once and is counted once in the price.
        if (!checked) {
          if (found != m_chosenExtras.end()) m_chosenExtras.erase(found);
        } else if (found == m_chosenExtras.end()) {
          const bool cardBack = player.shopCategory != 0;
          if (!cardBack || (item < PlayerState::kCardBacks && !player.cardBackUnlocked[item])) m_chosenExtras.push_back(item);
        }
        // Category 0 sells bonus games and the other one card backs. Three backs at 200 show a
        // cost of 600. UpdateBuyState picks its price by the same test, so the two must change
        // together.
        const int32_t each = player.shopCategory == 0 ? m_gameCost : m_cardCost;
        SetMoneyLabel("lblCostSum", static_cast<int32_t>(m_chosenExtras.size()) * each);
      }
      SetMoneyLabel("lblAvailableSum", player.money);
    }
  }
  PlayShopSound(bought ? kBuySound : kClickSound);
  UpdateBuyState();
  // RefreshWares puts the ware buttons back to normal, and RefreshCaptions then disables those the
  // player cannot take. The other way round, the unaffordable wares would look buyable.
  RefreshWares();
  RefreshCaptions();
  return 1;
}

// Does not compare the cost with the money. It relies on UpdateBuyState keeping "btnBuy" disabled
// while the selection costs more than the player has.
void CHouseShop::Buy() {
  PlayerState& player = Player();
  if (player.shopMode == MANSION) {
    // BuySelected returns what the purchase costs, and that amount comes off the money.
    player.money -= m_house.BuySelected();
    SetMoneyLabel("lblCostSum", m_house.GetSelectedCost());
  } else {
    int32_t total = 0;
    for (int32_t item : m_chosenExtras) {
      if (player.shopCategory == 0) {
        if (item >= 0 && item < PlayerState::kBonusGames) {
          player.bonusGameUnlocked[item] = 1;
          total += m_gameCost;
        }
      } else if (item >= 0 && item < PlayerState::kCardBacks && !player.cardBackUnlocked[item]) {
        player.cardBackUnlocked[item] = 1;
        total += m_cardCost;
      }
    }
    m_chosenExtras.clear();
    player.money -= total;
    PlayShopSound(kBuySound);
  }
  SetMoneyLabel("lblAvailableSum", player.money);
  UpdateBuyState();
}

void CHouseShop::ClearSelection() {
  m_chosenExtras.clear();
  SetMoneyLabel("lblCostSum", 0);
  for (int32_t i = 0; i < kWares; ++i)
    if (CButton* box = Ware(i); box && box->IsChecked()) box->SetChecked(0);
  // Elements chosen but not bought disappear from the picture. This reaches the current category
  // alone, which is why callers clear before they switch.
  for (CHouseElement* element : Unbought()) element->Hide();
}

// ---- What the screen shows --------------------------------------------------

std::string CHouseShop::MoneyText(int32_t amount) const {
  const char* prefix = screens::Text(GetContext(), "labelMoneyPrefix");
  const char* suffix = screens::Text(GetContext(), "labelMoneySuffix");
  char number[24];
  std::snprintf(number, sizeof number, "%ld", static_cast<long>(amount));
  return std::string(prefix ? prefix : "") + number + (suffix ? suffix : "");
}

void CHouseShop::SetMoneyLabel(const char* name, int32_t amount) {
  CControl* control = FindControl(name);
  if (!control) return;
  control->SetCaption(MoneyText(amount).c_str());
  control->MarkChanged();
}

void CHouseShop::Describe(const HouseElementRecord& record) {
  CControl* control = FindControl("cptGroup3");
  if (!control) return;
  // Description texts are looked up by the element's name in lower case, so a record's name may
  // use capitals but its text key must not.
  const char* description = screens::Text(GetContext(), Lower(record.name).c_str());
  const char* price = screens::Text(GetContext(), "shop_price");
  const std::string text = std::string(description ? description : "") + "\n" + (price ? price : "") + " " +
                           MoneyText(record.price);
  control->SetCaption(text.c_str());
  control->MarkChanged();
}

void CHouseShop::SetCaptionText(const char* name, const char* key) {
  CControl* control = FindControl(name);
  if (!control) return;
  // A null key, or a key without a text, empties the caption. RefreshCaptions uses this to clear
  // headings.
  const char* text = key ? screens::Text(GetContext(), key) : nullptr;
  control->SetCaption(text ? text : "");
  control->MarkChanged();
}

// In unlock mode it counts through the extras still locked. With items 0 and 2 unlocked, slot 0 is
// item 1 and slot 1 is item 3. A chosen extra stays locked until bought, so slots do not move
// while the player is choosing. A category of -1 gives -1 for every slot.
int32_t CHouseShop::ItemAtSlot(int32_t slot) {
  const PlayerState& player = Player();
  if (player.shopMode < 0 || player.shopCategory < 0 || slot < 0) return -1;
  if (player.shopMode == MANSION) return slot < static_cast<int32_t>(Unbought().size()) ? slot : -1;
  const bool games = player.shopCategory == 0;
  const int32_t count = games ? PlayerState::kBonusGames : PlayerState::kCardBacks;
  int32_t seen = 0;
  for (int32_t item = 0; item < count; ++item) {
    const uint8_t unlocked = games ? player.bonusGameUnlocked[item] : player.cardBackUnlocked[item];
    if (unlocked) continue;
    if (seen++ == slot) return item;
  }
  return -1;
}

// Also brings back a disabled or hidden button, which is how RefreshWares undoes the state of the
// last category and how "btnBuy" is enabled.
void CHouseShop::ResetWareBox(CControl* button) {
  if (!button) return;
  if (!button->IsHighlighted()) button->SetHighlighted();
  button->SetNormal();
  button->MarkChanged();
  button->Update();
}

void CHouseShop::UpdateBuyState() {
  const PlayerState& player = Player();
  CImagePack* pack = GetContext()->GetImagePack();
  if (CControl* people = FindControl("people_")) {
    screens::ShowPicture(people, pack, pack ? pack->FindImage("N_PEOPLE", 0, 0x8000) : -1);
    // The people appear once the house is complete and stay hidden until then.
    if (m_house.IsComplete()) {
      people->SetNormal();
    } else {
      people->Hide();
    }
    people->MarkChanged();
  }
  CControl* buy = FindControl("btnBuy");
  if (!buy) return;
  const int32_t cost = m_house.GetSelectedCost();
  // Exact money is enough: 300 pays for 300. With no money at all the button stays disabled, even
  // for a selection that costs nothing.
  bool enabled = player.money != 0 && player.money >= cost && m_house.GetSelectedCount() > 0;
  // In unlock mode this result replaces the house's one. Two backs at 150 need 300, so 299 leaves
  // the button disabled.
  if (player.shopMode == UNLOCK) {
    const int32_t n = static_cast<int32_t>(m_chosenExtras.size());
    const int32_t extrasCost = n * (player.shopCategory != 0 ? m_cardCost : m_gameCost);
    enabled = player.money != 0 && player.money >= extrasCost && n != 0;
  }
  // The button is touched only when its state has to change, so one that is already enabled keeps
  // its present look.
  if (enabled && buy->IsDisabled()) ResetWareBox(buy);
  else if (!enabled && !buy->IsDisabled()) buy->SetDisabled();
}

void CHouseShop::RefreshCaptions() {
  PlayerState& player = Player();
  // A category with nothing left to sell is no longer chosen. In unlock mode
  // the test is of the extras themselves: whether the house's group of the
  // same number is finished says nothing about the bonus games or backs.
  if (player.shopCategory >= 0) {
    // ItemAtSlot(0) is negative exactly when no extra of the category is still locked. The -1
    // written below goes into the profile, and from then on the category buttons show no mark
    // until another category is picked.
    const bool empty = player.shopMode == UNLOCK ? ItemAtSlot(0) < 0 : Unbought().empty();
    if (empty) player.shopCategory = -1;
  }
  if (FindControl("cptGroup1")) {
    const int32_t category = player.shopCategory;
    if (player.shopMode == MANSION) {
      SetCaptionText("cptGroup1", "KDGroup1_mansion");
      SetCaptionText("cptBigGroup1", "build_your_mansion");
      SetCaptionText("cptGroup2", category >= 0 && category < kCategories ? kMansionHeadings[category] : nullptr);
    } else {
      SetCaptionText("cptGroup1", "KDGroup1_unlock");
      SetCaptionText("cptBigGroup1", "purchase_your_bonus");
      SetCaptionText("cptGroup2", category == 0 ? "KDG2_U_Bonus" : category == 1 ? "KDG2_U_Back" : nullptr);
      SetCaptionText("cptGroup3", nullptr);
    }
  }
  // Comes last because it decides what "cptGroup3" finally says.
  RefreshWareStates();
}

void CHouseShop::RefreshWareStates() {
  const PlayerState& player = Player();
  bool described = false;
  if (player.shopMode == UNLOCK) {
    for (int32_t i = 0; i < kWares; ++i) {
      CButton* box = Ware(i);
      if (!box) continue;
      // A slot without an extra cannot be clicked. A disabled one that has an extra again is
      // restored, unless it is highlighted.
      if (ItemAtSlot(i) < 0) box->SetDisabled();
      else if (box->IsDisabled() && !box->IsHighlighted()) ResetWareBox(box);
    }
  } else {
    std::vector<CHouseElement*> list = Unbought();
    // What remains after the present choice. With 500 in hand and 300 chosen, 200 is left, so an
    // unchecked ware at 250 is disabled. A checked ware counts as affordable, so that the player
    // can take it back.
    const int32_t left = player.money - m_house.GetSelectedCost();
    for (int32_t i = 0; i < kWares && i < static_cast<int32_t>(list.size()); ++i) {
      CButton* box = Ware(i);
      const HouseElementRecord* record = list[static_cast<size_t>(i)]->GetRecord();
      if (!box || !record) continue;
      // A disabled button is described from the stored mouse position, so the player can still
      // read the price of something out of reach.
      if (box->IsDisabled() && box->GetRect().Contains(static_cast<int16_t>(m_mouseX), static_cast<int16_t>(m_mouseY))) {
        Describe(*record);
        described = true;
      }
      if (box->IsHidden()) continue;
      const bool affordable = box->IsChecked() || left >= record->price;
      if (!affordable || !m_house.CanBuy(list[static_cast<size_t>(i)])) {
        box->SetDisabled();
      } else if (box->IsDisabled()) {
        ResetWareBox(box);
      }
      if (box->IsHighlighted()) {
        Describe(*record);
        described = true;
      }
    }
  }
  // With no ware under the mouse or highlighted, the description of the last one is removed.
  if (!described) SetCaptionText("cptGroup3", nullptr);
}

void CHouseShop::RefreshWares() {
  const PlayerState& player = Player();
  CImagePack* pack = GetContext()->GetImagePack();
  auto image = [pack](const std::string& name) {
    return static_cast<int16_t>(pack ? pack->FindImage(name.c_str(), 0, 0x8000) : -1);
  };
  SetCaptionText("cptGroup3", nullptr);
  RefreshCategoryButtons();
  std::vector<CHouseElement*> list = Unbought();
  for (int32_t i = 0; i < kWares; ++i) {
    CButton* box = Ware(i);
    if (!box) continue;
    // Each button starts from its normal look, since it may have been hidden or disabled for the
    // previous category.
    ResetWareBox(box);
    if (player.shopMode == UNLOCK) {
      const int32_t item = ItemAtSlot(i);
      int16_t icon = -1;
      if (item >= 0 && player.shopCategory != 0) {
        // Items count from 0 and these pictures from 1: item 0 shows BACK_ICON_1.
        icon = image("BACK_ICON_" + std::to_string(item + 1));
      } else if (item >= 0 && item < kOfferedGames) {
        // The game pictures are numbered backwards: item 0 shows HOUSE_ICON_5 and item 4 shows
        // HOUSE_ICON_1. A later item gets no picture, so its button is hidden below.
        icon = image("HOUSE_ICON_" + std::to_string(kOfferedGames - item));
      }
      box->SetIcon(icon);
      if (icon < 0) box->Hide();
    } else if (player.shopCategory >= 0 && i < static_cast<int32_t>(list.size()) &&
               list[static_cast<size_t>(i)]->GetRecord()) {
      // The icon's name is the element's in upper case.
      std::string upper = "I_";
      for (const char* p = list[static_cast<size_t>(i)]->GetRecord()->name; *p; ++p)
        upper += static_cast<char>(std::toupper(static_cast<unsigned char>(*p)));
      box->SetIcon(image(upper));
    } else {
      // In mansion mode an empty slot loses its icon and is disabled but not hidden, unlike in
      // unlock mode.
      box->SetIcon(-1);
      box->SetDisabled();
    }
  }
}

void CHouseShop::RefreshCategoryButtons() {
  const PlayerState& player = Player();
  CImagePack* pack = GetContext()->GetImagePack();
  for (int32_t i = 0; i < kCategories; ++i) {
    char name[24];
    std::snprintf(name, sizeof name, "chkUpgrType_%ld", static_cast<long>(i));
    auto* box = dynamic_cast<CButton*>(FindControl(name));
    if (!box) continue;
    // Undoes the hiding that unlock mode applies to the buttons it has no category for.
    box->SetNormal();
    const char* icon = player.shopMode == MANSION ? kMansionIcons[i] : i == 0 ? "I_CARD_GAMES" : i == 1 ? "I_CARDS" : nullptr;
    box->SetIcon(static_cast<int16_t>(icon && pack ? pack->FindImage(icon, 0, 0x8000) : -1));
    if (!icon) box->Hide();
    // A category of -1 matches no button, so none is marked.
    box->SetChecked(i == player.shopCategory);
    if (CControl* mark = FindControl(kCategoryBoxes[i])) mark->SetChecked(i == player.shopCategory);
  }
}
