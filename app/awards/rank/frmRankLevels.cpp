/*
 * The Dessane and Halvern levels pages are one class, set up by a RankLevelsDesign. Load lists one
 * application-file path per level row and selects the row for the shared band index; choosing a
 * row records its path. Checking the status reads that file and shows the qualified count and the
 * level, and only then enables the add option. The add run passes the row's band and an
 * own-station key to RunAddRun, then shows the new counts and whether the level went up. Missing
 * files and file errors are reported in message boxes, and the boxes keep their values on other
 * errors.
 */
#include "awards/rank/frmRankLevels.h"

#include "App.h"
#include "store/FileError.h"
#include "platform/QtText.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace zelk {

namespace {

// The Dessane design: widthOnOpen 0 keeps its 11610 width, and Label7 uses 14.25 point.
const RankLevelsDesign Dessane{
    "frmDessLevels", LevelRank::Dessane, "ADD NEW  V  AND  D  QSOS TO THE DESSANE FILE", 11610, 7695, 0,
    "Additional  Dessane  Levels", "ADD NEW  V  AND  D  QSOs TO YOUR DESSANE APPLICATION FILE FOR DESSANEx",
    "DESSANE LEVEL:", "CHECK DATABASE FOR NEW V AND D QSOS -  ADD QUALIFIED QSOS TO THE DESSANE FILE", Green, 14.25,
    "This file has not yet been created     -    You must first create the file using:                      "
    "DESSANE APPLICATION TEXT-FILE (1st)   on the Dessane Page.",
    "YOU HAVE NOT COMPLETED THIS FIRST DESSANE APPLICATION  -  RETURN TO THE DESSANE PAGE AND CREATE THIS DESSANE "
    "FILE AGAIN TO ADD ANY NEW QSOS.",
    "A NEW DESSANE LEVEL HAS BEEN REACHED"};
// The Halvern design: widthOnOpen 12000 lays out the controls for 12000 and widens the page to it
// on Load, although the window is created at 11610.
const RankLevelsDesign Halvern{
    "frmHalvernLevels", LevelRank::Halvern, "Halvern Award Levels", 11610, 8190, 12000, "Additonal  Halvern  Levels",
    "ADD NEW  D  QSOs TO YOUR HALVERN APPLICATION FILE FOR HALVERNx", "HALVERN LEVEL:",
    "CHECK DATABASE FOR NEW  D  QSOS -  ADD QUALIFIED QSOS TO THE HALVERN FILE", Blue, 12,
    "This file has not yet been created     -    You must first create the file using:                      "
    "HALVERN APPLICATION TEXT-FILE (1st)   on the HALVERN Page.",
    "YOU HAVE NOT COMPLETED THIS FIRST HALVERN APPLICATION  -  RETURN TO THE HALVERN PAGE AND CREATE THIS HALVERN "
    "FILE AGAIN TO ADD ANY NEW QSOS.",
    "A NEW HALVERN LEVEL HAS BEEN REACHED"};

// The leading space matches the single-space text the boxes start with: 42 becomes " 42".
QString Count(long long n) { return QStringLiteral(" %1").arg(n); }

}  // namespace

frmRankLevels::frmRankLevels(App& app, const RankLevelsDesign& design)
    : Page(app, design.name, QString::fromLatin1(design.caption), design.width, design.height), design_(design)
{
    setFont(VbFont(QStringLiteral("Arial"), 14.25, true));
    const QFont small = VbFont(QStringLiteral("Arial"), 9.75, true);
    // The layout width is widthOnOpen when it is non-zero, else the design width: 12000 for
    // Halvern and 11610 for Dessane.
    const int width = design.widthOnOpen ? design.widthOnOpen : design.width;
    const std::uint32_t colour = design.colour;

    Label1 = MakeLabel("Label1", QString::fromLatin1(design.title), 0, 60, width, 840);
    Label1->setFont(VbFont(QStringLiteral("Arial Black"), 36, true));
    Label1->setAlignment(Qt::AlignCenter);
    SetForeColor(Label1, colour);
    QFrame* rule = MakeLine("Line1", 480, 960, width - 480, 960);
    rule->setLineWidth(3);
    SetForeColor(rule, Red);
    Label5 = MakeLabel("Label5", QString(), 480, 1020, width - 960, 15);
    Label6 = MakeLabel("Label6", QString::fromLatin1(design.subtitle), 0, 1080, width, 300);
    Label6->setAlignment(Qt::AlignCenter);
    SetForeColor(Label6, Red);

    Label8 = MakeLabel("Label8", QStringLiteral("SOURCE FILE"), 480, 1500, 3000, 270);
    List1 = MakeList("List1", 480, 1800, width - 960, 420);
    Label9 = MakeLabel("Label9", QStringLiteral("TO SELECT: CLICK ON THE FILE NAME - IT TURNS BLUE"), 480, 2280,
                       width - 960, 270);
    Label10 = MakeLabel("Label10", QStringLiteral(" "), 480, 2580, width - 960, 270);
    for (QLabel* l : {Label6, Label8, Label9, Label10}) l->setFont(small);
    for (QLabel* l : {Label8, Label9, Label10}) SetForeColor(l, Blue);

    Option1 = MakeOption("Option1", QStringLiteral("CHECK CURRENT STATUS (1st)"), 480, 3000, 6000, 420);
    Label2 = MakeLabel("Label2", QStringLiteral("QUALIFIED QSOS:"), 480, 3540, 3600, 360);
    Text1 = MakeText("Text1", 4200, 3480, 1800, 420);
    Label3 = MakeLabel("Label3", QString::fromLatin1(design.levelCaption), 6240, 3540, 3000, 360);
    Text2 = MakeText("Text2", 9240, 3480, 2160, 420);
    Option2 = MakeOption("Option2", QString::fromLatin1(design.addCaption), 480, 4200, width - 960, 420);
    Option2->setFont(VbFont(QStringLiteral("Arial"), 11, true));  // its long caption on one line
    Label4 = MakeLabel("Label4", QStringLiteral("QUALIFIED QSOs ADDED:"), 480, 4800, 4200, 360);
    Text3 = MakeText("Text3", 4800, 4740, 1800, 420);
    Label7 = MakeLabel("Label7", QStringLiteral(" "), 480, 5400, width - 960, 720);
    Label7->setFont(VbFont(QStringLiteral("Arial"), design.label7Size, true));
    Label7->setWordWrap(true);
    SetForeColor(Label7, Red);
    for (QWidget* w : std::initializer_list<QWidget*>{Option1, Option2, Label2, Label3, Label4}) SetForeColor(w, colour);
    // The three boxes start as one space, not empty. FileMissing later clears them to empty.
    for (QLineEdit* t : {Text1, Text2, Text3}) t->setText(QStringLiteral(" "));
    // Adding stays disabled until a status check has read a non-empty file.
    Option2->setEnabled(false);
    Label4->setEnabled(false);

    // Exit sits 2640 from the right edge of the layout width and 1020 above the bottom.
    Command1 = MakeButton("Command1", QStringLiteral("E&XIT"), width - 2640, design.height - 1020, 2160, 540);
    SetBackColor(Command1, PaleRed);
    connect(Command1, &QPushButton::clicked, this, &QWidget::close);

    // currentRowChanged can report -1. ChooseRow ignores any row outside the level rows.
    connect(List1, &QListWidget::currentRowChanged, this, &frmRankLevels::ChooseRow);
    connect(Option1, &ActionOption::Chosen, this, &frmRankLevels::CheckStatus);
    connect(Option2, &ActionOption::Chosen, this, &frmRankLevels::AddRun);
}

void frmRankLevels::Load()
{
    // Only a design with widthOnOpen (Halvern) fixes its width here.
    if (design_.widthOnOpen) setFixedWidth(Px(design_.widthOnOpen));
    const ConfigValues config = ReadConfigOrEmpty(m().Folder());
    // The configuration just read replaces the shared configuration values, so the key and paths
    // below use the same call and dates.
    static_cast<ConfigValues&>(m()) = config;
    // Formed once per opening. AddRun uses it only for Halvern; Dessane forms its key from
    // MyValdorianDate at the time of each run.
    ownKey_ = LevelOwnKey(design_.rank, config.MyDessaneX8Date);
    paths_.clear();
    for (int row = 0; row < LevelRows; ++row) {
        // paths_ and the list rows are filled in the same order, so list row r names paths_[r].
        paths_.push_back(LevelRowPath(m().Folder(), config.MyCall, design_.rank, row));
        List1->addItem(QString::fromStdString(paths_.back()));
    }
    const int row = LevelRowOfBand(m().BandIndex);
    // setCurrentRow emits no change when the row is already current, so ChooseRow is called
    // directly to set row_, the path and Label10.
    if (List1->currentRow() == row) ChooseRow(row);
    List1->setCurrentRow(row);
}

void frmRankLevels::ChooseRow(int row)
{
    // Guards the -1 of an empty selection and any index past paths_.
    if (row < 0 || row >= LevelRows) return;
    row_ = row;
    selectedPath_ = paths_[static_cast<std::size_t>(row)];
    Label10->setText(ToQ(LevelRowText(design_.rank, row)));
}

void frmRankLevels::FileMissing()
{
    // Shows the design's own message, then empties all three boxes.
    messages().Show(QString::fromLatin1(design_.missingFile), Messages::Icon::Exclamation);
    for (QLineEdit* t : {Text1, Text2, Text3}) t->clear();
}

void frmRankLevels::CheckStatus()
{
    std::vector<std::string> lines;
    try {
        lines = ReadApplication(selectedPath_);
    } catch (const FileError& e) {
        // Not found and path not found both count as the file not yet created. Any other file
        // error shows its own text, and the page is left as it was.
        if (e.kind() == FileError::Kind::NotFound || e.kind() == FileError::Kind::PathNotFound)
            FileMissing();
        else
            messages().Show(ErrorText(e), Messages::Icon::Exclamation);
        return;
    }
    // An empty file changes nothing and leaves adding disabled.
    if (lines.empty()) return;
    const LevelStatus status = CheckLevelStatus(design_.rank, lines);
    Text1->setText(Count(status.entries));
    // Text2 is replaced only when a level was found, so the check below can compare an earlier
    // level.
    if (status.level) Text2->setText(ToQ(*status.level));
    // The last-level notice depends on the text Text2 shows after the update, not on status.level
    // alone.
    if (FromQ(Text2->text()) == LastLevelText(design_.rank)) Label7->setText(ToQ(LastLevelNotice(design_.rank)));
    Command1->setFocus();
    Option2->setEnabled(true);
    Label4->setEnabled(true);
}

void frmRankLevels::AddRun()
{
    // Read before the run so the level shown afterwards can be compared with it.
    const std::string oldLevel = FromQ(Text2->text());
    // The rules take the band of the chosen row. The key comes from the current shared
    // MyValdorianDate for Dessane and from ownKey_ for Halvern.
    const LevelRules rules{design_.rank, LevelRowBand(row_),
                           design_.rank == LevelRank::Dessane ? LevelOwnKey(design_.rank, m().MyValdorianDate) : ownKey_};
    zelk::AddRun run;
    try {
        BusyScope busy(*this);
        LetPaint();
        // The run is passed the row_ band and the selected path, both set through ChooseRow.
        run = RunAddRun(m().Folder(), selectedPath_, rules);
    } catch (const FileError& e) {
        // On a file error only the message appears; the boxes and Label7 keep their values.
        messages().Show(ErrorText(e) + QStringLiteral("\n\nThe application file was left as it was."),
                        Messages::Icon::Exclamation);
        return;
    }
    // Only Done goes on to update the boxes. Missing clears them, Empty is silent, and Incomplete
    // shows the design's message.
    switch (run.outcome) {
    case AddRunOutcome::Missing: FileMissing(); return;
    case AddRunOutcome::Empty: return;
    case AddRunOutcome::Incomplete: messages().Show(QString::fromLatin1(design_.incomplete), Messages::Icon::Exclamation); return;
    case AddRunOutcome::Done: break;
    }
    const std::size_t lineCount = run.result.lines.size();
    // The count shown is the line count less 8: a file of 58 lines shows " 50".
    Text1->setText(Count(static_cast<long long>(lineCount) - 8));
    // The level is derived from the line count and is set only when AddRunLevel returns one.
    if (auto level = AddRunLevel(design_.rank, lineCount)) Text2->setText(ToQ(*level));
    Text3->setText(Count(static_cast<long long>(run.result.added)));
    // The new-level notice appears only when the level number rose, for example from 2 to 3, not
    // when it stayed the same.
    if (LevelNumber(FromQ(Text2->text())) > LevelNumber(oldLevel)) Label7->setText(QString::fromLatin1(design_.newLevel));
    Command1->setFocus();
}

frmDessLevels::frmDessLevels(App& app) : frmRankLevels(app, Dessane) {}
frmHalvernLevels::frmHalvernLevels(App& app) : frmRankLevels(app, Halvern) {}

}  // namespace zelk
