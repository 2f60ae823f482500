#pragma once
// The forms of lv41ztoukei: its TMainForm only.
#include <QList>
#include <QStringList>
#include <QWidget>

namespace statistics {

QList<QWidget*> CreateForms(const QStringList& arguments);

} // namespace statistics
