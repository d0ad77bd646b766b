#include <gtest/gtest.h>

#include <string>

#include "kivlib/kivdialogbox.h"
#include "kivlib/kivgallery.h"
#include "kivlib/kivlistbox.h"
#include "kivlib/kivprop.h"
#include "kivlib/kivslider.h"
#include "kivlib/kivtab.h"
#include "kivlib/kivtext.h"
#include "scenetesting.h"

namespace {

using namespace scenetest;

class Gallery : public SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    host::Headless().ClearRecords();
    // The gallery's pictures in their sizes and cel counts, as the data is
    // asked to supply them.
    for (const kivGalleryPicture& picture : GetGalleryPictures()) {
      std::vector<texbytes::Cel> cels;
      for (int i = 0; i < picture.cels; ++i) cels.push_back(SolidCel(picture.width, picture.height, uint8_t(60 + i)));
      AddSprite(picture.number, cels);
    }
    m_poShell->factory = [this](int room) -> kivRoom* {
      if (room == 1) return m_poGallery = new kivGalleryRoom;
      return new CountingRoom;
    };
    Enter(1);
  }
  void Click(int x, int y) {
    for (int type : {EVT_MOUSE_DOWN, EVT_MOUSE_UP}) {
      kivEvent event = MakeEvent(type, x, y, Main(), MOD_LEFT_BUTTON);
      m_poShell->HandleEvent(event);
    }
  }
  std::string Status() const { return m_poGallery->GetStatus()->GetText(); }

  kivGalleryRoom* m_poGallery = nullptr;
};

TEST_F(Gallery, ShowsEveryKindOfWidget) {
  kivPlane* main = Main();
  for (kivList* list : {&main->m_oViews, &main->m_oButtons, &main->m_oCheckBoxes, &main->m_oRadioButtonGroups,
                        &main->m_oTabGroups, &main->m_oTexts, &main->m_oEditBoxes, &main->m_oListBoxes,
                        &main->m_oSpinBoxes, &main->m_oSliders, &main->m_oGroupBoxes, &main->m_oRects,
                        &main->m_oLines, &main->m_oScrollBoxes})
    EXPECT_FALSE(list->IsEmpty());
  // The dialog over the room, with its panes.
  ASSERT_EQ(m_poShell->planes.Size(), 2);
  auto* dialog = m_poShell->planes.AtAs<kivDialogBox>(1);
  EXPECT_TRUE(dialog->IsShown());
  EXPECT_EQ(dialog->GetX(), 386);
  EXPECT_EQ(dialog->GetWidth(), 400);
  EXPECT_NE(dialog->GetPaneGroup(22), nullptr);
  // The first tab and the first pane are selected.
  EXPECT_EQ(main->GetTabGroup(12)->GetCheckedIndex(), 0);
  EXPECT_EQ(Status(), "Try the widgets: what they report shows here.");
}

TEST_F(Gallery, WidgetsReportOnTheStatusLine) {
  Click(60, 80);  // OK
  EXPECT_EQ(Status(), "OK clicked");
  Click(37, 224);  // the Music check box
  EXPECT_EQ(Status(), "Music on");
  // The list shows items 7 to 12; the fourth row holds Pinochle.
  Click(620, 66 + 24 + 3 * 16 + 8);
  EXPECT_EQ(Status(), "Chose Pinochle");
  Click(620, 66 + 24 + 2 * 16 + 8);  // Old Maid is disabled
  EXPECT_EQ(Status(), "Chose Pinochle");
  ASSERT_EQ(host::Headless().ShownBoxes().size(), 1u);
  Click(300, 282);  // on the slider's ruler, near its start
  EXPECT_EQ(Status(), "Volume set to 0");
}

TEST_F(Gallery, RunsAndLeavesCleanly) {
  kivPlane* main = Main();
  kivView* actor = nullptr;
  for (int i = 0; i < main->m_oViews.Size(); ++i)
    if (auto* found = dynamic_cast<kivActor*>(main->m_oViews.AtAs<kivView>(i))) actor = found;
  ASSERT_NE(actor, nullptr);
  const int startX = actor->GetX();
  Frames(60);
  EXPECT_NE(actor->GetX(), startX);
  Enter(2);
  EXPECT_EQ(m_poShell->planes.Size(), 1);
  EXPECT_TRUE(main->m_oListBoxes.IsEmpty());
  EXPECT_EQ(main->cast.Size(), 0);
}

}  // namespace
