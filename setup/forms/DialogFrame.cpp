/*
 * Gives a form the fixed dialog frame and centring, and picks which buttons answer Enter and
 * Escape with which modal result.
 */
#include "DialogFrame.h"

void SetUpDialogFrame(TForm& form, int width, int height, const std::string& caption) {
  form.SetBorderStyle(bsDialog);
  form.SetBorderIcons(biSystemMenu);
  // Comes after the border style and icons, because the client size is turned into a window size
  // using the styles the form has at this point.
  form.SetClientSize(width, height);
  form.SetPosition(poScreenCenter);
  form.SetFont(TFontSpec{"MS Sans Serif", -11, 0, clBlack});
  form.SetCaption(caption);
}

void SetUpOkCancel(TButton& ok, TButton& cancel) {
  ok.SetDefault(true);
  ok.ModalResult = mrOk;
  cancel.SetCancel(true);
  cancel.ModalResult = mrCancel;
}
