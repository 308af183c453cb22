#include "db/frmViewDB.h"

#include "App.h"
#include "store/FileError.h"
#include "platform/QtText.h"

#include <QFontMetrics>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

namespace zelk {

namespace {
constexpr int T(int px) { return px * 15; }
constexpr int ExtentMargin = 1360;  // pixels beyond the widest line
}  // namespace

frmViewDB::frmViewDB(App& app) : Page(app, Name, QStringLiteral("View Database"), T(900), T(560))
{
    setFont(VbFont(QStringLiteral("MS Sans Serif"), 12, true));
    List1 = MakeList("List1", T(12), T(12), T(876), T(470));
    List1->setUniformItemSizes(true);
    List1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Label1 = MakeLabel("Label1", QString(), T(20), T(498), T(300), T(30));
    Label1->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    Command1 = MakeButton("Command1", QStringLiteral("E&XIT"), T(730), T(494), T(150), T(40));
    SetCancelButton(Command1);
    connect(Command1, &QPushButton::clicked, this, &frmViewDB::Exit);
}

void frmViewDB::Load()
{
    widest_ = 0;
    extent_ = 0;
    m().LineCount = 0;
    m().FilePath = m().MemberFilePath(m().FileNo);
    List1->setFont(VbFont(QStringLiteral("Lucida Console"), 12, true));
    try {
        // A member file that does not exist yet has no members.
        m().SetTable(ReadTextLinesOrEmpty(m().FilePath));
    } catch (const FileError& e) {
        messages().Show(ErrorText(e));
        return;
    }
    ListMemberLines();
}

void frmViewDB::ListMemberLines()
{
    QStringList lines;
    lines.reserve(m().LineCount);
    for (int i = 1; i <= m().LineCount; ++i) lines << ToQ(m().Lines[static_cast<std::size_t>(i)]);
    List1->addItems(lines);
    const QFontMetrics pageMetrics(font());
    for (const QString& line : lines) WidenListExtent(pageMetrics, line);
    if (List1->count() > 0) {
        // With uniform item sizes the list takes every row's size, and so its scroll width, from the last row.
        const int rowHeight = QFontMetrics(List1->font()).height() + 2;
        List1->item(List1->count() - 1)->setSizeHint(QSize(extent_, rowHeight));
    }
    Label1->setText(QStringLiteral("Members:  %1").arg(m().LineCount));
}

void frmViewDB::WidenListExtent(const QFontMetrics& pageMetrics, const QString& line)
{
    // Measured in the page's own font, not the list's.
    const int width = pageMetrics.horizontalAdvance(line + QStringLiteral("    "));
    if (width <= widest_) return;
    widest_ = width;
    extent_ = widest_ + ExtentMargin;
}

void frmViewDB::Exit()
{
    app().forms().Show(QStringLiteral("frmChooseDisplay"));
    close();
}

}  // namespace zelk
