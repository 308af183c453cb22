#pragma once
#include "awards/rank/RankFiles.h"
#include "platform/Page.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class QLabel;
class QLineEdit;
class QPushButton;

namespace zelk {

struct ConfigValues;

// What the writers of the first Dessane and the first Halvern application share: their boxes, the band
// they follow and how the application is written. Each lays out its own page.
class RankWriterPage : public Page {
    Q_OBJECT
public:
    RankWriterPage(App& app, const char* name, const QString& caption, int width, int height, RankAward award);

    // Takes up BandIndex when it changed since the writer showed its band: band box, explanation and
    // default path follow it (a path the operator typed stays).
    void FollowBand();

    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label3;
    QLabel* Label4;
    QLabel* Label5;
    QLabel* Label6;
    QLabel* Label7;
    QLabel* Label8;
    QLabel* Label9;
    QLabel* Label10;
    QLabel* Label11;
    QLabel* Label12;
    QLabel* Label13;
    QLineEdit* Text1;
    QLineEdit* Text2;
    QLineEdit* Text3;
    QLineEdit* Text4;
    QLineEdit* Text5;
    QLineEdit* Text6;
    QLineEdit* Text7;
    QLineEdit* Text8;
    QPushButton* Command1;
    QPushButton* Command3;

protected:
    bool event(QEvent* e) override;

    // The opening: the configuration into the shared values and the boxes (the two dates into Text6 and
    // Text8), then the band.
    void ShowConfig(const ConfigValues& config, const std::string& firstDate, const std::string& secondDate);
    // The callsign the default path is named for: the one read on opening.
    virtual std::string PathCall() { return loadedCall_; }
    // The band's box text (Text7) and explanation (Label7).
    virtual void ShowBand(int band, const std::string& myCall) = 0;

    // The file Text1 names, the band taken up first; none when the box names no file, which is said.
    std::optional<std::string> TargetPath();
    // When finished (the application at the path is complete), says so and closes the writer.
    bool RefuseFinished(bool finished);

    struct Application {
        std::vector<std::string> lines;
        std::size_t entries = 0;
    };
    // Builds the application for the band shown and writes it to path. A failure is said and leaves the
    // file as it was; fewer entries than enough are warned of with tooFew.
    void WriteApplication(const std::string& path, const std::function<Application(int band)>& build,
                          std::size_t enough, const QString& tooFew);

    std::string loadedCall_;  // MyCall as read on opening

private:
    RankAward award_;
    int band_ = 0;  // the band the writer shows
    std::string defaultPath_;
};

}  // namespace zelk
