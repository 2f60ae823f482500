#pragma once
// The forms of lv41tien: TMainForm (the settlement dialog is opened from it).
#include <QList>
#include <QStringList>
#include <QWidget>

namespace lending {

QList<QWidget*> CreateForms(const QStringList& arguments);

} // namespace lending
