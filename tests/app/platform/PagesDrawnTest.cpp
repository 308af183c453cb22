// Every registered page, rendered as it opens on a folder of a few members: each caption of a label,
// button, option and check box fits its widget, lies under no other widget, and stands out from what
// it is drawn on, enabled and disabled alike; access-key underlines clear their letters; every list
// shows whole rows, at least one.
#include "LaidOutLines.h"
#include "App.h"
#include "platform/Page.h"
#include "platform/ProgramStyle.h"
#include "testkit/Fixtures.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTextLayout>
#include <QTimer>
#include <cmath>
#include <map>
#include <memory>

using namespace zelk;
using namespace zelk::testkit;

namespace {

constexpr double MinContrast = 3.0;

double Luminance(QRgb c)
{
    auto linear = [](int v) {
        const double s = v / 255.0;
        return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(qRed(c)) + 0.7152 * linear(qGreen(c)) + 0.0722 * linear(qBlue(c));
}

double Contrast(QRgb a, QRgb b)
{
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QString Blank(const QString& text) { return QString(text).remove(QLatin1Char('&')).trimmed(); }

// Where a widget draws its caption (widget coordinates), the room it has for it, and the flags.
struct Caption {
    QString text;
    QRect room;
    QRect needed;
    int flags = 0;
};

Caption CaptionOf(const QWidget* w)
{
    Caption c;
    if (const auto* label = qobject_cast<const QLabel*>(w)) {
        c.text = label->text();
        c.room = label->contentsRect();
        c.flags = static_cast<int>(label->alignment()) | (label->wordWrap() ? Qt::TextWordWrap : 0);
        QFont font = label->font();
        if (label->wordWrap()) {
            c.text = PathBreaks(c.text);
            font = FittingFont(font, c.room, c.flags, c.text, label);
        }
        c.needed = QFontMetrics(font, label).boundingRect(c.room, c.flags, c.text);
        return c;
    }
    const auto* button = qobject_cast<const QAbstractButton*>(w);
    if (!button) return c;
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    c.text = option.text;
    QStyle::SubElement contents = QStyle::SE_PushButtonContents;
    c.flags = Qt::AlignCenter | Qt::TextShowMnemonic;
    if (qobject_cast<const QCheckBox*>(button) || qobject_cast<const QRadioButton*>(button)) {
        contents = qobject_cast<const QCheckBox*>(button) ? QStyle::SE_CheckBoxContents : QStyle::SE_RadioButtonContents;
        c.flags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic;
    }
    c.room = button->style()->subElementRect(contents, &option, button);
    c.needed = QFontMetrics(button->font(), button).boundingRect(c.room, c.flags, c.text);
    return c;
}

// What a widget paints over the widgets below it (widget coordinates): a caption on a see-through
// widget only its text, a plain frame only its border, anything else its whole rectangle.
QRect PaintedArea(const QWidget* w)
{
    if (w->autoFillBackground()) return w->rect();
    if (qobject_cast<const QLabel*>(w) || qobject_cast<const QCheckBox*>(w) || qobject_cast<const QRadioButton*>(w)) {
        const Caption c = CaptionOf(w);
        return Blank(c.text).isEmpty() ? QRect() : c.needed & c.room;
    }
    if (w->metaObject() == &QWidget::staticMetaObject) return {};
    return w->rect();  // a frame's border runs along its whole rectangle
}

bool Covers(const QRect& area, const QWidget* w, const QRect& text)
{
    // a frame with a border but nothing filled covers only along its edges
    if (w->metaObject() == &QFrame::staticMetaObject && !w->autoFillBackground()) {
        const QRect inner = area.adjusted(3, 3, -3, -3);
        return area.intersects(text) && !inner.contains(text);
    }
    return area.intersects(text);
}

// The page's visible widgets in the order they are painted: a parent before its children, a widget
// made or raised later after those before it.
void PaintOrder(QWidget* parent, std::vector<QWidget*>& order)
{
    for (QObject* child : parent->children()) {
        auto* w = qobject_cast<QWidget*>(child);
        if (!w || w->isWindow() || !w->isVisible()) continue;
        order.push_back(w);
        PaintOrder(w, order);
    }
}

QRect OnPage(const QWidget* w, const QWidget* page, const QRect& r)
{
    return QRect(w->mapTo(page, r.topLeft()), r.size());
}

bool HasCaption(const QWidget* w)
{
    return (qobject_cast<const QLabel*>(w) || qobject_cast<const QAbstractButton*>(w)) &&
           !Blank(CaptionOf(w).text).isEmpty();
}

// The contrast of a caption drawn in area: the commonest colour is what it is drawn on, the colour
// farthest from it the caption.
double CaptionContrast(const QImage& image, const QRect& area)
{
    std::map<QRgb, int> counts;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) ++counts[image.pixel(x, y) | 0xFF000000u];
    QRgb background = 0;
    int most = -1;
    for (const auto& [colour, n] : counts)
        if (n > most) background = colour, most = n;
    double best = 1;
    for (const auto& [colour, n] : counts) best = std::max(best, Contrast(colour, background));
    return best;
}

// The rows of a button's access-key letter that differ from the face, in runs: the letter's ink,
// then its underline, with at least one clear row between them.
QString UnderlineClash(const QImage& image, const QWidget* button, const Caption& c)
{
    QString plain;
    int key = -1;
    for (qsizetype i = 0; i < c.text.size(); ++i) {
        if (c.text[i] == QLatin1Char('&') && i + 1 < c.text.size()) {
            if (c.text[i + 1] != QLatin1Char('&')) key = static_cast<int>(plain.size());
            ++i;
        }
        plain += c.text[i];
    }
    if (key < 0 || c.text.contains(QLatin1Char('\n'))) return {};
    const QFontMetrics fm(button->font(), button);
    const QRect drawn = fm.boundingRect(c.room, c.flags, c.text);
    const int left = drawn.left() + fm.horizontalAdvance(plain.left(key));
    const int width = fm.horizontalAdvance(plain.mid(key, 1));
    const QRect area = OnPage(button, button->window(), QRect(left + width / 4, drawn.top(), std::max(1, width / 2),
                                                               drawn.height() + 4)) & image.rect();
    const QRgb face = image.pixel(area.left(), area.top()) | 0xFF000000u;
    std::vector<bool> ink;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        bool any = false;
        for (int x = area.left(); x <= area.right(); ++x) any |= Contrast(image.pixel(x, y) | 0xFF000000u, face) > 1.25;
        ink.push_back(any);
    }
    int runs = 0;
    for (std::size_t i = 0; i < ink.size(); ++i)
        if (ink[i] && (i == 0 || !ink[i - 1])) ++runs;
    if (runs >= 2) return {};
    return QStringLiteral("the access-key underline of \"%1\" touches its letter or is missing").arg(plain.mid(key, 1));
}

class PagesDrawn : public AppFixture {
protected:
    PagesDrawn()
    {
        std::vector<std::string> members;
        const char* calls[] = {"K1ABC", "W2XYZ", "N3QRP", "VE3AAA"};
        for (int i = 0; i < 4; ++i)
            members.push_back(MemberLineOf({.call = calls[i],
                                            .number = std::to_string(1001 + i),
                                            .name = "OPERATOR",
                                            .qth = "TOWN",
                                            .state = "NY",
                                            .bands = {{4, "010210"}, {6, "031511"}}}));
        for (int n = 1; n <= 5; ++n) folder.WriteLines("ZELKDB" + std::to_string(n) + ".TXT", members);
    }

    // A list's rows as its items lay them out; an empty list is measured with one row put in and taken out.
    static int RowHeight(QListWidget* list)
    {
        if (list->count() > 0) return list->visualItemRect(list->item(0)).height();
        list->addItem(QStringLiteral("Xg"));
        const int height = list->visualItemRect(list->item(0)).height();
        delete list->takeItem(0);
        return height;
    }

    // Every caption on the page as it is drawn now; each fault named by page, widget and measure.
    void Check(QWidget* page, const char* state)
    {
        for (QListWidget* list : page->findChildren<QListWidget*>()) {
            if (!list->isVisible()) continue;
            const int row = RowHeight(list);
            const int shown = list->viewport()->height();
            ASSERT_GT(row, 0);
            EXPECT_TRUE(shown >= row && shown % row == 0)
                << page->objectName().toStdString() << "." << list->objectName().toStdString() << " (" << state
                << ") shows " << shown << " pixels of rows " << row << " pixels high";
        }
        const QImage image = page->grab().toImage().convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(image.size(), page->size()) << "the page is grabbed at one pixel a pixel";
        std::vector<QWidget*> order;
        PaintOrder(page, order);
        for (std::size_t i = 0; i < order.size(); ++i) {
            QWidget* w = order[i];
            if (w->objectName().startsWith(QLatin1String("Line")) && qobject_cast<QFrame*>(w)) {
                // a line under the captions it passes still shows between them
                QRegion shown(OnPage(w, page, w->rect()));
                for (std::size_t j = i + 1; j < order.size(); ++j)
                    shown -= OnPage(order[j], page, PaintedArea(order[j]));
                EXPECT_FALSE(shown.isEmpty()) << page->objectName().toStdString() << "." << w->objectName().toStdString()
                                              << " (" << state << ") is hidden under other widgets";
            }
            if (!HasCaption(w)) continue;
            const Caption c = CaptionOf(w);
            const QString where = QStringLiteral("%1.%2 \"%3\" (%4)")
                                      .arg(page->objectName(), w->objectName(), Blank(c.text), QLatin1String(state));
            const QRect text = OnPage(w, page, c.needed & c.room) & page->rect();
            EXPECT_TRUE(c.room.contains(c.needed) && page->rect().contains(OnPage(w, page, c.needed)))
                << where.toStdString() << ": its text needs " << c.needed.width() << "x" << c.needed.height()
                << " and has " << c.room.width() << "x" << c.room.height();
            for (std::size_t j = i + 1; j < order.size(); ++j) {
                const QWidget* above = order[j];
                if (w->isAncestorOf(above)) continue;
                const QRect area = OnPage(above, page, PaintedArea(above));
                EXPECT_FALSE(Covers(area, above, text))
                    << where.toStdString() << ": its text is covered by " << above->objectName().toStdString();
            }
            if (text.isEmpty()) continue;
            const double contrast = CaptionContrast(image, text);
            EXPECT_GE(contrast, MinContrast) << where.toStdString() << ": caption contrast " << contrast;
            if (qobject_cast<QAbstractButton*>(w)) {
                const QString clash = UnderlineClash(image, w, c);
                EXPECT_TRUE(clash.isEmpty()) << where.toStdString() << ": " << clash.toStdString();
            }
        }
    }
};

TEST_F(PagesDrawn, EveryCaptionFitsIsUncoveredAndLegibleEnabledAndDisabled)
{
    const std::vector<QString> names = app->forms().Registered();
    ASSERT_GT(names.size(), 50u);
    for (const QString& name : names) {
        QPointer<Page> page = app->forms().Show(name);
        ASSERT_TRUE(page) << name.toStdString();
        if (!page->isVisible()) continue;  // a page that closes itself as it opens on this folder
        Check(page, "as it opens");
        // every control greyed, as a page greys them while it works or has nothing to act on
        for (QWidget* w : page->findChildren<QWidget*>())
            if (HasCaption(w)) w->setEnabled(false);
        Check(page, "disabled");
        for (Page* open : app->forms().OpenPages()) open->close();
        Settle();
    }
}

TEST(MessageBoxes, BreakALongPathOnlyAtItsSeparators)
{
    const QString path = QStringLiteral("/tmp/zelk-folder-of-the-club-logbook-for-this-year/COUNTRY.DAT");
    const QString text = QStringLiteral("The country table COUNTRY.DAT was not found in the program folder ") + path +
                         QStringLiteral("\n\nCopy it there and open the page again.");
    std::unique_ptr<Services> services = MakeQtServices(QDir::tempPath());
    QString shown;
    QFont font;
    int width = 0;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
        ASSERT_NE(label, nullptr);
        shown = label->text();
        font = label->font();
        width = label->contentsRect().width();
        box->accept();
    });
    services->messages->Show(text, Messages::Icon::Exclamation);
    ASSERT_GT(width, 0);
    EXPECT_EQ(QString(shown).remove(QChar(0x2060)).remove(QChar(0x200B)), text);
    const qsizetype first = text.indexOf(path);
    // as the box lays it out, and in narrower boxes too
    for (int w = width; w >= 120; w -= 37) {
        qsizetype at = 0;
        for (const QString& line : LinesOf(shown, font, w)) {
            at += QString(line).remove(QChar(0x2060)).remove(QChar(0x200B)).size();
            if (at <= first || at >= first + path.size()) continue;
            EXPECT_TRUE(text[at - 1] == QLatin1Char('/') && at - 1 != first)
                << "box " << w << " px wide breaks the path after \"" << text.mid(first, at - first).toStdString()
                << "\"";
        }
    }
}

}  // namespace
