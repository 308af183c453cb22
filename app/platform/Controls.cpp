#include "platform/Controls.h"

#include "AppShell.h"
#include "store/Date.h"
#include "store/FileError.h"
#include "platform/Page.h"
#include "platform/QtText.h"
#include "platform/Vb.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QValidator>

#include <algorithm>

namespace zelk {

namespace {
const QString EightBlanks = QStringLiteral("        ");
}

void ShowWorkedBands(const std::vector<QLineEdit*>& boxes)
{
    for (QLineEdit* b : boxes)
        if (b->text() != EightBlanks) SetBackColor(b, LightGreen);
}

void ShowUnworkedBands(const std::vector<QLineEdit*>& boxes)
{
    for (QLineEdit* b : boxes)
        if (b->text() == EightBlanks) SetBackColor(b, WindowBack);
}

namespace {

bool IsDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

// The text has the shape: a "9" in the shape stands for any digit, every other character for itself.
bool Shaped(const QString& text, QLatin1String shape)
{
    if (text.size() != shape.size()) return false;
    for (qsizetype i = 0; i < text.size(); ++i)
        if (shape[i] == '9' ? !IsDigit(text[i]) : text[i] != QLatin1Char(shape[i])) return false;
    return true;
}

// The aid sees each change as the box's last text against its new one. A validator, because it meets every
// change before the box takes it and may alter it: the box then signals the aided text once, however it came.
class DateTyping final : public QValidator {
public:
    DateTyping(QLineEdit* box, bool twoDigitYear, QString hint)
        : QValidator(box), box_(box), last_(box->text()), twoDigitYear_(twoDigitYear), hint_(std::move(hint))
    {
    }

    State validate(QString& text, int& cursor) const override
    {
        // Line breaks arrive only in pasted text, with the cursor at its end: those ending what was put in go,
        // as in a path box, before the aid looks at it.
        const QString head = OneLineQ(text.left(cursor));
        QString after = head + OneLineQ(text.mid(cursor));
        qsizetype put = head.size();
        QString before = last_;
        // The blanks or the hint of a box without a date give way to what the user types or pastes there,
        // wherever the caret stood: they are no part of the date. A text the page sets is shown as set.
        if (box_->isModified() && !last_.isEmpty() && Placeholder(last_)) {
            const QString typed = Inserted(last_, after, put);
            if (!typed.trimmed().isEmpty()) {
                after = typed;
                put = typed.size();
                before.clear();
            }
        }
        // The box itself cuts nothing, so that a paste over blanks or the hint arrives whole: the aid cuts
        // what was put in to fit, as the box would.
        if (after.size() > Length) {
            const qsizetype cut = std::min(after.size() - Length, put);
            after.remove(put - cut, cut);
            put -= cut;
            after.truncate(Length);
            put = std::min(put, after.size());
        }
        const QString aided = Aided(before, after, put);
        text = aided;
        cursor = static_cast<int>(aided == after ? put : aided.size());
        last_ = text;
        return Acceptable;
    }

    static constexpr qsizetype Length = 10;  // MM-DD-YYYY, or MM-DD-YY with a four-digit year typed out

private:
    bool Placeholder(const QString& text) const
    {
        return (!hint_.isEmpty() && text == hint_) ||
               std::all_of(text.begin(), text.end(), [](QChar c) { return c == QLatin1Char(' '); });
    }

    // What an edit put in at the cursor: the new text less what it kept of the old before and after it.
    static QString Inserted(const QString& before, const QString& after, qsizetype cursor)
    {
        const qsizetype tail = after.size() - cursor;
        if (tail > before.size() || before.right(tail) != after.mid(cursor)) return {};
        qsizetype head = 0;
        while (head < cursor && head < before.size() - tail && before[head] == after[head]) ++head;
        return after.mid(head, cursor - head);
    }

    // cursor: where the edit left the caret, the end of what it put in.
    QString Aided(const QString& before, const QString& after, qsizetype cursor) const
    {
        // An edit with text after it, in the middle of a date, is the user's own: left exactly as made.
        if (cursor != after.size()) return after;
        qsizetype head = 0;  // what the edit kept of the text before, at least
        while (head < before.size() && head < after.size() && before[head] == after[head]) ++head;
        const qsizetype put = after.size() - head;
        if (put <= 0) return after;  // a deletion

        if (put > 1 && (after.size() == 6 || after.size() == 8) && std::all_of(after.begin(), after.end(), IsDigit))
            // A whole date pasted as digits alone.
            return TwoDigitYear(after.left(2) + QLatin1Char('-') + after.mid(2, 2) + QLatin1Char('-') + after.mid(4));
        if (put == 1 && head == before.size() && after.endsWith(QLatin1Char('-')) &&
            (Shaped(before, QLatin1String("99-")) || Shaped(before, QLatin1String("99-99-"))))
            return before;  // a dash typed where the aid put one already
        if (Shaped(after, QLatin1String("99")) || Shaped(after, QLatin1String("99-99"))) return after + QLatin1Char('-');
        return TwoDigitYear(after);
    }

    // A box of two-digit years takes a whole date with a year of 2000-2099 as its last two digits: the date
    // stays the one the user gave. Any other year stays as typed, for SAVE to name: cut, 2105 or 1999 would
    // pass as a date of another century.
    QString TwoDigitYear(const QString& date) const
    {
        if (!twoDigitYear_) return date;
        const std::optional<std::string> cut = InTwoDigitYearForm(FromQ(date));
        return cut ? ToQ(*cut) : date;
    }

    QLineEdit* box_;
    mutable QString last_;
    bool twoDigitYear_;
    QString hint_;
};

}  // namespace

void AddDateTypingAid(QLineEdit* box, const QString& hint)
{
    // An eight-character box holds MM-DD-YY; it takes ten so that a four-digit year can be typed out.
    const bool twoDigitYear = box->maxLength() == 8;
    box->setMaxLength(32767);  // no cut before the aid sees the edit: it keeps the box to DateTyping::Length
    box->setValidator(new DateTyping(box, twoDigitYear, hint));
}

bool HandOverToMemberPage(App& app, const QString& call)
{
    Page* page = app.forms().Open(QStringLiteral("frmOneMember"));
    if (!page) return false;
    if (auto* box = page->findChild<QLineEdit*>(QStringLiteral("Text1"))) box->setText(call);
    if (auto* search = page->findChild<QPushButton*>(QStringLiteral("Command2"))) {
        search->setEnabled(true);
        search->click();
    }
    app.forms().Show(QStringLiteral("frmOneMember"));
    return true;
}

ConfigValues ConfigForPage(Page& page)
{
    try {
        return ReadConfigOrEmpty(page.app().Folder());
    } catch (const FileError& e) {
        page.messages().Show(ErrorText(e) + QStringLiteral("\n\nThe page shows no configured values."),
                             Messages::Icon::Exclamation);
        return {};
    }
}

void ShowApplicant(const ConfigValues& config, QLineEdit* name, QLineEdit* call, QLineEdit* number, QLineEdit* address)
{
    name->setText(ToQ(config.MyName));
    call->setText(ToQ(config.MyCall));
    number->setText(ToQ(config.MyNumber));
    address->setText(ToQ(config.MyAddress));
}

QLabel* BoldCaption(QLabel* label, double size)
{
    label->setFont(VbFont(QStringLiteral("Arial"), size, true));
    return label;
}

QFrame* ColourRule(QFrame* line, int thickness, std::uint32_t bbggrr)
{
    if (line->frameShape() == QFrame::HLine)
        line->setFixedHeight(thickness);
    else
        line->setFixedWidth(thickness);
    line->setFrameShape(QFrame::NoFrame);
    line->setAutoFillBackground(true);
    QPalette p = line->palette();
    p.setColor(QPalette::Window, VbColor(bbggrr));
    line->setPalette(p);
    SetForeColor(line, bbggrr);
    return line;
}

namespace {
// A validator may change the text it is given: the line edit takes the changed text whatever way it came.
class OneLineText final : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& text, int& pos) const override
    {
        // Line breaks arrive only in text put in whole (none is typed), and the cursor stands at its end:
        // the breaks that end the text before the cursor end what was put in, wherever in the box it went.
        const QString before = OneLineQ(text.left(pos));
        text = before + OneLineQ(text.mid(pos));
        pos = static_cast<int>(before.size());
        return Acceptable;
    }
};
}  // namespace

QLineEdit* PathBox(QLineEdit* box)
{
    box->setValidator(new OneLineText(box));
    return box;
}

bool PathNamed(Page& page, QLineEdit* box, const QLabel* caption, PathOf what, const QString& notDone)
{
    if (!box->text().trimmed().isEmpty()) return true;
    QString text = caption->text().trimmed() +
                   (what == PathOf::File ? QStringLiteral(": no file is named. Type its name and path.")
                                         : QStringLiteral(": no folder is named. Type its path."));
    if (!notDone.isEmpty()) text += QStringLiteral("\n\n") + notDone;
    page.messages().Show(text, Messages::Icon::Exclamation);
    box->setFocus();
    return false;
}

void PaintThrottle::Paint()
{
    Page::LetPaint();
    since_.restart();
}

PrintResult PrintLines(LinePrinter& printer, const QStringList& lines, const QString& font, double size, bool bold)
{
    printer.SetFont(font, size, bold);
    for (const QString& line : lines) printer.PrintLine(line);
    return printer.EndDoc();
}

void FillFixedPitchList(QListWidget* list, const QStringList& lines)
{
    // Measuring every row of a long list takes seconds; in a fixed-pitch font the longest text is the widest.
    list->setUniformItemSizes(true);
    list->addItems(lines);
    if (lines.isEmpty()) return;
    qsizetype widest = 0;
    for (qsizetype i = 1; i < lines.size(); ++i)
        if (lines[i].size() > lines[widest].size()) widest = i;
    const QSize size = list->sizeHintForIndex(list->model()->index(static_cast<int>(widest), 0));
    // With uniform item sizes the list takes every row's size from its last row.
    list->item(list->count() - 1)->setSizeHint(size);
}

}  // namespace zelk
