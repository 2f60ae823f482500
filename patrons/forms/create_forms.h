#pragma once
// The forms of lv41user: TMainForm first, then the dialogs in the profile's order.
#include <QList>
#include <QStringList>
#include <QWidget>

namespace patrons {

QList<QWidget*> CreateForms(const QStringList& arguments);

} // namespace patrons
