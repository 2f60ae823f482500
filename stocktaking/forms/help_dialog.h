#pragma once
// THelpDialog "蔵書点検　ヘルプ": two pages of plain text on how a stocktaking goes and what its
// data are good for; not modal, closed by its button.
#include <QDialog>

namespace stocktaking {

class THelpDialog : public QDialog
{
    Q_OBJECT
public:
    explicit THelpDialog(QWidget* parent = nullptr);
    void BBcloseClick();
};

} // namespace stocktaking
