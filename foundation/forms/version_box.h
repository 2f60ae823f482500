#pragma once
// The version box of a program (its build and product lines and the maker), and the version
// label that opens it in the programs without a "バージョン情報" menu item.
#include <QLabel>

class QMessageBox;

namespace foundation {

// A plain message box with the version text, not yet shown.
QMessageBox* createVersionBox(QWidget* parent);

class VersionLabel : public QLabel
{
    Q_OBJECT
public:
    explicit VersionLabel(const QString& text, QWidget* parent = nullptr);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override; // ShowVersionInfo
};

} // namespace foundation
