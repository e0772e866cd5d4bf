// The wizard's picture: the setup data's own when it is one the wizard can
// show, else setup's dice.
#include <gtest/gtest.h>

#include "BitmapFile.h"
#include "BitmapFixture.h"
#include "WizardFixture.h"

using namespace guidrv;
using namespace wizdrv;

using bitmapfixture::SolidBitmap;

TEST(WizardPictures, TheSetupDataPictureWhenTheWizardCanShowIt) {
  App();
  const COLORREF own = RGB(200, 40, 0);
  struct Case {
    std::string Image;
    bool Shown;
  } cases[] = {
      {SolidBitmap(40, -60, 200, 40, 0, 8), true},
      {SolidBitmap(WizardImageWidth + 1, 60, 200, 40, 0), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Image.size());
    TTempFolder folder;
    TSetupContext context = WizardContext(TWizardSetup(), folder);
    context.Data.WizardImage = c.Image;
    TSetupMainForm form(context);
    Capture picture;
    RunWizard(form, [&](TWizardForm& w) {
      // Painted: the box's colour around a picture.
      CaptureSettled(w.PicturePaintBox.Handle(), picture, 10000, [](const Capture& c) {
        return c.At(c.width / 2, c.height / 2) != c.At(0, 0);
      });
      Click(w.CancelButton.Handle());
      Answer(IDYES);
    });
    ASSERT_EQ(picture.width, WizardImageWidth);
    EXPECT_EQ(picture.At(picture.width / 2, picture.height / 2) == own, c.Shown)
        << std::hex << picture.At(picture.width / 2, picture.height / 2);
  }
}
