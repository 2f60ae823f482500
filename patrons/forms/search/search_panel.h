#pragma once
// The search panel of the main window, Puskensaku "◇利用者の検索◇": a patron found by a part of the
// name through the name index or by the ten-digit ID in the patron files, the details of one hit
// and the pupil's grade, class and seat of each school year. It only reads files. The main window
// opens it from its menu and drags it with its other panels.
#include "foundation/forms/click_label.h"
#include "patrons/patron_search.h"

#include <QWidget>

#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;

namespace patrons {

using foundation::ClickLabel;
class VariantDictionary;

class PatronSearchPanel : public QWidget
{
    Q_OBJECT
public:
    struct Host
    {
        std::function<QStringList()> affiliations;   // the main window's affiliation list
        const VariantDictionary* variants = nullptr; // used while variant characters are on
    };
    PatronSearchPanel(const Host& host, QWidget* parent);

    // Handlers, named as the controls call them. N27Click is the menu item's part in the panel.
    void N27Click();
    void LclosePusClick();
    void EusnameKeyPress(int key);
    void CBken0Click();
    void LBkensakudataClick();
    void EusidKeyPress(int key);
    void LuskenagainClick();
    void ClearSearchPanel();

    QString kindFilter() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildDetails();
    void clearDetails();
    void showDetails(const PatronDetails& details);

    Host m_host;
    QCheckBox* CBken0 = nullptr;
    QCheckBox* CBken1 = nullptr;
    QCheckBox* CBken2 = nullptr;
    QLineEdit* Eusname = nullptr;
    QLineEdit* Eusid = nullptr;
    QListWidget* LBkensakudata = nullptr;
    ClickLabel* Luskenagain = nullptr;
    ClickLabel* LclosePus = nullptr;
    QLabel* Lusname = nullptr;
    QLabel* Lussyubetu = nullptr;
    QLabel* Lusstate = nullptr;
    QLabel* Lussyozoku = nullptr;
    QComboBox* CBgcn = nullptr;
    QLabel* Lusid = nullptr;
    QLabel* Lusadrs = nullptr;
    QLabel* Lusoldid = nullptr;
    QLabel* Lusrenraku = nullptr;
    QLabel* Lusname2 = nullptr;
    QLabel* Lusinfo = nullptr;
};

} // namespace patrons
