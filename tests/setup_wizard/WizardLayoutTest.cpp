// The wizard's pages as the system's own font draws them (Wine's stand-in for
// the dialog font is wider than the one the pages were laid out for): every
// text shows whole, and no two controls of a page lie on each other.
#include <gtest/gtest.h>

#include "PaintedControls.h"
#include "WizardFixture.h"

using namespace guidrv;
using namespace wizdrv;

namespace {

// The check mark or radio circle and the gap before the caption.
const int ButtonMarkWidth = 16;
// A push button's frame and the room its text keeps from it, on either side.
const int PushButtonEdge = 3;

RECT BoundsOf(const TControl& c) {
  return {c.Left(), c.Top(), c.Left() + c.Width(), c.Top() + c.Height()};
}

void CollectProblems(const TControl& parent, std::vector<std::string>& problems) {
  const std::vector<TControl*>& children = parent.Controls();
  for (size_t i = 0; i < children.size(); ++i) {
    const TControl& c = *children[i];
    std::string name = ClassOf(c.Handle()) + " \"" + c.Text().substr(0, 30) + "\"";
    if (auto* label = dynamic_cast<const TLabel*>(&c)) {
      UINT format = label->WordWrap() ? DT_WORDBREAK : DT_SINGLELINE;
      SIZE need = MeasureText(c.Font(), c.Text(), c.Width(), format);
      if (need.cy > c.Height() || need.cx > c.Width()) problems.push_back(name + " cut");
    }
    int textWidth = int(MeasureText(c.Font(), c.Text(), 0, DT_SINGLELINE).cx);
    if ((dynamic_cast<const TCheckBox*>(&c) || dynamic_cast<const TRadioButton*>(&c)) &&
        textWidth + ButtonMarkWidth > c.Width())
      problems.push_back(name + " cut");
    if (dynamic_cast<const TButton*>(&c) && textWidth + 2 * PushButtonEdge > c.Width())
      problems.push_back(name + " cut");
    for (size_t j = i + 1; j < children.size(); ++j) {
      RECT a = BoundsOf(c), b = BoundsOf(*children[j]), both;
      if (c.Visible() && children[j]->Visible() && IntersectRect(&both, &a, &b))
        problems.push_back(name + " on " + ClassOf(children[j]->Handle()) + " \"" +
                           children[j]->Text().substr(0, 30) + "\"");
    }
    CollectProblems(c, problems);
  }
}

}  // namespace

TEST(WizardLayout, EveryTextShowsWholeAndNothingOverlaps) {
  App();
  for (bool restart : {false, true}) {
    SCOPED_TRACE(restart ? "restart question" : "finished text");
    TTempFolder folder;
    TWizardSetup s;
    s.Options = hoUseAppDir | hoOfferNoIcons;
    s.License = s.InfoBefore = s.InfoAfter = true;
    s.NeedsRestart = restart;
    TSetupContext context = WizardContext(s, folder);
    TSetupMainForm form(context);
    std::vector<std::string> problems;
    bool finished = false;
    RunWizard(form, [&](TWizardForm& w) {
      while (TextOf(w.Handle()) != "Bereit zur Installation" && !IsMessageBox(GetForegroundWindow()))
        Press(w.NextButton);
      Press(w.NextButton);
      WaitUntil([&] { return IsShown(w.Handle()); }, 5000);
      Press(w.NextButton);
      finished = WaitForCaption(w, "Setup abgeschlossen");
      CollectProblems(w, problems);
      Press(w.NextButton);
    });
    EXPECT_TRUE(finished);
    EXPECT_EQ(problems, std::vector<std::string>{});
  }
}
