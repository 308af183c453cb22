/*
 * RankWriterPage is the shared base of the first-application writers. ShowConfig puts the
 * configuration into the shared values and the boxes, then calls FollowBand. FollowBand copies the
 * band index into band_, lets the subclass show the band, and recomputes the default path, keeping
 * a path the operator typed. event repeats this whenever the window is activated after the first
 * follow. TargetPath and WriteApplication resolve the named file, build the application through a
 * callback for the band shown, write it, and report the result in Label8 and Label9.
 */
#include "awards/rank/frmRankWriter.h"

#include "App.h"
#include "store/Config.h"
#include "store/FileError.h"
#include "store/Files.h"
#include "platform/Controls.h"
#include "platform/QtText.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace zelk {

RankWriterPage::RankWriterPage(App& app, const char* name, const QString& caption, int width, int height,
                               RankAward award)
    : Page(app, name, caption, width, height), award_(award)
{
}

void RankWriterPage::ShowConfig(const ConfigValues& config, const std::string& firstDate, const std::string& secondDate)
{
    static_cast<ConfigValues&>(m()) = config;
    // Kept so PathCall names default paths for the call read on opening, even if the shared values
    // change later.
    loadedCall_ = config.MyCall;
    Text2->setText(ToQ(config.MyName));
    Text3->setText(ToQ(config.MyCall));
    Text4->setText(ToQ(config.MyNumber));
    Text5->setText(ToQ(config.MyAddress));
    Text6->setText(ToQ(firstDate));
    Text8->setText(ToQ(secondDate));
    FollowBand();
}

bool RankWriterPage::event(QEvent* e)
{
    // Brought to the front again, the writer shows the band chosen meanwhile.
    if (e->type() == QEvent::WindowActivate && band_ != 0) FollowBand();
    return Page::event(e);
}

void RankWriterPage::FollowBand()
{
    // A band index outside 1 to 13 falls back to 1: both 0 and 14 show band 1.
    const int band = m().BandIndex >= 1 && m().BandIndex <= 13 ? m().BandIndex : 1;
    if (band == band_) return;
    // Paths are file-system names (UTF-8), not 8-bit member text.
    const bool typedPath = band_ != 0 && Text1->text().toStdString() != defaultPath_;
    band_ = band;
    const std::string myCall = PathCall();
    ShowBand(band, myCall);
    defaultPath_ = RankAwardFilePath(m().Folder(), myCall, award_, band);
    Label8->setText(QStringLiteral("(") + QString::fromStdString(defaultPath_) + QStringLiteral(")"));
    // Label9 is cleared on every band change, including when a typed path is kept.
    Label9->clear();  // no "Done" beside a path that has not been written
    if (!typedPath) Text1->setText(QString::fromStdString(defaultPath_));
}

std::optional<std::string> RankWriterPage::TargetPath()
{
    FollowBand();
    // Returns no path when PathNamed rejects the box. The file name is resolved relative to the
    // folder only after it is accepted.
    if (!PathNamed(*this, Text1, Label6, PathOf::File, QStringLiteral("No application file was written.")))
        return std::nullopt;
    return ResolvePath(TypedPath(m().Folder(), Text1->text().toStdString()));
}

bool RankWriterPage::RefuseFinished(bool finished)
{
    if (!finished) return false;
    messages().Show(QStringLiteral("THIS FILE HAS ALREADY BEEN CREATED!"), Messages::Icon::Exclamation);
    close();
    return true;
}

void RankWriterPage::WriteApplication(const std::string& path, const std::function<Application(int band)>& build,
                                      std::size_t enough, const QString& tooFew)
{
    // Copied before LetPaint, since activation during the repaint may run FollowBand and change
    // band_.
    const int band = band_;  // as shown, whatever arrives while the window repaints
    Application application;
    try {
        BusyScope busy(*this);
        LetPaint();
        // Building and writing share one try, so a failure in building skips the write.
        application = build(band);
        WriteTextLines(path, application.lines);
    } catch (const FileError& e) {
        // After a failure Label8 shows the default path again, even when Text1 named another file.
        Label8->setText(QStringLiteral("(") + QString::fromStdString(defaultPath_) + QStringLiteral(")"));
        messages().Show(ErrorText(e) + QStringLiteral("\n\nNo application file was written."),
                        Messages::Icon::Exclamation);
        return;
    }
    // Too few entries only warns: with entries 3 and enough 5 the warning shows, and the file is
    // still reported as created.
    if (application.entries < enough) messages().Show(tooFew, Messages::Icon::Exclamation);
    Label8->setText(QStringLiteral("    Created:  ") + QString::fromStdString(path));
    Label9->setText(QStringLiteral("Done.....Click EXIT"));
}

}  // namespace zelk
