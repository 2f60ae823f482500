#pragma once
// The panel Pv32inport of the main window, "DorvaV3.2利用者のインポート": one name file of the
// previous version chosen, its year and kind taken from the file name's extension, its records
// converted into the list of converted lines, and on "インポート実行" and a Yes one patron file
// written per line into the folder of the kind. Changing the kind or the year converts the file
// again, so the IDs always fit the folder they go to.
#include "foundation/forms/click_label.h"
#include "patrons/patron_file.h"
#include "patrons/v32_import.h"

#include <QWidget>

#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace patrons {

using foundation::ClickLabel;

class V32ImportPanel : public QWidget
{
    Q_OBJECT
public:
    V32ImportPanel(std::function<PatronContext()> context, QWidget* parent);

    const QList<V32ImportLine>& convertedLines() const { return m_converted; }

    void LclosePv32Click();
    void Bv32nendoClick();
    void Bsavev32Click();
    void Bcanv32Click();
    // The kind or the year changed: the chosen file is converted again.
    void CBv32usChange();
    void Ev32nendoChange();

private:
    void convert();

    std::function<PatronContext()> m_context;
    QString m_path; // host path of the chosen file
    QList<V32ImportLine> m_converted;

    QPushButton* Bv32nendo = nullptr;
    QLineEdit* Ev32filename = nullptr;
    QLineEdit* Ev32nendo = nullptr;
    QComboBox* CBv32us = nullptr;
    QListWidget* LBv32data = nullptr;
    QListWidget* LBv4filename = nullptr;
    QPushButton* Bsavev32 = nullptr;
    QPushButton* Bcanv32 = nullptr;
    ClickLabel* LclosePv32 = nullptr;
};

} // namespace patrons
