#pragma once
#include "awards/geo/WasApplication.h"
#include "platform/Page.h"

#include <string>
#include <vector>

class QCheckBox;
class QFrame;
class QLabel;
class QPushButton;

namespace zelk {

class BandBoxes;

// The worked-all-states award pages: a band, then create, display or print the award file.
// frmWASpage and frmWASvald differ in their award, texts, colours and layout.
class WasAwardPage : public Page {
    Q_OBJECT
public:
    WasAwardPage(App& app, WasAward award, const char* name);
    void Load() override;

    std::vector<QCheckBox*> Check;  // Check[1] .. Check[13]; Check[0] unused
    BandBoxes* Bands;               // into BandIndex (WAS) or WASVBandIndex (WASV)
    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label3 = nullptr;  // WASV only
    QFrame* Line1;
    QFrame* Line2;
    QFrame* Line3;
    QFrame* Line4;
    QFrame* Line5;
    QFrame* Line6 = nullptr;  // WASV only
    ActionOption* Option1;
    ActionOption* Option2;
    ActionOption* Option3;
    ActionOption* Option4 = nullptr;  // WAS only
    QPushButton* Command1;

private:
    void Create();
    void Display();
    void Print();
    void ToWasv();
    void Exit();
    // The award file of the page's band in the program folder, whatever path the writer wrote to.
    std::string CurrentFile();
    // Its lines, or none after saying why (not created, or not readable).
    bool ReadAwardFile(const std::string& path, std::vector<std::string>& lines);

    WasAward award_;
};

class frmWASpage : public WasAwardPage {
    Q_OBJECT
public:
    static constexpr const char* Name = "frmWASpage";
    explicit frmWASpage(App& app) : WasAwardPage(app, WasAward::Was, Name) {}
};

class frmWASvald : public WasAwardPage {
    Q_OBJECT
public:
    static constexpr const char* Name = "frmWASvald";
    explicit frmWASvald(App& app) : WasAwardPage(app, WasAward::Wasv, Name) {}
};

}  // namespace zelk
