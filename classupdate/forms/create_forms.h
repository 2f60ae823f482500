#pragma once
// The forms of lv41upuser: its TMainForm only.
#include <QList>
#include <QStringList>
#include <QWidget>

namespace classupdate {

QList<QWidget*> CreateForms(const QStringList& arguments);

} // namespace classupdate
