#pragma once
// Forms of a program that are, for now, plain windows under the names of the program's form list:
// the main form (a QMainWindow) runs the start sequence in its creation, the others are empty
// dialogs. A program replaces this factory with its own forms as they are built.
#include "foundation/frame/start_sequence.h"

#include <QDialog>
#include <QMainWindow>

namespace foundation {

class PlainMainForm : public QMainWindow
{
public:
    PlainMainForm(const QString& name, const QStringList& arguments);
    StartOutcome startOutcome() const { return m_outcome; }

private:
    void FormCreate(const QStringList& arguments);
    StartOutcome m_outcome = StartOutcome::Running;
};

// The profile's forms: a PlainMainForm first, then one plain QDialog per further name.
QList<QWidget*> CreatePlainForms(const QStringList& arguments);

} // namespace foundation
