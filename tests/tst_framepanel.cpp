// The rounded panel shared by the main window's screens and the dialogs.
#include "fakes.h"

#include "widgets/FramePanel.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtTest>

using namespace kv;
using kv::test::TestEnv;

class TestFramePanel : public QObject {
    Q_OBJECT
private slots:
    void captionIsPlainText_data();
    void captionIsPlainText();
    void bodyColourReachesBoxesAndOptionsOnly();
};

void TestFramePanel::captionIsPlainText_data()
{
    QTest::addColumn<bool>("banded");
    QTest::newRow("placed") << false;
    QTest::newRow("banded") << true;
}

void TestFramePanel::captionIsPlainText()
{
    QFETCH(bool, banded);
    TestEnv env;
    QWidget window;
    FramePanel panel(QStringLiteral("First"), &window, banded ? FramePanel::Banded : FramePanel::Placed);
    QCOMPARE(panel.Body() != nullptr, banded);
    QCOMPARE(panel.CaptionLabel() != nullptr, banded);

    // Captions carry stored names and dates: markup in them shows as typed.
    const QString stored = QStringLiteral("<b>Mom & Dad</b>");
    panel.SetCaption(stored);
    QCOMPARE(panel.Caption(), stored);
    if (banded) {
        QCOMPARE(panel.CaptionLabel()->text(), stored);
        QCOMPARE(panel.CaptionLabel()->textFormat(), Qt::PlainText);
    }
}

void TestFramePanel::bodyColourReachesBoxesAndOptionsOnly()
{
    TestEnv env;
    QWidget window;
    FramePanel panel(QString(), &window);
    auto* nested = new QWidget(&panel);
    auto* box = new QCheckBox(QStringLiteral("Box"), nested);
    auto* option = new QRadioButton(QStringLiteral("Option"), &panel);
    auto* button = new QPushButton(QStringLiteral("Button"), &panel);
    // The main window's three-month calendar stands on a panel; its own buttons keep their look.
    auto* calendar = new QCalendarWidget(&panel);
    const QList<QToolButton*> calendarButtons = calendar->findChildren<QToolButton*>();
    QVERIFY(!calendarButtons.isEmpty());

    const QColor body = FramePanel::DefaultBodyColour();
    panel.SetBodyColour(body);
    QCOMPARE(panel.BodyColour(), body);
    for (QWidget* w : std::initializer_list<QWidget*>{box, option}) {
        // The colour the box fills its background with, not just its window colour.
        QCOMPARE(w->palette().color(w->backgroundRole()), body);
        QVERIFY(w->autoFillBackground());
    }
    QVERIFY(!button->autoFillBackground());
    QVERIFY(button->palette().color(QPalette::Window) != body);
    for (QToolButton* b : calendarButtons) QVERIFY(!b->autoFillBackground());

    // Whatever else a caller gives the colour takes it as window and button colour.
    panel.TakeBodyColour(button);
    QCOMPARE(button->palette().color(QPalette::Button), body);
    QVERIFY(button->autoFillBackground());
}

QTEST_MAIN(TestFramePanel)
#include "tst_framepanel.moc"
