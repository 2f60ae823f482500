#pragma once
// The forms of ztenkenrun: the scanning dialog as the program's only form, ending the program
// when it closes.
#include <QList>
#include <QStringList>
#include <QWidget>

namespace stocktaking_run {

QList<QWidget*> CreateForms(const QStringList& arguments);

} // namespace stocktaking_run
