#pragma once
// What the two record panels (the reservation tab's and the inspection tab's) share: their store
// button, their values read from the four boxes and four edits, and what a store's result tells
// the user.
#include "lending/record_view.h"

#include <array>

class QComboBox;
class QLineEdit;
class QPushButton;
class QRect;
class QString;
class QWidget;

namespace lending {

// The button that stores the panel's record, disabled until the panel holds a change.
QPushButton* storeButton(QWidget* panel, const QRect& at, const QString& name);

// Boxes: lending, reservation, group, kind; edits: patron ID, lending date, due date, last lending
// date. A box with no item chosen gives -1.
RecordPanelValues panelValues(const std::array<QComboBox*, 4>& boxes, const std::array<QLineEdit*, 4>& edits);

// True when the record stands as the panel asked (written, or nothing to change). Otherwise the
// reason is shown; a record changed since it was shown is for the caller to show again.
bool reportRecordWrite(RecordWrite result);

} // namespace lending
