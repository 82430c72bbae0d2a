// The reports from the main window: the Print Reports panels and the toolbars'
// print buttons run each report to the viewer.
#include "fakes.h"
#include "modalscript.h"

#include "calendar/Caregivers.h"
#include "core/db.h"
#include "core/frmSplash.h"
#include "core/settings.h"
#include "core/sharedstate.h"
#include "mainwindow/frmMain.h"
#include "reports/ReportWriter.h"
#include "reports/RtfWriter.h"
#include "reports/frmRTFViewer.h"
#include "widgets/HoverButton.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QTextEdit>
#include <QtTest>

using namespace kv;

namespace {

struct Loaded {
    frmSplash splash{true};
    frmMain w{&splash, false};
    Loaded()
    {
        ShowTipOfTheDay = false;
        w.Load();
    }
};

void Exec(const QString& sql, const QVariantList& params = {})
{
    QVERIFY(WriteData(QStringLiteral("test"), [&](Writer& wr) { wr.exec(sql, params); }));
}

// A modal step that notes what the viewer shows and closes it.
struct SeenViewer {
    QString caption;
    QString text;
    test::ModalScript::Step step()
    {
        return [this](QDialog& d) {
            auto* v = qobject_cast<frmRTFViewer*>(&d);
            if (v) {
                caption = v->windowTitle();
                text = DocumentToPlainText(*v->rtbReport->document());
            }
            d.done(QDialog::Rejected);
            return int(QDialog::Rejected);
        };
    }
};

} // namespace

class TestReportPanels : public QObject {
    Q_OBJECT
private slots:
    void parentingTimeFromPanel();
    void parentingTimeRangeRefused();
};

void TestReportPanels::parentingTimeFromPanel()
{
    test::TestEnv env;
    Exec(QStringLiteral("INSERT INTO tblCGSchedule (date, CG, CG1SplitTime) VALUES ('2026-12-01', 1, 96)"));
    Loaded l;
    test::ModalScript script;
    SeenViewer seen;
    script.then(seen.step());
    l.w.ccrpPTRepBegin->setDate(QDate(2026, 12, 1));
    l.w.ccrpPTRepEnd->setDate(QDate(2026, 12, 2));
    QTest::mouseClick(l.w.cmdPreviewPTRep, Qt::LeftButton);
    QCOMPARE(script.shown, QStringList{QStringLiteral("frmRTFViewer")});
    QCOMPARE(seen.caption, QStringLiteral("Kestrava 2 - Report Viewer"));
    QVERIFY(seen.text.contains(QStringLiteral("With Caregiver 1:         50.0%")));

    l.w.ckCSV->setChecked(true);
    script.then(seen.step());
    QTest::mouseClick(l.w.cmdPreviewPTRep, Qt::LeftButton);
    QCOMPARE(seen.caption, QStringLiteral("Kestrava 2 - Report Viewer (csv)"));
    QVERIFY(seen.text.endsWith(QStringLiteral("12/1/2026,24.0,0.0,0.0\r\n12/2/2026,0.0,0.0,24.0\r\n")));
    QCOMPARE(FormMessage, QString());
}

void TestReportPanels::parentingTimeRangeRefused()
{
    test::TestEnv env;
    Loaded l;
    test::ModalScript script;
    l.w.ccrpPTRepBegin->setDate(QDate(2026, 12, 3));
    l.w.ccrpPTRepEnd->setDate(QDate(2026, 12, 2));
    QTest::mouseClick(l.w.cmdPreviewPTRep, Qt::LeftButton);
    QCOMPARE(env.prompter.messageTexts(), QStringList{QStringLiteral("\"From\" date must fall before \"To\" date.")});
    QVERIFY(script.shown.isEmpty());
}

QTEST_MAIN(TestReportPanels)
#include "tst_reportpanels.moc"
