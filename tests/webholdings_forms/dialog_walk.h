#pragma once
// The web holdings window's panels on the sample tree, in the window's order: the progress panels
// of the extraction and of the send with the longest texts their runs write (the highest
// registration number, and a count of six digits handled of six digits ticked), the
// administration panel that a double click opens, and the list an extraction of the sample's
// holdings fills. Each is shown as the window shows it and hidden again.
#include "holdings/registration.h"
#include "tests/support/dialog_walk.h"
#include "webholdings/extraction.h"
#include "webholdings/forms/main_form.h"
#include "webholdings/send_run.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace webholdingsforms {

inline void forEachDialogOfWebHoldings(testsupport::SampleWindows& fixture,
                                       const testsupport::DialogVisitor& visit)
{
    using webholdings::TMainForm;
    auto* form = testsupport::formOf<TMainForm>(fixture);
    ASSERT_NE(form, nullptr);
    auto* extraction = form->findChild<QFrame*>(QStringLiteral("Psyorityuu"));
    auto* sending = form->findChild<QFrame*>(QStringLiteral("Pwebsousin"));
    auto* number = form->findChild<QLabel*>(QStringLiteral("Lznum"));
    auto* selection = form->findChild<QLabel*>(QStringLiteral("Lselnum"));
    ASSERT_TRUE(extraction && sending && number && selection);
    const int highest = holdings::kHighestRegistrationNumber;
    const QString shownSelection = selection->text();

    // The extraction: the number it looks at.
    number->setText(webholdings::ExtractionNumberText(highest));
    testsupport::visitShown(fixture, extraction, visit);
    // The send: both panels over the window, the holding it sends and its count on the window.
    number->setText(QString::number(highest));
    selection->setText(webholdings::SendProgressText(highest, highest));
    extraction->show();
    extraction->raise();
    testsupport::visitShown(fixture, sending, [&](QWidget*) { visit(form); });
    extraction->hide();
    number->clear();
    selection->setText(shownSelection);
    fixture.settle();

    form->LoptionDblClick();
    testsupport::visitNow(fixture, form->findChild<QFrame*>(QStringLiteral("Poption")), visit);
    form->LclosePopClick();
    fixture.settle();

    // The list as an extraction of the sample's holdings fills it.
    form->findChild<QComboBox*>(QStringLiteral("CBmisitei"))->setCurrentIndex(1);
    form->findChild<QRadioButton*>(QStringLiteral("RBall"))->setChecked(true);
    form->findChild<QLineEdit*>(QStringLiteral("Estnum"))->setText(QStringLiteral("1"));
    form->findChild<QLineEdit*>(QStringLiteral("Eednum"))->setText(QStringLiteral("999999"));
    QTest::mouseClick(form->findChild<QPushButton*>(QStringLiteral("Bchagain")), Qt::LeftButton);
    ASSERT_GT(form->findChild<QListWidget*>(QStringLiteral("CLBdata"))->count(), 0);
    testsupport::visitNow(fixture, form, visit);
}

} // namespace webholdingsforms
