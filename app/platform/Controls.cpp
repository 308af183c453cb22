#include "platform/Controls.h"

#include "AppShell.h"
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

struct DateEdit {
    QString text;
    int cursor;
};

// The box's text after the aid: a dash that doubles another is dropped (no date has two running), a whole
// date pasted without its dashes gets them, and at 2 and 5 characters a dash is added unless one ends the
// text already or the box is full.
DateEdit AidDate(QString text, int cursor, int maxLength)
{
    for (qsizetype i = text.indexOf(QLatin1String("--")); i >= 0; i = text.indexOf(QLatin1String("--"), i)) {
        text.remove(i + 1, 1);
        if (i + 1 < cursor) --cursor;
    }
    const qsizetype digits = maxLength - 2;  // MMDDYYYY in a ten-character box, MMDDYY in an eight
    if (digits >= 6 && text.size() == digits &&
        std::all_of(text.begin(), text.end(), [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); })) {
        text = text.left(2) + QLatin1Char('-') + text.mid(2, 2) + QLatin1Char('-') + text.mid(4);
        return {text, static_cast<int>(text.size())};
    }
    if ((text.size() == 2 || text.size() == 5) && !text.endsWith(QLatin1Char('-')) && maxLength > text.size()) {
        text += QLatin1Char('-');
        return {text, static_cast<int>(text.size())};
    }
    return {text, cursor};
}

}  // namespace

void AddDateTypingAid(QLineEdit* box)
{
    QObject::connect(box, &QLineEdit::textChanged, box, [box](const QString& text) {
        const DateEdit aided = AidDate(text, box->cursorPosition(), box->maxLength());
        if (aided.text == text) return;
        box->setText(aided.text);  // comes back here once, with nothing left to change
        box->setCursorPosition(aided.cursor);
    });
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
    State validate(QString& text, int&) const override
    {
        text = OneLineQ(text);
        return Acceptable;
    }
};
}  // namespace

QLineEdit* PathBox(QLineEdit* box)
{
    box->setValidator(new OneLineText(box));
    return box;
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
