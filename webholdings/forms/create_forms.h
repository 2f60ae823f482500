#pragma once
// The forms of lv41websyozou: its TMainForm only.
#include <QList>
#include <QStringList>
#include <QWidget>

namespace webholdings {

QList<QWidget*> CreateForms(const QStringList& arguments);

} // namespace webholdings
