// The control factory on the built interface pack: names found whatever
// their case, "NONE", name lists, picture number lists, regions, the state
// pictures and the types it refuses.
#include "bonus/ui/controlfactory.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <set>

#include "bonus/ui/button.h"
#include "dialogtesting.h"

namespace {

class ControlFactoryTest : public DialogTesting {
 protected:
  CControlFactory& Factory() { return *host->GetContext().GetControlFactory(); }
  std::unique_ptr<CControl> Make(int16_t type, const char* id, const CRect& region = CRect()) {
    desc = std::make_unique<ControlDesc>();
    desc->type = type;
    desc->x = 100;
    desc->y = 200;
    std::strcpy(desc->id, id);
    std::strcpy(desc->name, "made");
    std::strcpy(desc->fontName, "ARIAL_14");
    desc->region = region;
    return std::unique_ptr<CControl>(Factory().CreateControl(desc.get()));
  }
  std::unique_ptr<ControlDesc> desc;
};

TEST_F(ControlFactoryTest, ImageNamesAreFoundInAnyCaseAndNoneMeansNoPicture) {
  char lower[] = "btn_small_n";
  EXPECT_EQ(Factory().FindImageByName(lower), Picture("BTN_SMALL_N"));
  EXPECT_STREQ(lower, "BTN_SMALL_N");
  for (const char* none : {"NONE", "none", "NoNe", ""}) {
    char text[8];
    std::strcpy(text, none);
    Factory().lastError = FACTORY_OK;
    EXPECT_EQ(Factory().FindImageByName(text), -1) << none;
    EXPECT_EQ(Factory().lastError, FACTORY_OK) << none;
  }
  char unknown[] = "NO_SUCH_PICTURE";
  EXPECT_EQ(Factory().FindImageByName(unknown), -1);
  EXPECT_EQ(Factory().lastError, FACTORY_MISSING);
  Factory().lastError = FACTORY_OK;
  EXPECT_EQ(Factory().FindImageByName(nullptr), -1);
  EXPECT_EQ(Factory().lastError, FACTORY_MISSING);
  EXPECT_EQ(Factory().CreateControl(nullptr), nullptr);
  EXPECT_EQ(Factory().lastError, FACTORY_NO_RECORD);
}

TEST_F(ControlFactoryTest, AButtonTakesFourPicturesAndAnOptionalIcon) {
  auto plain = Make(TYPE_BUTTON, "btn_small_n");
  ASSERT_NE(plain, nullptr);
  auto* button = static_cast<CButton*>(plain.get());
  EXPECT_EQ(button->GetLook().images[0], Picture("BTN_SMALL_N"));
  EXPECT_EQ(button->GetLook().images[3], Picture("BTN_SMALL_D"));
  EXPECT_EQ(button->GetIcon(), -1);
  auto withIcon = Make(TYPE_BUTTON, "BTN_SMALL_N ICON_STAR");
  ASSERT_NE(withIcon, nullptr);
  EXPECT_EQ(static_cast<CButton*>(withIcon.get())->GetIcon(), Picture("ICON_STAR"));

  // A missing first name makes nothing; the ID keeps what was not read.
  EXPECT_EQ(Make(TYPE_BUTTON, "no_such BTN_SMALL_N"), nullptr);
  EXPECT_EQ(Factory().lastError, FACTORY_MISSING);
  EXPECT_STREQ(desc->id, "NO_SUCH BTN_SMALL_N");
  // An icon the pack lacks stops the list: the button has none.
  auto lost = Make(TYPE_BUTTON, "BTN_SMALL_N lost_icon");
  ASSERT_NE(lost, nullptr);
  EXPECT_EQ(static_cast<CButton*>(lost.get())->GetIcon(), -1);
  EXPECT_STREQ(desc->id, "LOST_ICON");
}

TEST_F(ControlFactoryTest, BackgroundsPickOneNumberOfTheirList) {
  for (int i = 0; i < 20; ++i) EXPECT_EQ(Factory().PickPictureNumber("4"), 4);
  std::set<int32_t> seen;
  for (int i = 0; i < 200; ++i) seen.insert(Factory().PickPictureNumber("4,5,6"));
  EXPECT_EQ(seen, (std::set<int32_t>{4, 5, 6}));
  EXPECT_EQ(Factory().PickPictureNumber(""), -1);
  Factory().lastError = FACTORY_OK;
  EXPECT_EQ(Factory().PickPictureNumber(nullptr), -1);
  EXPECT_EQ(Factory().lastError, FACTORY_MISSING);
  // A background without a loadable picture is made all the same, unseen.
  auto missing = Make(TYPE_BACKGROUND, "999");
  ASSERT_NE(missing, nullptr);
  EXPECT_EQ(missing->visible, 0);
}

TEST_F(ControlFactoryTest, ARegionLargerThanOnePixelReplacesTheHitRectangle) {
  const CImage* picture = Pack().GetImage(Picture("BTN_SMALL_N"));
  auto single = Make(TYPE_BUTTON, "BTN_SMALL_N", CRect(0, 0, 0, 0));
  EXPECT_EQ(single->GetRect(), CRect(100, 200, static_cast<int16_t>(100 + picture->width - 1),
                                     static_cast<int16_t>(200 + picture->height - 1)));
  auto larger = Make(TYPE_BUTTON, "BTN_SMALL_N", CRect(90, 190, 400, 260));
  EXPECT_EQ(larger->GetRect(), CRect(90, 190, 400, 260));
  EXPECT_TRUE(larger->HitTest(350, 250));
}

TEST_F(ControlFactoryTest, StatePicturesKeepTenAndStateZeroReadsTheFirst) {
  auto control = Make(TYPE_STATIC_LABEL, "LABEL_SHELL");
  ASSERT_NE(control, nullptr);
  EXPECT_EQ(control->GetStateData(), -1);  // the factory gives none
  int16_t images[12];
  for (int16_t i = 0; i < 12; ++i) images[i] = static_cast<int16_t>(100 + i);
  control->SetData(images, 12);
  control->Hide();
  EXPECT_EQ(control->GetStateData(), 100);
  control->SetPressed();
  EXPECT_EQ(control->GetStateData(), 103);
  control->SetData(images, 2);
  EXPECT_EQ(control->GetStateData(), -1);
}

TEST_F(ControlFactoryTest, TypesItDoesNotBuildAreRefusedWithError2) {
  for (int16_t type : {int16_t{0}, int16_t{1}, int16_t{13}, int16_t{-1}}) {
    EXPECT_EQ(Make(type, "BTN_SMALL_N"), nullptr) << type;
    EXPECT_EQ(Factory().lastError, FACTORY_UNKNOWN_TYPE) << type;
  }
  EXPECT_EQ(ControlTypeCode("static label"), TYPE_STATIC_LABEL);
  EXPECT_EQ(ControlTypeCode("Animated Progress Bar"), TYPE_ANIMATED_PROGRESS_BAR);
  EXPECT_EQ(ControlTypeCode("LABELS"), TYPE_UNKNOWN);
  // Edit boxes, scroll bars and list boxes are made; a scroll bar needs its
  // track and thumb, a list box is made whatever it lacks.
  EXPECT_NE(Make(TYPE_EDIT, "EDIT_FIELD", CRect(100, 200, 300, 227)), nullptr);
  EXPECT_NE(Make(TYPE_EDIT, ""), nullptr);
  EXPECT_EQ(Make(TYPE_EDIT, "NO_SUCH"), nullptr);
  EXPECT_NE(Make(TYPE_SCROLL_BAR, "SCROLL_H_TRACK SCROLL_H_THUMB"), nullptr);
  EXPECT_EQ(Make(TYPE_SCROLL_BAR, "SCROLL_H_TRACK"), nullptr);
  EXPECT_NE(Make(TYPE_LIST_BOX, "LIST_BG NO_SUCH"), nullptr);
  EXPECT_EQ(Factory().lastError, FACTORY_MISSING);
  // A rich-text view is made whatever its page and pictures.
  EXPECT_NE(Make(TYPE_HTMLVIEW, "NO_FOLDER no_page.hlp NO_SUCH", CRect(10, 10, 200, 100)), nullptr);
  EXPECT_EQ(Factory().lastError, FACTORY_OK);
  // A static label whose picture is missing is not made; without one it is.
  EXPECT_EQ(Make(TYPE_STATIC_LABEL, "NO_SUCH"), nullptr);
  auto bare = Make(TYPE_STATIC_LABEL, "");
  ASSERT_NE(bare, nullptr);
  EXPECT_EQ(bare->visible, 0);
  EXPECT_TRUE(bare->IsDisabled());
}

}  // namespace
