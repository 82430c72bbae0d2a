// What the Print Reports screen loads from the data file.
#include "mainwindow/frmMain.h"

#include "core/db.h"
#include "core/formats.h"
#include "core/settings.h"
#include "core/sharedstate.h"
#include "widgets/FramePanel.h"
#include "widgets/Grid.h"
#include "widgets/HoverButton.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QTabBar>
#include <QTextEdit>
#include <algorithm>

namespace kv {

// --- Print Reports screen ------------------------------------------------------------

void frmMain::cboRepMonth_Click()
{
    cmdPrintWhichMonth->setText(cboRepMonth->currentText());
}

void frmMain::cboRepYear_Click()
{
    cmdPrintWhichYear->setText(cboRepYear->currentText());
}

void frmMain::optAddressBookPrintFilter_Click(int index)
{
    auto off = [](QComboBox* c) {
        c->setEnabled(false);
        c->setCurrentIndex(0);
    };
    switch (index) {
    case 0:
        cboDetailSort->setEnabled(true);
        off(cboPrintAddress);
        off(cboTableSort);
        break;
    case 1:
        cboTableSort->setEnabled(true);
        off(cboPrintAddress);
        off(cboDetailSort);
        break;
    case 2: {
        cboPrintAddress->setEnabled(true);
        off(cboTableSort);
        off(cboDetailSort);
        QSqlQuery q = PopRS(QStringLiteral("SELECT 1 FROM tblAddressBook LIMIT 1"));
        if (q.next()) {
            FillContactPrintList();
            cboPrintAddress->setCurrentIndex(0);
        }
        break;
    }
    default:
        break;
    }
}

void frmMain::optJournalPrintFilter_Click(int index)
{
    ckIncExp->setEnabled(index == 0);
    ckIncMiles->setEnabled(index == 0);
}

void frmMain::FillContactPrintList()
{
    QSqlQuery q = PopRS(QStringLiteral("SELECT lastname, firstname FROM tblAddressBook ORDER BY lastname"));
    if (!q.next()) return; // no contact: the list stays as it was
    cboPrintAddress->clear();
    cboPrintAddress->addItem(QStringLiteral("[Select Contact]"));
    do {
        cboPrintAddress->addItem(q.value(0).toString() + QStringLiteral(", ") + q.value(1).toString());
    } while (q.next());
    cboPrintAddress->setCurrentIndex(0);
}

} // namespace kv
