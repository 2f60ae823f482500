#pragma once
// The forms of lv41ztenken: TMainForm, which creates its dialogs.
#include <QList>
#include <QStringList>
#include <QWidget>

namespace stocktaking {

QList<QWidget*> CreateForms(const QStringList& arguments);

} // namespace stocktaking
