// The house by the sea and its shop over the built data: the element file
// read against the house's pack (and damaged ones refused), choosing,
// buying and un-choosing elements, and the shop's wares, prices, modes and
// ways out.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "bonus/engine/dictionary.h"
#include "bonus/engine/filekeys.h"
#include "bonus/engine/htmllog.h"
#include "bonus/engine/imagepack.h"
#include "bonus/ui/button.h"
#include "bonus/ui/house.h"
#include "bonus/ui/houseshop.h"
#include "host/vkeys.h"
#include "screentesting.h"

namespace {

const std::string kBin = PELLOR_BIN_DIR;
const std::string kRealFile = kBin + "/800x600/SELVO_HOUSE/selvo_house.cfg";

// The text scrambled as the program's element file is.
std::string Scrambled(std::string text) {
  UnscrambleBuffer(reinterpret_cast<uint8_t*>(text.data()), static_cast<int32_t>(text.size()), filekeys::DIALOG);
  return text;
}

// One element object of an element file.
std::string Element(int k, const std::string& name, int group, int price, const std::string& needs = "-1",
                    int x = 10, int y = 20, int sx = 30, int sy = 40) {
  return "element" + std::to_string(k) + " { name = \"" + name + "\"; group = " + std::to_string(group) +
         "; price = " + std::to_string(price) + "; prerequisites [ " + needs + " ]; pos_x = " + std::to_string(x) +
         "; pos_y = " + std::to_string(y) + "; sh_x = " + std::to_string(sx) + "; sh_y = " + std::to_string(sy) + " }\n";
}

std::string ElementFile(int count, const std::string& elements) {
  return "Selvo {\n n_elements = " + std::to_string(count) + "\n" + elements + "}\n";
}

class HouseTest : public ::testing::Test {
 protected:
  void SetUp() override {
    PackFailure failure;
    ASSERT_TRUE(pack.TryLoad((kBin + "/800x600/SELVO_HOUSE").c_str(), 0, 0, &failure)) << failure.message;
    house.SetRecords(player.house);
  }
  int32_t LoadText(const std::string& text, CHtmlLog* log = nullptr) {
    folders.user.Write("house.cfg", Scrambled(text));
    return house.Load((folders.user / "house.cfg").c_str(), &pack, log);
  }
  int32_t Image(const char* name) const { return pack.FindImage(name, 0, 0x8000); }

  SelvoFolders folders;
  CImagePack pack;
  PlayerState player;
  CHouse house;
};

TEST_F(HouseTest, TheHouseByTheSeaLoadsWithTheElementsTheMapLooksFor) {
  ASSERT_EQ(house.Load(kRealFile.c_str(), &pack, nullptr), CHouse::LOADED);
  EXPECT_GE(house.GetCount(), 40);
  for (const char* name : {"first_floor", "rails", "swimmingpool"}) EXPECT_NE(house.FindByName(name), nullptr) << name;
  // Exact names only.
  EXPECT_EQ(house.FindByName("First_Floor"), nullptr);
  EXPECT_EQ(house.FindByName("first_floo"), nullptr);
  for (int32_t i = 0; i < house.GetCount(); ++i) {
    const HouseElementRecord& record = player.house[i];
    EXPECT_GT(record.price, 0) << record.name;
    EXPECT_TRUE(record.group >= 0 && record.group < 4) << record.name;
    // Each prerequisite comes earlier in the file, so every element can be had.
    for (int32_t need : record.prerequisites)
      if (need >= 0) {
        EXPECT_LT(need, i) << record.name;
      }
  }
  // The first floor needs nothing and is bought within the first levels' pay.
  const HouseElementRecord* floor = house.FindByName("first_floor")->GetRecord();
  EXPECT_EQ(floor->prerequisites[0], -1);
  EXPECT_LE(floor->price, 300);
  EXPECT_FALSE(house.IsComplete());
}

TEST_F(HouseTest, ChoosingShowsTheChosenLookAtItsPlaceBuyingTheHouseLookAndUnchoosingNothing) {
  ASSERT_EQ(LoadText(ElementFile(1, Element(0, "first_floor", 0, 200, "-1", 10, 20, 30, 40))), CHouse::LOADED);
  CHouseElement* element = house.GetElement(0);
  EXPECT_FALSE(element->visible);
  element->Select();
  EXPECT_TRUE(element->visible);
  EXPECT_EQ(element->frame.ToInt(), Image("S_FIRST_FLOOR"));
  EXPECT_EQ(element->x.ToInt(), 30);
  EXPECT_EQ(element->y.ToInt(), 40);
  EXPECT_EQ(player.house[0].bought, 0);
  EXPECT_EQ(house.GetSelectedCost(), 200);
  EXPECT_EQ(house.BuySelected(), 200);
  EXPECT_EQ(element->frame.ToInt(), Image("N_FIRST_FLOOR"));
  EXPECT_EQ(element->x.ToInt(), 10);
  EXPECT_EQ(element->y.ToInt(), 20);
  EXPECT_EQ(player.house[0].bought, 1);
  EXPECT_TRUE(house.IsComplete());
  element->Hide();
  EXPECT_FALSE(element->visible);
  EXPECT_EQ(player.house[0].bought, 0);
  // Opened again, a bought element stands in the picture at once.
  player.house[0].bought = 1;
  CHouse again;
  again.SetRecords(player.house);
  ASSERT_EQ(again.Load((folders.user / "house.cfg").c_str(), &pack, nullptr), CHouse::LOADED);
  EXPECT_TRUE(again.GetElement(0)->visible);
  EXPECT_EQ(again.GetElement(0)->frame.ToInt(), Image("N_FIRST_FLOOR"));
}

TEST_F(HouseTest, DamagedElementFilesAreRefused) {
  const std::string two = Element(0, "first_floor", 0, 1) + Element(1, "rails", 0, 1);
  struct Case {
    const char* what;
    std::string text;
    int32_t result;
    int32_t count;
  } cases[] = {
      {"no elements", ElementFile(0, ""), CHouse::FAILED, 0},
      {"a negative count", ElementFile(-3, two), CHouse::FAILED, 0},
      {"fewer objects than the count", ElementFile(5, two), CHouse::LOADED, 2},
      {"an object numbered at the count", ElementFile(1, two), CHouse::FAILED, 0},
      {"a name with no pictures", ElementFile(2, Element(0, "first_floor", 0, 1) + Element(1, "no_such_thing", 0, 1)),
       CHouse::MISSING_PICTURE, 0},
      {"not a configuration", "Selvo { n_elements = 2 element0 { name = \"", CHouse::FAILED, 0},
      {"binary noise", std::string("\x01\xFF{{\x00}}", 8), CHouse::FAILED, 0},
  };
  for (const Case& c : cases) {
    CHouse fresh;
    fresh.SetRecords(player.house);
    folders.user.Write("house.cfg", Scrambled(c.text));
    EXPECT_EQ(fresh.Load((folders.user / "house.cfg").c_str(), &pack, nullptr), c.result) << c.what;
    if (c.result == CHouse::LOADED) {
      EXPECT_EQ(fresh.GetCount(), c.count) << c.what;
    }
  }
  EXPECT_EQ(house.Load((folders.user / "missing.cfg").c_str(), &pack, nullptr), CHouse::FAILED);
  EXPECT_EQ(LoadText(ElementFile(1, Element(0, "no_such_thing", 0, 1))), CHouse::MISSING_PICTURE);
  EXPECT_EQ(house.GetMissingPicture(), "N_NO_SUCH_THING");
}

TEST_F(HouseTest, AnElementCanBeBoughtOnceWhenEveryPrerequisiteIsBought) {
  ASSERT_EQ(LoadText(ElementFile(3, Element(0, "first_floor", 0, 1) + Element(1, "rails", 0, 1, "0") +
                                        Element(2, "swimmingpool", 0, 1, "0 1"))),
            CHouse::LOADED);
  EXPECT_TRUE(house.CanBuy(house.GetElement(0)));
  EXPECT_FALSE(house.CanBuy(house.GetElement(1)));
  EXPECT_FALSE(house.CanBuy(house.GetElement(2)));
  EXPECT_FALSE(house.CanBuy(nullptr));
  house.GetElement(0)->Buy();
  EXPECT_FALSE(house.CanBuy(house.GetElement(0)));
  EXPECT_TRUE(house.CanBuy(house.GetElement(1)));
  EXPECT_FALSE(house.CanBuy(house.GetElement(2)));
  house.GetElement(1)->Buy();
  EXPECT_TRUE(house.CanBuy(house.GetElement(2)));
  std::vector<CHouseElement*> left;
  house.CollectUnbought(left, 0);
  ASSERT_EQ(left.size(), 1u);
  EXPECT_EQ(left[0], house.GetElement(2));
}

// The player's records have room for 100 elements of 30 prerequisites: a
// file asking for more has the first read, and the log says so.
TEST_F(HouseTest, AFileOfMoreElementsOrPrerequisitesThanTheRecordsHoldReadsTheFirst) {
  std::string elements, needs;
  for (int k = 0; k < 40; ++k) needs += "0 ";
  for (int k = 0; k < 120; ++k) elements += Element(k, k == 0 ? "first_floor" : "rails", 1, 5, k == 1 ? needs : "-1");
  CHtmlLog log((folders.user / "log.html").c_str());
  ASSERT_EQ(LoadText(ElementFile(120, elements), &log), CHouse::LOADED);
  EXPECT_EQ(house.GetCount(), 100);
  EXPECT_EQ(player.house[1].prerequisites[29], 0);
  EXPECT_EQ(log.GetErrorCount(), 2);
  const std::string text = folders.user.Read("log.html");
  EXPECT_NE(text.find("120 elements"), std::string::npos);
  EXPECT_NE(text.find("40 prerequisites"), std::string::npos);
}

// ---- The shop -----------------------------------------------------------------

// A shop reading its elements from a file of the test.
class FileShop : public CHouseShop {
 public:
  explicit FileShop(std::string path) : m_path(std::move(path)) {}

 protected:
  const char* ElementFile() const override { return m_path.c_str(); }

 private:
  std::string m_path;
};

class HouseShopTest : public ScreenTesting {
 protected:
  void SetUp() override {
    ScreenTesting::SetUp();
    StartAtTheTable();
    Player().help = 0;
    Player().levelDone[0] = 1;
  }
  // The shop opened by its screen command, in the mode and category.
  CHouseShop* Open(int32_t money, int32_t mode = 0, int32_t category = 0) {
    Player().money = money;
    Player().shopMode = mode;
    Player().shopCategory = category;
    Command(47);
    Frame();
    return Shop();
  }
  CHouseShop* Shop() const { return dynamic_cast<CHouseShop*>(app->GetTop()); }
  CButton* Control(const char* name) const { return dynamic_cast<CButton*>(app->GetTop()->FindControl(name)); }
  CButton* Ware(int i) const { return Control(("chkWare_" + std::to_string(i)).c_str()); }
  int32_t Image(const char* name) const { return app->GetImagePack()->FindImage(name, 0, 0x8000); }
  // A text label's caption, without the line break the label adds.
  std::string Caption(const char* name) const {
    std::string text = app->GetTop()->FindControl(name)->GetCaption().GetText();
    if (!text.empty() && text.back() == '\n') text.pop_back();
    return text;
  }
  std::string Text(const char* key) const {
    const CString* found = app->GetContext()->GetDictionary()->Find(CString(key));
    return found ? found->GetText() : std::string();
  }
  // The index of the element named in the player's records.
  int Record(const char* name) {
    for (int i = 0; i < PlayerState::kHouseItems; ++i)
      if (std::strcmp(Player().house[i].name, name) == 0) return i;
    return -1;
  }
  // The pointer comes to rest over the control after a few moves: the shop
  // writes its captions before the highlight follows the pointer, so the
  // ware highlighted at one move is described at the next.
  void Hover(const char* name) {
    const CRect rect = app->GetTop()->FindControl(name)->GetRect();
    for (int dx : {0, 1}) app->OnMouseMove((rect.left + rect.right) / 2 + dx, (rect.top + rect.bottom) / 2);
  }
  // Opened once so that the records hold the file's names and groups.
  void LearnTheHouse() {
    ASSERT_NE(Open(0), nullptr);
    ClickControl("btnSkip");
    Frame();
  }
};

TEST_F(HouseShopTest, TheFirstFloorIsBoughtFromTheMapAndTheMapsHouseGrows) {
  Player().money = 1000;
  Player().shopMode = 0;
  Player().shopCategory = 0;
  Command(52);
  Frame();
  ASSERT_EQ(Top(), "game_map.cfg");
  const int32_t before = app->GetTop()->FindControl("lblHouse")->frame.ToInt();
  ClickControl("btnHouse");
  ASSERT_EQ(Top(), "selvo_house.cfg");
  CHouseShop* shop = Shop();
  ASSERT_NE(shop, nullptr);
  // The first ware is the first floor; the elements that need it wait.
  EXPECT_EQ(Ware(0)->GetIcon(), Image("I_FIRST_FLOOR"));
  EXPECT_TRUE(Ware(1)->IsDisabled());
  EXPECT_TRUE(Control("btnBuy")->IsDisabled());
  EXPECT_EQ(Caption("lblAvailableSum"), Text("labelMoneyPrefix") + "1000");
  ClickControl("chkWare_0");
  CHouseElement* floor = shop->GetHouse().FindByName("first_floor");
  ASSERT_NE(floor, nullptr);
  EXPECT_TRUE(floor->IsSelected());
  EXPECT_EQ(floor->frame.ToInt(), Image("S_FIRST_FLOOR"));
  EXPECT_FALSE(Control("btnBuy")->IsDisabled());
  EXPECT_EQ(Caption("lblCostSum"), Text("labelMoneyPrefix") + std::to_string(floor->GetRecord()->price));
  const int32_t price = floor->GetRecord()->price;
  ClickControl("btnBuy");
  EXPECT_EQ(floor->GetState(), CHouseElement::BOUGHT);
  EXPECT_EQ(floor->frame.ToInt(), Image("N_FIRST_FLOOR"));
  EXPECT_TRUE(floor->visible);
  EXPECT_EQ(Player().money, 1000 - price);
  EXPECT_EQ(Player().house[Record("first_floor")].bought, 1);
  EXPECT_TRUE(Control("btnBuy")->IsDisabled());
  // The next improvement moves into the first place and can be had now.
  EXPECT_EQ(Ware(0)->GetIcon(), Image("I_FRONT_DOOR"));
  EXPECT_FALSE(Ware(0)->IsDisabled());
  // Done: the pictures go, the card back is applied, the map shows more house.
  app->commands.clear();
  ClickControl("btnSkip");
  Frame();
  EXPECT_EQ(Top(), "game_map.cfg");
  EXPECT_NE(std::find(app->commands.begin(), app->commands.end(), 64), app->commands.end());
  EXPECT_NE(std::find(app->commands.begin(), app->commands.end(), 55), app->commands.end());
  EXPECT_EQ(app->GetImagePack()->FindImage("N_FIRST_FLOOR", 0, 0x8000), -1);
  EXPECT_EQ(Player().houseStage, 2);
  EXPECT_NE(app->GetTop()->FindControl("lblHouse")->frame.ToInt(), before);
}

// The first win's offer: yes opens the shop over the map, no the map alone.
TEST_F(HouseShopTest, AYesToTheUpgradeOfferOpensTheShopOverTheMap) {
  for (const char* answer : {"btnOK", "btnCancel"}) {
    Command(54);
    ClickControl(answer);
    Frame();
    const bool yes = std::strcmp(answer, "btnOK") == 0;
    std::vector<std::string> expected{"main_form.cfg", "game_map.cfg"};
    if (yes) expected.push_back("selvo_house.cfg");
    EXPECT_EQ(Stack(), expected) << answer;
    if (yes) {
      ClickControl("btnSkip");
      Frame();
    }
    app->RemoveScreen("game_map.cfg");
  }
}

TEST_F(HouseShopTest, WithNoMoneyNothingCanBeBought) {
  CHouseShop* shop = Open(0, 0, 3);
  ASSERT_NE(shop, nullptr);
  for (int i = 0; i < 5; ++i) EXPECT_TRUE(Ware(i)->IsDisabled()) << i;
  // Even a choice made some other way is not for sale without money.
  shop->GetHouse().SelectByName("kite");
  shop->UpdateBuyState();
  EXPECT_TRUE(Control("btnBuy")->IsDisabled());
}

TEST_F(HouseShopTest, WaresDearerThanTheMoneyLeftWaitUnlessChosen) {
  LearnTheHouse();
  const int kite = Record("kite"), ball = Record("beach_ball"), surf = Record("surfboard");
  ASSERT_GE(kite, 0);
  const int32_t money = Player().house[kite].price + Player().house[ball].price;
  ASSERT_NE(Open(money, 0, 3), nullptr);
  std::vector<CHouseElement*> fun;
  Shop()->GetHouse().CollectUnbought(fun, 3);
  auto slot = [&](int record) {
    for (size_t i = 0; i < fun.size(); ++i)
      if (fun[i]->GetRecord() == &Player().house[record]) return static_cast<int>(i);
    return -1;
  };
  ASSERT_GE(slot(surf), 0);
  EXPECT_TRUE(Ware(slot(surf))->IsDisabled());
  ClickControl(("chkWare_" + std::to_string(slot(kite))).c_str());
  EXPECT_FALSE(Ware(slot(kite))->IsDisabled());
  EXPECT_FALSE(Ware(slot(ball))->IsDisabled());
  ClickControl(("chkWare_" + std::to_string(slot(ball))).c_str());
  // Nothing is left over: every other ware waits, the chosen two do not.
  EXPECT_FALSE(Ware(slot(kite))->IsDisabled());
  EXPECT_FALSE(Ware(slot(ball))->IsDisabled());
  for (size_t i = 0; i < fun.size(); ++i)
    if (static_cast<int>(i) != slot(kite) && static_cast<int>(i) != slot(ball)) {
      EXPECT_TRUE(Ware(static_cast<int>(i))->IsDisabled()) << i;
    }
  EXPECT_FALSE(Control("btnBuy")->IsDisabled());
  // Another category un-chooses them and clears the cost.
  ClickControl("chkUpgrType_2");
  EXPECT_EQ(Shop()->GetCategory(), 2);
  EXPECT_EQ(Shop()->GetHouse().GetSelectedCount(), 0);
  EXPECT_EQ(Caption("lblCostSum"), Text("labelMoneyPrefix") + "0");
  EXPECT_TRUE(Control("btnBuy")->IsDisabled());
}

// The ware under the pointer is described with its price, whether it can be
// had now, waits for another or costs more than the purse holds; the cost
// stays that of what is chosen.
TEST_F(HouseShopTest, AWareUnderThePointerTellsWhatItIsAndWhatItCosts) {
  LearnTheHouse();
  const int32_t floor = Player().house[Record("first_floor")].price;
  const int32_t door = Player().house[Record("front_door")].price;
  ASSERT_GT(floor, 1);
  const struct {
    int32_t money;
    const char* ware;
    const char* element;
    int32_t price;
    bool waits;
  } cases[] = {{5000, "chkWare_0", "first_floor", floor, false},  // for sale
               {5000, "chkWare_1", "front_door", door, true},     // needs the first floor
               {floor - 1, "chkWare_0", "first_floor", floor, true}};  // dearer than the purse
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.element) + " with " + std::to_string(c.money));
    ASSERT_NE(Open(c.money, 0, 0), nullptr);
    EXPECT_EQ(Ware(c.ware[8] - '0')->IsDisabled(), c.waits);
    Hover(c.ware);
    EXPECT_FALSE(Text(c.element).empty());
    EXPECT_EQ(Caption("cptGroup3"),
              Text(c.element) + "\n" + Text("shop_price") + " " + Text("labelMoneyPrefix") + std::to_string(c.price));
    EXPECT_EQ(Caption("lblCostSum"), Text("labelMoneyPrefix") + "0");
    Hover("btnHelp");
    EXPECT_EQ(Caption("cptGroup3"), "");
    ClickControl("btnSkip");
    Frame();
  }
}

TEST_F(HouseShopTest, FourteenWaresShowTheFirstUnboughtInFileOrder) {
  LearnTheHouse();
  std::vector<int> improvements;
  for (int i = 0; i < PlayerState::kHouseItems; ++i)
    if (Player().house[i].name[0] && Player().house[i].group == 0) improvements.push_back(i);
  ASSERT_GE(improvements.size(), 14u);
  // The first one bought, the rest move up by one.
  Player().house[improvements[0]].bought = 1;
  ASSERT_NE(Open(5000, 0, 0), nullptr);
  for (int i = 0; i < 14 && i + 1 < static_cast<int>(improvements.size()); ++i) {
    std::string icon = "I_";
    for (const char* p = Player().house[improvements[static_cast<size_t>(i) + 1]].name; *p; ++p)
      icon += static_cast<char>(std::toupper(static_cast<unsigned char>(*p)));
    EXPECT_EQ(Ware(i)->GetIcon(), Image(icon.c_str())) << i;
  }
  if (improvements.size() == 14) {
    EXPECT_TRUE(Ware(13)->IsDisabled());
    EXPECT_EQ(Ware(13)->GetIcon(), -1);
  }
}

TEST_F(HouseShopTest, AFinishedCategoryIsNoLongerChosenAndTheFinishedHouseHasItsPeople) {
  LearnTheHouse();
  for (HouseElementRecord& record : Player().house)
    if (record.name[0] && record.group == 3) record.bought = 1;
  ASSERT_NE(Open(5000, 0, 3), nullptr);
  EXPECT_EQ(Shop()->GetCategory(), -1);
  for (int i = 0; i < 4; ++i) EXPECT_FALSE(Control(("chkUpgrType_" + std::to_string(i)).c_str())->IsChecked()) << i;
  EXPECT_EQ(Ware(0)->GetIcon(), -1);
  EXPECT_TRUE(app->GetTop()->FindControl("people_")->IsHidden());
  ClickControl("btnSkip");
  Frame();
  for (HouseElementRecord& record : Player().house)
    if (record.name[0]) record.bought = 1;
  ASSERT_NE(Open(5000, 0, 0), nullptr);
  CControl* people = app->GetTop()->FindControl("people_");
  EXPECT_FALSE(people->IsHidden());
  EXPECT_EQ(people->frame.ToInt(), Image("N_PEOPLE"));
}

TEST_F(HouseShopTest, UnlockModeOffersTheFiveStoryBonusGamesAndTheCardBacks) {
  ASSERT_NE(Open(5000, 0, 2), nullptr);
  ClickControl("chkUnlockable");
  CHouseShop* shop = Shop();
  EXPECT_EQ(shop->GetMode(), 1);
  EXPECT_EQ(shop->GetCategory(), 0);
  EXPECT_EQ(Control("chkUpgrType_0")->GetIcon(), Image("I_CARD_GAMES"));
  EXPECT_TRUE(Control("chkUpgrType_2")->IsHidden());
  for (int i = 0; i < 5; ++i)
    EXPECT_EQ(Ware(i)->GetIcon(), Image(("HOUSE_ICON_" + std::to_string(5 - i)).c_str())) << i;
  EXPECT_TRUE(Ware(5)->IsHidden());
  ClickControl("chkWare_1");
  ClickControl("chkWare_3");
  EXPECT_EQ(Caption("lblCostSum"), Text("labelMoneyPrefix") + std::to_string(2 * shop->GetGameCost()));
  ClickControl("btnBuy");
  EXPECT_EQ(Player().bonusGameUnlocked[1], 1);
  EXPECT_EQ(Player().bonusGameUnlocked[3], 1);
  EXPECT_EQ(Player().bonusGameUnlocked[0], 0);
  EXPECT_EQ(Player().money, 5000 - 2 * shop->GetGameCost());
  // Games 1 and 3 are no longer offered.
  EXPECT_EQ(Ware(1)->GetIcon(), Image("HOUSE_ICON_3"));
  // The first card back is every player's from the start.
  ClickControl("chkUpgrType_1");
  EXPECT_EQ(Ware(0)->GetIcon(), Image("BACK_ICON_2"));
  ClickControl("chkWare_0");
  ClickControl("btnBuy");
  EXPECT_EQ(Player().cardBackUnlocked[1], 1);
  EXPECT_EQ(Player().money, 5000 - 2 * shop->GetGameCost() - shop->GetCardCost());
}

// The unlock lists are their own: a finished group of the house with the
// category's number does not empty them.
TEST_F(HouseShopTest, TheUnlockListsStayWhenTheImprovementsAndFurnitureAreAllBought) {
  LearnTheHouse();
  for (HouseElementRecord& record : Player().house)
    if (record.name[0] && record.group <= 1) record.bought = 1;
  ASSERT_NE(Open(5000, 1, 0), nullptr);
  EXPECT_EQ(Shop()->GetCategory(), 0);
  EXPECT_EQ(Ware(0)->GetIcon(), Image("HOUSE_ICON_5"));
  ClickControl("chkUpgrType_1");
  EXPECT_EQ(Shop()->GetCategory(), 1);
  EXPECT_EQ(Ware(0)->GetIcon(), Image("BACK_ICON_2"));
  // Everything unlocked: the category has nothing left.
  for (uint8_t& back : Player().cardBackUnlocked) back = 1;
  ClickControl("chkUpgrType_0");
  ClickControl("chkUpgrType_1");
  EXPECT_EQ(Shop()->GetCategory(), -1);
}

TEST_F(HouseShopTest, EscapeOpensTheLocalMenuAndItsWayToTheMainMenuClosesTheShop) {
  ASSERT_NE(Open(100), nullptr);
  app->commands.clear();
  ClickControl("btnHelp");
  EXPECT_EQ(app->commands, std::vector<int>{57});
  app->RemoveScreen("house_help.cfg");
  ASSERT_EQ(Top(), "selvo_house.cfg");
  app->OnKeyDown(host::VK_ESCAPE);
  Frame();
  ASSERT_EQ(Top(), "local_menu.cfg");
  ClickControl("btnBackToGame");
  Frame();
  ASSERT_EQ(Top(), "selvo_house.cfg");
  app->OnKeyDown(host::VK_ESCAPE);
  Frame();
  CDialog* shop = app->FindScreen("selvo_house.cfg");
  ClickControl("btnMainMenu");
  Frame();
  // The shop closes under the main menu and goes when the menu does.
  EXPECT_EQ(Top(), "main_menu.cfg");
  ASSERT_EQ(app->FindScreen("selvo_house.cfg"), shop);
  EXPECT_TRUE(shop->IsClosed());
}

TEST_F(HouseShopTest, AMissingPictureSavesTheProfileBeforeTheProgramEnds) {
  folders.user.Write("house.cfg", Scrambled(ElementFile(1, Element(0, "no_such_thing", 0, 1))));
  Player().money = 4321;
  auto shop = std::make_unique<FileShop>(folders.user / "house.cfg");
  EXPECT_EQ(shop->Load(app->GetContext()), 0);
  EXPECT_TRUE(shop->IsMissingPicture());
  EXPECT_EQ(app->exits, std::vector<int>{255});
  ProfileBlock saved;
  ASSERT_TRUE(saved.Load((folders.user / "PROFILES").c_str()));
  EXPECT_EQ(saved.Current().money, 4321);
}

TEST_F(HouseShopTest, ADamagedElementFileFailsTheOpeningAndSaysWhere) {
  folders.user.Write("house.cfg", Scrambled("Selvo { n_elements = 0 }"));
  auto shop = std::make_unique<FileShop>(folders.user / "house.cfg");
  EXPECT_EQ(shop->Load(app->GetContext()), 0);
  EXPECT_FALSE(shop->IsMissingPicture());
  EXPECT_TRUE(app->exits.empty());
}

// Without the house's pictures the shop cannot open: the player's progress is
// written, then the program ends.
TEST_F(HouseShopTest, WithoutItsPicturesTheShopSavesAndEnds) {
  Player().money = 77;
  SetSelvoProgramFolder(folders.program.Path());
  Command(47);
  EXPECT_EQ(app->exits, std::vector<int>{255});
  EXPECT_NE(Top(), "selvo_house.cfg");
  ProfileBlock saved;
  ASSERT_TRUE(saved.Load((folders.user / "PROFILES").c_str()));
  EXPECT_EQ(saved.Current().money, 77);
}

}  // namespace
