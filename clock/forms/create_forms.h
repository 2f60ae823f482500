#pragma once
// The forms of lv41tokei in their order: TMainForm, the three alarm dialogs, THelpDialog,
// THalarmDialog, TZikanwariDialog, TMemoDialog, TDialysetDialog.
#include <QList>
#include <QStringList>
#include <QWidget>

namespace tokei {

QList<QWidget*> CreateForms(const QStringList& arguments);

} // namespace tokei
