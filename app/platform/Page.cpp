/*
 * Base window of the pages. Sizes and places are given in twips and turned into pixels by Px. The
 * Make helpers create named children on the page. Return, Enter and Escape are routed to the
 * page's buttons. A close is refused while any BusyScope lives, and an allowed close drops the
 * page from the registry, after which it is deleted.
 */
#include "platform/Page.h"

#include "AppShell.h"
#include "platform/Forms.h"
#include "platform/ListBox.h"
#include "platform/ProgramStyle.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace zelk {

Page::Page(App& app, const char* name, const QString& caption, int widthTwips, int heightTwips)
    : QWidget(nullptr), app_(app)
{
    setObjectName(QString::fromLatin1(name));
    setWindowTitle(caption);
    // Closing destroys the page, which is why closeEvent first removes it from the registry.
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(Px(widthTwips), Px(heightTwips));
    setFont(VbFont(QStringLiteral("MS Sans Serif"), 8.25));
}

Module1& Page::m() { return app_.M(); }
Services& Page::services() { return app_.services(); }
Messages& Page::messages() { return *app_.services().messages; }

void Page::Place(QWidget* w, int left, int top, int width, int height)
{
    w->setGeometry(Px(left), Px(top), Px(width), Px(height));
}

QPushButton* Page::MakeButton(const char* name, const QString& caption, int left, int top, int width, int height)
{
    auto* b = new QPushButton(caption, this);
    b->setObjectName(QString::fromLatin1(name));
    // Return is routed by keyPressEvent, not by the button's own default behaviour.
    b->setAutoDefault(false);
    Place(b, left, top, width, height);
    return b;
}

QLabel* Page::MakeLabel(const char* name, const QString& caption, int left, int top, int width, int height)
{
    auto* l = new QLabel(caption, this);
    l->setObjectName(QString::fromLatin1(name));
    // A caption holding '<' is shown as typed, not taken as rich text.
    l->setTextFormat(Qt::PlainText);
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Place(l, left, top, width, height);
    return l;
}

QLineEdit* Page::MakeText(const char* name, int left, int top, int width, int height, int maxLength)
{
    auto* t = new QLineEdit(this);
    t->setObjectName(QString::fromLatin1(name));
    // The platform's grey for disabled text all but vanishes on a box's background.
    QPalette pal = t->palette();
    pal.setColor(QPalette::Disabled, QPalette::Text, DisabledTextOn(pal.color(QPalette::Disabled, QPalette::Base)));
    t->setPalette(pal);
    // A maxLength of 0 or less leaves the box's own limit.
    if (maxLength > 0) t->setMaxLength(maxLength);
    Place(t, left, top, width, height);
    return t;
}

QCheckBox* Page::MakeCheck(const char* name, const QString& caption, int left, int top, int width, int height)
{
    auto* c = new QCheckBox(caption, this);
    c->setObjectName(QString::fromLatin1(name));
    Place(c, left, top, width, height);
    return c;
}

ActionOption* Page::MakeOption(const char* name, const QString& caption, int left, int top, int width, int height)
{
    auto* o = new ActionOption(caption, this);
    o->setObjectName(QString::fromLatin1(name));
    Place(o, left, top, width, height);
    return o;
}

QListWidget* Page::MakeList(const char* name, int left, int top, int width, int height)
{
    auto* l = new ListBox(this);
    l->setObjectName(QString::fromLatin1(name));
    Place(l, left, top, width, height);
    // The pixel height is the same one Place just gave, so FitRows fits rows within it.
    l->SetLaidOutHeight(Px(height));
    return l;
}

QComboBox* Page::MakeCombo(const char* name, int left, int top, int width, int height)
{
    auto* c = new QComboBox(this);
    c->setObjectName(QString::fromLatin1(name));
    Place(c, left, top, width, height);
    return c;
}

QFrame* Page::MakeLine(const char* name, int x1, int y1, int x2, int y2)
{
    auto* f = new QFrame(this);
    f->setObjectName(QString::fromLatin1(name));
    // Equal y values give a horizontal rule, anything else a vertical one. For example,
    // (0,300)-(1500,300) becomes a rule 100 pixels long and 2 pixels thick.
    f->setFrameShape(y1 == y2 ? QFrame::HLine : QFrame::VLine);
    f->setFrameShadow(QFrame::Plain);
    if (y1 == y2)
        f->setGeometry(Px(x1), Px(y1), Px(x2 - x1), 2);
    else
        f->setGeometry(Px(x1), Px(y1), 2, Px(y2 - y1));
    // A line is drawn beneath the captions and controls it runs past or frames, whatever their order.
    f->lower();
    return f;
}

void Page::LetPaint() { LetPaintEvents(); }

void Page::keyPressEvent(QKeyEvent* e)
{
    QPushButton* target = nullptr;
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        auto* focused = qobject_cast<QPushButton*>(focusWidget());
        // A focused button wins over the default one: after tabbing to Cancel, Return clicks
        // Cancel.
        target = focused ? focused : defaultButton_;
    } else if (e->key() == Qt::Key_Escape) {
        target = cancelButton_;
    }
    // A disabled or hidden target lets the key pass on to QWidget.
    if (target && target->isEnabled() && target->isVisible()) {
        target->click();
        return;
    }
    QWidget::keyPressEvent(e);
}

void Page::closeEvent(QCloseEvent* e)
{
    // The window stays open while any BusyScope on it lives.
    if (Busy()) {
        e->ignore();
        return;
    }
    // The page leaves the registry before the base close, after which WA_DeleteOnClose deletes it.
    app_.forms().Forget(this);
    QWidget::closeEvent(e);
}

BusyScope::BusyScope(Page& page) : page_(page)
{
    // Only the outermost scope changes the buttons. With two nested scopes, busy_ goes 0→1 (the
    // buttons stop taking clicks) and then 1→2 (nothing changes); on exit it goes 2→1 (nothing)
    // and then 1→0 (the buttons take clicks again).
    if (page_.busy_++ == 0) {
        // Mouse clicks pass through the buttons, while the buttons keep their enabled look.
        for (auto* b : page_.findChildren<QAbstractButton*>()) b->setAttribute(Qt::WA_TransparentForMouseEvents, true);
    }
}

BusyScope::~BusyScope()
{
    if (--page_.busy_ == 0) {
        for (auto* b : page_.findChildren<QAbstractButton*>()) b->setAttribute(Qt::WA_TransparentForMouseEvents, false);
    }
}

}  // namespace zelk
