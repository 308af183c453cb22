/*
 * Edits one line of the DX country application. Load reads the file for the band into lines_.
 * SEARCH finds the line for a typed callsign and fills the field boxes. SAVE CHANGES or DELETE
 * FROM FILE then writes a changed copy of all lines and closes the page. found_ links these steps:
 * the save and delete buttons are enabled only while it holds an index, and the last Search sets
 * it. Edits go to a copy of lines_, so a failed write leaves the held lines and the open page as
 * they were.
 */
#include "awards/dx/frmDXEditApp.h"

#include "App.h"
#include "awards/dx/DxApplicationEdit.h"
#include "store/Date.h"
#include "store/Files.h"
#include "store/Text.h"
#include "platform/Controls.h"
#include "platform/QtText.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace zelk {

namespace {
constexpr int Width = 11880;
const char* const NotCreated = "THIS FILE HAS NOT YET BEEN CREATED";
const char* const EnterCall = "   A CALL MUST BE ENTERED FIRST    ";
}  // namespace

frmDXEditApp::frmDXEditApp(App& app) : Page(app, Name, QStringLiteral("EDIT THE DX AWRD APPLICATION"), Width, 7200)
{
    setFont(VbFont(QStringLiteral("Arial"), 12, true));
    Label1 = MakeLabel("Label1", QStringLiteral("EDIT THE DX COUNTRY AWARD FILE"), 0, 120, Width, 600);
    Label1->setFont(VbFont(QStringLiteral("Arial"), 24, true));
    Label1->setAlignment(Qt::AlignCenter);
    SetForeColor(Label1, DarkBlue);

    const QFont boxFont = VbFont(QStringLiteral("Courier New"), 12, true);
    Label2 = MakeLabel("Label2", QStringLiteral("FILENAME OF THE DX AWARD  APPLICATION"), 240, 900, 6000, 300);
    Text1 = MakeText("Text1", 240, 1200, 9240, 420);
    Text1->setToolTip(QStringLiteral("TO READ THE NEW FILE"));
    Command1 = MakeButton("Command1", QStringLiteral("&CHANGE"), 9720, 1140, 1920, 540);
    Command1->setToolTip(QStringLiteral("CLICK IF FILENAME IS CHANGED"));

    Label3 = MakeLabel("Label3", QStringLiteral("ENTER CALLSIGN TO FIND"), 240, 1860, 4000, 300);
    Text2 = MakeText("Text2", 240, 2160, 2400, 420);
    Text2->setFont(boxFont);
    Command3 = MakeButton("Command3", QStringLiteral("&SEARCH"), 2880, 2160, 1920, 480);
    Command3->setToolTip(QStringLiteral("CLICK TO GET THE DATA"));
    SetBackColor(Command3, PaleYellow);
    SetDefaultButton(Command3);

    Label11 = MakeLabel("Label11", QStringLiteral("Make any changes needed, including callsign."), 240, 2880, 8000, 300);
    // Each row names a label and a box, where to store their pointers, and their left edge and
    // width; the loop below lays them out on two rows.
    struct FieldBox {
        const char* label;
        const char* caption;
        QLabel** labelOut;
        const char* box;
        QLineEdit** boxOut;
        int left, width;
    };
    const FieldBox fields[] = {
        {"Label4", "PREFIX", &Label4, "Text3", &Text3, 240, 1200},
        {"Label5", "COUNTRY", &Label5, "Text4", &Text4, 1560, 4200},
        {"Label6", "ZELK#", &Label6, "Text5", &Text5, 5880, 1500},
        {"Label7", "NAME", &Label7, "Text6", &Text6, 7500, 2040},
        {"Label8", "DATE  MM-DD-YY", &Label8, "Text7", &Text7, 240, 2400},
        {"Label9", "BAND", &Label9, "Text8", &Text8, 2760, 1200},
    };
    for (std::size_t i = 0; i < std::size(fields); ++i) {
        const FieldBox& f = fields[i];
        // The first four fields share one row and the rest a second: PREFIX (i = 0) has its label
        // at 3300 and its box at 3600; DATE (i = 4) has its label at 4260 and its box at 4560.
        const int top = i < 4 ? 3300 : 4260;
        *f.labelOut = MakeLabel(f.label, QString::fromLatin1(f.caption), f.left, top, f.width, 300);
        *f.boxOut = MakeText(f.box, f.left, top + 300, f.width, 420);
        (*f.boxOut)->setFont(boxFont);
    }

    Command4 = MakeButton("Command4", QStringLiteral("S&AVE CHANGES"), 240, 5640, 3000, 600);
    Command4->setToolTip(QStringLiteral("SAVES CHANGES TO THE FILE"));
    SetBackColor(Command4, PaleGreen);
    Command5 = MakeButton("Command5", QStringLiteral("&DELETE FROM FILE"), 3480, 5640, 3240, 600);
    Command5->setToolTip(QStringLiteral("COMPLETELY DELETS THIS CALL& DATA"));
    Command2 = MakeButton("Command2", QStringLiteral("E&XIT"), Width - 2400, 5640, 2160, 600);
    Command2->setToolTip(QStringLiteral("ENDS THIS ROUTINE"));
    SetBackColor(Command2, PaleRed);
    SetCancelButton(Command2);

    connect(Command3, &QPushButton::clicked, this, &frmDXEditApp::Search);
    connect(Command4, &QPushButton::clicked, this, &frmDXEditApp::SaveChanges);
    connect(Command5, &QPushButton::clicked, this, &frmDXEditApp::Delete);
    connect(Command2, &QPushButton::clicked, this, &QWidget::close);
    // Starts with nothing found, so save and delete are disabled until a search succeeds.
    Found(std::nullopt);
}

void frmDXEditApp::Load()
{
    const ConfigValues config = ConfigForPage(*this);
    myCall_ = config.MyCall;
    const std::string path = DxApplicationPath(m().Folder(), myCall_, m().SelectedBand, DxApplicationReader::Editor);
    Text1->setText(QString::fromStdString(path));
    m().FilePath = path;
    try {
        lines_ = ReadDxApplicationForEdit(path);
    } catch (const FileError& e) {
        // A missing file or folder means the application was never made; on any read error lines_
        // keeps what it held and ListCount is left unchanged.
        if (e.kind() == FileError::Kind::NotFound || e.kind() == FileError::Kind::PathNotFound)
            messages().Show(QString::fromLatin1(NotCreated), Messages::Icon::Exclamation);
        else
            messages().Show(ErrorText(e), Messages::Icon::Exclamation);
        return;
    }
    // An empty file gets the same message, but Load goes on and sets ListCount to 0.
    if (lines_.empty()) messages().Show(QString::fromLatin1(NotCreated), Messages::Icon::Exclamation);
    m().ListCount = static_cast<int>(lines_.size());
}

void frmDXEditApp::Found(std::optional<std::size_t> index)
{
    found_ = index;
    Command4->setEnabled(index.has_value());
    Command5->setEnabled(index.has_value());
}

bool frmDXEditApp::CallEntered()
{
    // A box holding only spaces counts as empty after trimming.
    if (!Trim(FromQ(Text2->text())).empty()) return true;
    messages().Show(QString::fromLatin1(EnterCall), Messages::Icon::Exclamation);
    Text2->setFocus();
    return false;
}

void frmDXEditApp::Search()
{
    if (!CallEntered()) return;
    // After the first search CHANGE stays disabled for the rest of this opening.
    Command1->setEnabled(false);
    // Trimmed and upper-cased so it can match the upper-cased lines: " k1abc " becomes "K1ABC" and
    // is written back to the box.
    const std::string call = Trim(Upper(FromQ(OneLineQ(Text2->text()))));
    Text2->setText(ToQ(call));
    const std::optional<std::size_t> index = FindDxCall(lines_, call);
    // A failed search clears found_ and disables save and delete, even after an earlier search
    // found a line.
    Found(index);
    if (!index) {
        // The note goes in the country box; the other boxes keep their earlier values.
        Text4->setText(QStringLiteral("  <<<<<<<") + ToQ(call) + QStringLiteral(" IS NOT IN FILE >>>>>>"));
        return;
    }
    // LineIndex is one-based: the line at index 0 is stored as 1.
    m().LineIndex = static_cast<int>(*index) + 1;
    const DxEditFields f = DxFieldsOf(lines_[*index]);
    Text3->setText(ToQ(f.prefix));
    Text4->setText(ToQ(f.country));
    Text5->setText(ToQ(f.number));
    Text6->setText(ToQ(f.name));
    Text7->setText(ToQ(f.date));
    Text8->setText(ToQ(f.band));
}

bool frmDXEditApp::Write(const std::vector<std::string>& lines)
{
    try {
        // The output path comes from the folder and the call read at Load, not from the path shown
        // in Text1.
        WriteTextLines(EditedDxApplicationPath(m().Folder(), myCall_), lines);
    } catch (const FileError& e) {
        messages().Show(ErrorText(e) + QStringLiteral("\n\nNothing was saved."), Messages::Icon::Exclamation);
        return false;
    }
    return true;
}

void frmDXEditApp::SaveChanges()
{
    // found_ still points at the line of the last search; the call now in the box becomes that
    // line's new callsign rather than starting a new search.
    if (!CallEntered() || !found_) return;
    auto box = [](QLineEdit* t) { return FromQ(OneLineQ(t->text())); };
    std::string call = box(Text2);
    DxEditFields f{box(Text3), box(Text4), box(Text5), box(Text6), box(Text7), box(Text8)};
    // The date is checked trimmed, while f.date keeps the box text as typed for the edit.
    if (const std::string date = Trim(f.date); !IsMmDdYyDate(date)) {
        messages().Show(ToQ(NoDateText("DATE", date, "MM-DD-YY")) + QStringLiteral("\n\nNothing was saved."),
                        Messages::Icon::Exclamation);
        Text7->setFocus();
        return;
    }
    std::vector<std::string> lines = lines_;
    ApplyDxEdit(lines[*found_], call, f);
    // The boxes are refilled from call and f after ApplyDxEdit, so they show the values as applied
    // to the line.
    Text2->setText(ToQ(call));
    Text3->setText(ToQ(f.prefix));
    Text4->setText(ToQ(f.country));
    Text5->setText(ToQ(f.number));
    Text6->setText(ToQ(f.name));
    Text7->setText(ToQ(f.date));
    Text8->setText(ToQ(f.band));
    // On a failed write lines_ and found_ stay as they were and the page stays open for another
    // try.
    if (!Write(lines)) return;
    lines_ = std::move(lines);
    close();
}

void frmDXEditApp::Delete()
{
    if (!CallEntered() || !found_) return;
    std::vector<std::string> lines = lines_;
    // Indexes after the deleted line shift, leaving found_ stale, but the page closes right after
    // a good write.
    DeleteDxLine(lines, *found_);
    if (!Write(lines)) return;
    lines_ = std::move(lines);
    // Only a delete updates ListCount; a save keeps the number of lines.
    m().ListCount = static_cast<int>(lines_.size());
    close();
}

}  // namespace zelk
