#pragma once
// The registration dialog TFileDialog and the update dialog TKousinDialog of a patron window: made
// once, when the window's start ran, and shown modally by its menu items and start modes "kf" and
// "kk". The dialogs have no parent; the caller owns them and deletes them before the window.
#include "patrons/forms/main_form.h"

namespace patrons {

class TFileDialog;
class TKousinDialog;

struct ImportDialogs
{
    TFileDialog* file = nullptr;
    TKousinDialog* kousin = nullptr;
};

ImportDialogs AttachImportDialogs(TMainForm& form);

} // namespace patrons
