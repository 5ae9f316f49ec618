#include "mainwindow/mainform.h"
#include "properties/propertiescontroller.h"
#include "properties/propform.h"
#include "support/designer.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>

using namespace mosaica;
using namespace mosaica::testing;

/**
 * Every caption fits its control at the dots per inch and scale the test runs at (CTest runs it
 * at 96, 120, 144 and 192 dots per inch and at scale factor 2), and only cells show the sizing
 * pointer.
 */
class CaptionsTest : public QObject
{
    Q_OBJECT

private slots:
    void captionsFitTheirControls();
    void onlyCellsShowTheSizingPointer();

private:
    static void verifyCaptionsFit(const QWidget *window);
};

void CaptionsTest::verifyCaptionsFit(const QWidget *window)
{
    int captions = 0;
    for (const QWidget *control : window->findChildren<QWidget *>()) {
        const auto *label = qobject_cast<const QLabel *>(control);
        const auto *button = qobject_cast<const QAbstractButton *>(control);
        const QString text = label ? label->text() : button ? button->text() : QString();
        // A cell's text wraps inside it; it is no caption.
        if (text.isEmpty() || control->window() != window || (label && label->wordWrap()))
            continue;
        ++captions;
        // A push button's size hint has a minimum width; its caption needs the text and margins.
        // A check box's text has the room right of the box, less than its size hint asks for.
        int needed = control->sizeHint().width();
        int room = control->width();
        if (qobject_cast<const QPushButton *>(control)) {
            needed
                = control->fontMetrics().horizontalAdvance(QString(text).remove(QLatin1Char('&')))
                + 2 * control->style()->pixelMetric(QStyle::PM_ButtonMargin);
        } else if (const auto *check = qobject_cast<const QCheckBox *>(control)) {
            QStyleOptionButton option;
            option.initFrom(check);
            option.text = text;
            needed = check->fontMetrics().size(Qt::TextShowMnemonic, text).width();
            room = check->style()
                       ->subElementRect(QStyle::SE_CheckBoxContents, &option, check)
                       .width();
        }
        QVERIFY2(needed <= room,
                 qPrintable(QStringLiteral("\"%1\" needs %2 pixels, has %3 at %4 dpi")
                                .arg(text)
                                .arg(needed)
                                .arg(room)
                                .arg(control->logicalDpiX())));
    }
    QVERIFY(captions > 0);
}

void CaptionsTest::captionsFitTheirControls()
{
    Designer d;
    d.show();
    // The hint line's longest text, and the readouts at their widest.
    for (const char *hint : {"Create Horizontal Split (Row)", "Create Vertical Split (Column)"}) {
        d.control<QLabel>(QStringLiteral("Label1"))->setText(QString::fromLatin1(hint));
        verifyCaptionsFit(&d.window);
    }
    d.control<QLabel>(QStringLiteral("pixelbox"))->setText(QStringLiteral("9999w  9999h (pixels)"));
    verifyCaptionsFit(&d.window);

    d.window.properties().hide(); // made, not shown
    Propform *dialog = d.window.properties().dialog();
    QVERIFY(dialog);
    for (const char *name : {"Label6", "Label7"})
        dialog->findChild<QLabel *>(QLatin1String(name))->setText(QStringLiteral(" 9999 pixels"));
    verifyCaptionsFit(dialog);
}

void CaptionsTest::onlyCellsShowTheSizingPointer()
{
    Designer d;
    d.show();
    d.doc().pointer = PointerShape::SizeWE; // the pointer came from a sizing zone
    d.window.syncView();
    QCOMPARE(d.window.cellWidget(0)->cursor().shape(), Qt::SizeHorCursor);
    for (const char *name : {"splitbutton0",
                             "splitbutton1",
                             "splitbutton2",
                             "Label1",
                             "pixelbox",
                             "Borderbox",
                             "Line1"}) {
        const QWidget *control = d.control(QLatin1String(name));
        QVERIFY2(control, name);
        QVERIFY2(control->cursor().shape() == Qt::ArrowCursor, name);
    }
}

QTEST_MAIN(CaptionsTest)
#include "captions_test.moc"
