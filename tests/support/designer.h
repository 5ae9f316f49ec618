#pragma once

#include "mainwindow/mainform.h"
#include "qtcommon/qtstrings.h"
#include "support/fakedesktop.h"

#include <QAction>
#include <QLabel>
#include <QScrollBar>
#include <QString>
#include <QTest>
#include <QTextStream>
#include <sstream>
#include <string>
#include <vector>

namespace QTest {
template<> inline char *toString(const std::string &text)
{
    return QTest::toString(QString::fromStdString(text));
}
template<> inline char *toString(const std::vector<mosaica::testing::AskedBox> &boxes)
{
    std::ostringstream out;
    for (const mosaica::testing::AskedBox &box : boxes)
        PrintTo(box, &out);
    return QTest::toString(QString::fromStdString(out.str()));
}
} // namespace QTest

namespace mosaica::testing {

/** The designer window given the scripted desktop, shown and active so shortcuts fire. */
struct Designer
{
    FakeDesktop desktop;
    Mainform window {desktop};

    Document &doc() { return window.document(); }

    void show()
    {
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
    }

    /** Cell 0 at (0, 450), 8715 x 4320 twips at 15 twips per pixel: the split examples' start. */
    void startAtExampleSize()
    {
        startUp(doc(), 8715 + 120, 4320 + 1200, 15, 15);
        window.syncView();
    }

    QPoint at(const QWidget *widget, QPoint local) const { return widget->mapTo(&window, local); }
    QPoint centreOf(const QWidget *widget) const { return at(widget, widget->rect().center()); }

    void click(const QWidget *widget, Qt::MouseButton button = Qt::LeftButton)
    {
        QTest::mouseClick(window.windowHandle(), button, {}, centreOf(widget));
    }

    QAction *action(const char *name) const
    {
        return window.findChild<QAction *>(QString::fromLatin1(name));
    }

    template<typename T = QWidget> T *control(const QString &name) const
    {
        return window.findChild<T *>(name);
    }
};

/** Every byte its own character, so texts that differ in any byte differ here too. */
inline QString exactBytes(const std::string &bytes)
{
    return QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

/** The whole visible state of the document, to compare before and after a refused command. */
inline QString snapshot(const Document &doc)
{
    QString text;
    QTextStream out(&text);
    out << doc.lastCell << ' ' << doc.selectedCell << ' ' << doc.dirty << ' ' << doc.undoEnabled
        << ' ' << doc.Borderbox << ' ' << exactBytes(doc.caption) << '|' << exactBytes(doc.pixelbox)
        << '|' << exactBytes(doc.framesetSkeleton) << '|' << exactBytes(doc.undoSkeleton) << '\n';
    for (int i = 0; i < MaxCells; ++i) {
        const Cell &c = doc.Thecell[i];
        const Marker &m = doc.Thescroll[i];
        out << i << ": " << c.Left << ',' << c.Top << ',' << c.Width << ',' << c.Height << ' '
            << c.BackColor << ' ' << exactBytes(c.Tag) << ' ' << c.Visible << ' '
            << c.Caption.size() << " marker " << m.Left << ',' << m.Top << ',' << m.Height << ' '
            << m.Visible;
        for (const std::string &slot : doc.CellAttributes[i])
            out << ' ' << exactBytes(slot);
        out << '\n';
    }
    return text;
}

/** A twips rectangle on the screen: both edges converted, so shared borders stay shared. */
inline QRect pixelRect(int left, int top, int width, int height, int tpp)
{
    return QRect(QPoint(left / tpp, top / tpp),
                 QPoint((left + width) / tpp - 1, (top + height) / tpp - 1));
}

inline QColor colourOf(const QWidget *widget)
{
    return widget->palette().color(QPalette::Window);
}

/** Every cell and marker widget stands where the document puts it, and no others exist. */
inline void verifyWidgetsMatch(Designer &d)
{
    const Document &doc = d.doc();
    for (int i = 0; i <= doc.lastCell; ++i) {
        const Cell &cell = doc.Thecell[i];
        const Marker &marker = doc.Thescroll[i];
        auto *label = d.control<QLabel>(QStringLiteral("Thecell%1").arg(i));
        auto *bar = d.control<QScrollBar>(QStringLiteral("Thescroll%1").arg(i));
        QVERIFY2(label && bar, qPrintable(QStringLiteral("cell %1").arg(i)));
        QCOMPARE(label->geometry(),
                 d.window.toPixels(cell.Left, cell.Top, cell.Width, cell.Height));
        QCOMPARE(label->isVisible(), cell.Visible);
        QCOMPARE(bar->geometry(),
                 d.window.toPixels(marker.Left, marker.Top, doc.markerWidth, marker.Height));
        QCOMPARE(bar->isVisible(), marker.Visible);
        QVERIFY(!bar->isEnabled());
    }
    QVERIFY(!d.control(QStringLiteral("Thecell%1").arg(doc.lastCell + 1)));
    QVERIFY(!d.control(QStringLiteral("Thescroll%1").arg(doc.lastCell + 1)));
}

} // namespace mosaica::testing
