// The form layer's behaviour that the setup windows rely on, driven from a
// second thread while the test thread runs the forms.
#include <gtest/gtest.h>

#include <thread>

#include "Edits.h"
#include "Forms.h"
#include "GuiDriver.h"
#include "Lists.h"
#include "Notebook.h"
#include "PaintedControls.h"

using namespace guidrv;

namespace {

// A function-local static, built on the first call and shared by every later test, so each test
// calls App() before making a form.
TApplication& App() {
  static TApplication app;
  return app;
}

// Runs on the driver thread; a failed ASSERT here leaves only this helper, not the test, after
// five seconds.
void WaitShown(const TForm& form) {
  ASSERT_TRUE(WaitUntil([&] { return IsShown(form.Handle()); }, 5000));
}

// Draws the form at once so that its pixels can be read.
void PaintNow(TForm& form) {
  // RDW_UPDATENOW paints the form and, with RDW_ALLCHILDREN, its children before returning;
  // ProcessMessages then handles whatever the painting posted.
  RedrawWindow(form.Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
  App().ProcessMessages();
}

// A dialog whose close query can be told to refuse a set number of times; Queries and Closes count
// the calls so the tests can see each close attempt.
class AskingForm : public TForm {
 public:
  AskingForm() : TForm("TAskingForm") {
    SetBorderStyle(bsDialog);
    SetClientSize(240, 90);
    SetCaption("Frage");
    SetPosition(poScreenCenter);
    // OK is the default button (Enter) and Cancel the cancel button (Escape); the tests read these
    // ModalResults back from ShowModal.
    OkButton.SetDefault(true);
    OkButton.ModalResult = mrOk;
    CancelButton.SetCancel(true);
    CancelButton.ModalResult = mrCancel;
  }
  TEdit Edit{this, 8, 8, 224, 21};
  TButton OkButton{this, 80, 56, 73, 23, "OK"};
  TButton CancelButton{this, 160, 56, 73, 23, "&Abbrechen"};
  int Queries = 0;
  int Refusals = 0;  // close queries still to refuse
  int Closes = 0;

 protected:
  // Every query is counted; while refusals remain, one is spent and closing is refused, otherwise
  // canClose is left as it came. With Refusals 1, the first query refuses and the second lets the
  // form close.
  void FormCloseQuery(bool& canClose) override {
    ++Queries;
    if (Refusals > 0) {
      --Refusals;
      canClose = false;
    }
  }
  void FormClose(TCloseAction&) override { ++Closes; }
};

}  // namespace

TEST(Forms, EnterPressesTheDefaultAndEscapeTheCancelButton) {
  App();
  AskingForm form;
  // ShowModal runs the message loop on the test thread, so the keys come from a second thread that
  // first waits for the window to show.
  std::thread driver([&] {
    WaitShown(form);
    TypeText(form.Edit.Handle(), "abc");
    PressKey(form.Edit.Handle(), VK_RETURN);
  });
  EXPECT_EQ(form.ShowModal(), mrOk);
  driver.join();
  EXPECT_EQ(form.Edit.Text(), "abc");
  EXPECT_FALSE(form.Visible());

  // Escape while the close query refuses once: the form stays, then ends.
  form.Refusals = 1;
  // Queries restarts for this round but Closes does not: the Enter round gave one close and the
  // second Escape gives the other, hence 2 below.
  form.Queries = 0;
  driver = std::thread([&] {
    WaitShown(form);
    PressKey(form.Edit.Handle(), VK_ESCAPE);
    // The second Escape waits for the refused query, so it is not taken while the first key is
    // still being handled.
    WaitUntil([&] { return form.Queries == 1; }, 5000);
    PressKey(form.Edit.Handle(), VK_ESCAPE);
  });
  EXPECT_EQ(form.ShowModal(), mrCancel);
  driver.join();
  EXPECT_EQ(form.Queries, 2);
  EXPECT_EQ(form.Closes, 2);
}

TEST(Forms, TabMovesTheFocusAndTheFocusedButtonTakesEnter) {
  App();
  AskingForm form;
  // Focus is per thread, so the test thread's id is captured here and the driver reads that
  // thread's focus through GetGUIThreadInfo.
  DWORD gui = GetCurrentThreadId();
  auto focus = [gui] {
    GUITHREADINFO info = {};
    info.cbSize = sizeof info;
    GetGUIThreadInfo(gui, &info);
    return info.hwndFocus;
  };
  HWND focusAfterTabs = nullptr;
  bool frameMoved = false;
  std::thread driver([&] {
    WaitShown(form);
    WaitUntil([&] { return focus() == form.Edit.Handle(); }, 5000);
    PressKey(form.Edit.Handle(), VK_TAB);
    WaitUntil([&] { return focus() == form.OkButton.Handle(); }, 5000);
    PressKey(form.OkButton.Handle(), VK_TAB);
    WaitUntil([&] { return focus() == form.CancelButton.Handle(); }, 5000);
    focusAfterTabs = focus();
    // BS_TYPEMASK keeps only the button-type bits; a focused push button is expected to take the
    // default frame from OK within three seconds.
    auto type = [](const TButton& b) { return GetWindowLongA(b.Handle(), GWL_STYLE) & BS_TYPEMASK; };
    frameMoved = WaitUntil([&] {
      return type(form.CancelButton) == BS_DEFPUSHBUTTON && type(form.OkButton) == BS_PUSHBUTTON;
    }, 3000);
    PressKey(form.CancelButton.Handle(), VK_RETURN);
  });
  // Enter on the focused Cancel button yields its own result, not the default button's mrOk.
  EXPECT_EQ(form.ShowModal(), mrCancel);
  driver.join();
  EXPECT_EQ(focusAfterTabs, form.CancelButton.Handle());
  EXPECT_TRUE(frameMoved);

  // Queries is not reset: the Cancel press was the first query, and closing the window by message
  // must pass through the close query as well, making 2.
  driver = std::thread([&] {
    WaitShown(form);
    PostClose(form.Handle());
  });
  EXPECT_EQ(form.ShowModal(), mrCancel);
  driver.join();
  EXPECT_EQ(form.Queries, 2);
}

// With the cancel button hidden, Escape closes nothing and asks no query; Return then closes
// through OK, so exactly one query is counted.
TEST(Forms, HiddenCancelButtonIgnoresEscape) {
  App();
  AskingForm form;
  form.CancelButton.SetVisible(false);
  std::thread driver([&] {
    WaitShown(form);
    PressKey(form.Edit.Handle(), VK_ESCAPE);
    PressKey(form.Edit.Handle(), VK_RETURN);
  });
  EXPECT_EQ(form.ShowModal(), mrOk);
  driver.join();
  EXPECT_EQ(form.Queries, 1);
}

TEST(Forms, HandlerErrorsShowTheStandardBoxAndAbortIsSilent) {
  App();
  AskingForm form;
  // mrNone keeps OK from ending the form, so only the handler's exceptions act: EAbort on the
  // first click must show no box, EConvertError on the second the standard one.
  form.OkButton.ModalResult = mrNone;
  int clicks = 0;
  form.OkButton.OnClick = [&] {
    if (++clicks == 1) throw EAbort();
    throw EConvertError("'x' is not a valid integer value");
  };
  MessageBoxInfo box;
  LPCSTR icon = nullptr;
  std::thread driver([&] {
    WaitShown(form);
    Click(form.OkButton.Handle());
    // The second click waits for the first to be handled, so the only box to appear is the second
    // one's.
    WaitUntil([&] { return clicks == 1; }, 5000);
    Click(form.OkButton.Handle());
    if (WaitForMessageBox(GetCurrentProcessId(), 5000, box)) {
      icon = StandardIconOf(box);
      AnswerMessageBox(box.window, IDOK);
    }
    PostClose(form.Handle());
  });
  EXPECT_EQ(form.ShowModal(), mrCancel);
  driver.join();
  EXPECT_EQ(clicks, 2);
  EXPECT_EQ(box.caption, "Setup");
  EXPECT_EQ(box.text, "'x' is not a valid integer value.");
  EXPECT_EQ(icon, IDI_HAND);
}

namespace {
class PlainForm : public TForm {
 public:
  PlainForm() : TForm("TPlainForm") {
    SetBorderStyle(bsNone);
    SetClientSize(300, 200);
  }
};

// The rightmost column and the lowest row with text ink in a label.
struct Ink {
  // -1 marks that no ink was found, which fails every comparison below.
  int right = -1, bottom = -1;
};
// A pixel counts as ink when its red channel is below 100, which separates the black text from the
// white form set up by the test.
Ink InkOf(const TControl& c) {
  Capture cap;
  Ink ink;
  if (!CapturePainted(c.Handle(), cap)) return ink;
  for (int y = 0; y < cap.height; ++y)
    for (int x = 0; x < cap.width; ++x)
      if (GetRValue(cap.At(x, y)) < 100) {
        ink.right = std::max(ink.right, x);
        ink.bottom = std::max(ink.bottom, y);
      }
  return ink;
}
}  // namespace

TEST(Forms, LabelsWrapWordsAndCanShowAmpersands) {
  App();
  PlainForm form;
  // White background and black font so that the red threshold in InkOf tells text from background.
  form.SetColor(clWhite);
  TFontSpec font;
  font.Color = clBlack;
  form.SetFont(font);
  TLabel wrapped(&form, 0, 0, 120, 100);
  wrapped.SetWordWrap(true);
  TLabel single(&form, 150, 0, 120, 100);
  // The same text in two equal widths: one label wraps onto more lines, the other stays on one
  // line and runs to the edge.
  for (TLabel* l : {&wrapped, &single}) l->SetText("Eins zwei drei vier f\xFCnf sechs sieben");
  TLabel prefix(&form, 0, 120, 120, 20);
  TLabel plain(&form, 150, 120, 120, 20);
  plain.SetShowAccelChar(false);
  // With the accelerator character shown, each "&&" draws one ampersand, three in all; the plain
  // label draws all six. With p.right 20, n.right must exceed 30.
  for (TLabel* l : {&prefix, &plain}) l->SetText("&&&&&&");
  form.Show();
  PaintNow(form);

  Ink w = InkOf(wrapped), s = InkOf(single), p = InkOf(prefix), n = InkOf(plain);
  EXPECT_GT(w.bottom, 14);  // two lines at least
  EXPECT_LT(s.bottom, 14);  // one line, cut at the edge
  EXPECT_GT(s.right, 110);
  EXPECT_GT(n.right, p.right * 3 / 2);  // six ampersands against three
  form.Hide();
}

TEST(Forms, OwnerDrawnListDrawsEachItemAndTheSelection) {
  App();
  PlainForm form;
  TListBox list(&form, 0, 0, 200, 100, true);
  list.SetItemHeight(15);
  // Colours as 0x00BBGGRR: item 0 paints RGB(255, 0, 0), item 2 RGB(0, 0, 255).
  const TColor colors[] = {0x0000FF, 0x00FF00, 0xFF0000};
  int drawn = 0;
  // The selected item is filled with the canvas's current brush, which the checks below expect to
  // be the highlight colour.
  list.OnDrawItem = [&](TCanvas& canvas, int index, const RECT& r, UINT state) {
    ++drawn;
    if (state & ODS_SELECTED)
      canvas.FillRect(r);
    else
      canvas.FillRect(r, colors[list.ItemData(index)]);
  };
  // Each item's data is its index into colors.
  for (int i = 0; i < 3; ++i) list.AddItem("Eintrag " + std::to_string(i), i);
  list.SetItemIndex(1);
  int clicks = 0;
  list.OnClick = [&] { ++clicks; };
  form.Show();
  PaintNow(form);

  EXPECT_GT(drawn, 0);
  EXPECT_EQ(list.Item(2), "Eintrag 2");
  EXPECT_EQ(list.ItemHeight(), 15);
  Capture cap;
  ASSERT_TRUE(CapturePainted(list.Handle(), cap));
  // With 15-pixel items, y = 15 * index + 7 lies in the middle of each item's rows.
  EXPECT_EQ(cap.At(100, 7), RGB(255, 0, 0));
  EXPECT_EQ(cap.At(100, 15 + 7), GetSysColor(COLOR_HIGHLIGHT));
  EXPECT_EQ(cap.At(100, 30 + 7), RGB(0, 0, 255));

  // A click on the third item selects it and tells OnClick.
  PostClick(list.Handle(), 50, 30 + 7);
  // The click at y 37 lies in rows 30 to 44, the third item's.
  WaitUntil([&] { return clicks > 0; }, 3000);
  EXPECT_EQ(list.ItemIndex(), 2);
  form.Hide();
}

TEST(Forms, RadioButtonsOfOneParentExcludeEachOther) {
  App();
  PlainForm form;
  TRadioButton yes(&form, 0, 0, 100, 17, "&Ja"), no(&form, 0, 20, 100, 17, "&Nein");
  TCheckBox check(&form, 0, 40, 100, 17, "Lesen");
  int yesClicks = 0, checkClicks = 0;
  yes.OnClick = [&] { ++yesClicks; };
  check.OnClick = [&] { ++checkClicks; };
  yes.SetChecked(true);
  // Both buttons share the form as parent, so checking one clears the other.
  no.SetChecked(true);
  EXPECT_FALSE(yes.Checked());
  EXPECT_TRUE(no.Checked());
  form.Show();
  Click(yes.Handle());
  Click(check.Handle());
  // The check box was clicked last; once its click has arrived, the radio button's click has been
  // handled too.
  WaitUntil([&] { return checkClicks > 0; }, 3000);
  EXPECT_TRUE(yes.Checked());
  EXPECT_FALSE(no.Checked());
  // One SetChecked(true) and one mouse click both reach OnClick.
  EXPECT_EQ(yesClicks, 2);
  EXPECT_TRUE(check.Checked());
  form.Hide();
}

TEST(Forms, NotebookShowsOnePageAndMemoBreaksBareLineFeeds) {
  App();
  PlainForm form;
  TNotebook book(&form, 0, 0, 200, 150, 3);
  TMemo memo(&book.Page(1), 0, 0, 200, 100);
  // The bare line feed becomes CR LF while the existing CR LF stays, giving three lines.
  memo.SetText("eins\nzwei\r\ndrei");
  EXPECT_EQ(memo.Text(), "eins\r\nzwei\r\ndrei");
  EXPECT_EQ(SendMessageA(memo.Handle(), EM_GETLINECOUNT, 0, 0), 3);
  // Only the selected page is visible; the other two pages are hidden.
  book.SetPageIndex(1);
  EXPECT_TRUE(book.Page(1).Visible());
  EXPECT_FALSE(book.Page(0).Visible());
  EXPECT_FALSE(book.Page(2).Visible());
}

namespace {
// Tells whether its colour changed, by its own colour or the system's.
class TColorWatcher : public TPaintBox {
 public:
  using TPaintBox::TPaintBox;
  int Changes = 0;

 protected:
  void ColorChanged() override { ++Changes; }
};
}  // namespace

TEST(Forms, ColourChangesReachTheControls) {
  App();
  PlainForm form;
  TNotebook book{&form, 0, 0, 100, 100, 1};
  TColorWatcher watcher{&book.Page(0), 0, 0, 10, 10};
  watcher.SetColor(clWhite);
  EXPECT_EQ(watcher.Changes, 1);
  // Sent to the form, the system colour change still reaches the watcher placed on a notebook
  // page.
  SendMessageA(form.Handle(), WM_SYSCOLORCHANGE, 0, 0);
  EXPECT_EQ(watcher.Changes, 2);
}

TEST(Forms, BitmapPixelsAndKeyColourReplacement) {
  TBitmap disk, shown;
  // The bitmap is loaded from the test executable's resources.
  ASSERT_TRUE(disk.LoadFromResourceName("DISKIMAGE"));
  EXPECT_EQ(disk.Pixel(0, 0), RGB(0, 0, 255));
  // An inner pixel is kept to check that the replacement changes only the key colour.
  COLORREF inside = disk.Pixel(24, 40);
  // x 48 lies one past the last column of the 48-pixel-wide bitmap.
  EXPECT_EQ(disk.Pixel(48, 0), CLR_INVALID);
  shown.AssignReplacing(disk, RGB(0, 0, 255), RGB(0, 128, 128));
  EXPECT_EQ(shown.Width(), 48);
  EXPECT_EQ(shown.Pixel(0, 0), RGB(0, 128, 128));
  EXPECT_EQ(shown.Pixel(47, 47), RGB(0, 128, 128));
  EXPECT_EQ(shown.Pixel(24, 40), inside);
  // The source bitmap keeps its key colour; only the copy is changed.
  EXPECT_EQ(disk.Pixel(0, 0), RGB(0, 0, 255));
}
